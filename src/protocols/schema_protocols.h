#pragma once
// The schema step of the check protocols.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Prüfprotokolle();
