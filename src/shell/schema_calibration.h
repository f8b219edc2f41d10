#pragma once
// Schema step 2: the rig's calibration tables.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Kalibrierung();
