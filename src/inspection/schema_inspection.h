#pragma once
// Schema step of the final inspection: the protocol headers (EP), their judged
// steps (EP_Messwerte), the report query and its buffer (EP_Bericht,
// EP_Bericht5) and the final-inspection recipes (EP_Rezeptnamen, EP_Rezepte).
#include "platform/database.h"

SchemaSchritt schemaSchritt_Endprüfung();
// The columns of EP_Bericht and EP_Bericht5, in their order, comma-separated.
QString fnc_EPBerichtSpalten();
