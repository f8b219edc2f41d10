#pragma once
// The report work tables Bericht1 to Bericht4 and the queries that feed them.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Berichte();
// Customer and device columns of Bericht3 and Bericht4, the set speed of Bericht2.
SchemaSchritt schemaSchritt_BerichteKunde();
