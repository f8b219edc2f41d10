#pragma once
// The report work tables Bericht1 to Bericht4 and the queries that feed them.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Berichte();
