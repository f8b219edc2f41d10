#pragma once
// Schema step 5: the calibration history's query Historie.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Historie();
