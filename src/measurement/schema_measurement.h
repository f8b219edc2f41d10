#pragma once
// The schema step of the measurement: the rig's measurement-uncertainty bands.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Messunsicherheit();
