#pragma once
// Schema step of the master data: customers, devices, tolerances, and the
// protocol tables that a customer's or a device's deletion empties.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Stammdaten();
