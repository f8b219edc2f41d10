#pragma once
// The indexes the maintenance lists read by: the customer query streams its
// rows in the order of a customer column and finds a protocol's date per
// device and per customer without reading the protocols.
#include "platform/database.h"

SchemaSchritt schemaSchritt_Wartung();
