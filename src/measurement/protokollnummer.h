#pragma once
// The numbering of protocols: a new protocol gets the larger of the highest
// numbers of Protokoll_temp and Protokoll, plus one. The database does not
// number them; numbers are not reserved, so a deleted highest number is given
// out again.
#include "platform/database.h"
#include <QString>
#include <cstdint>
#include <optional>

// The next number. Raises 6 (overflow) when it would leave the 32-bit range
// of protocol numbers (the highest number already is 2147483647), and whatever the
// database raises.
int32_t fnc_NächsteProtokollNr(Datenbank& db);

// The caption of a window's lbProtokollID for a proposed number: "12 - ".
QString fnc_ProtokollNrText(int32_t nummer);

// The numbering as the protocol dialogs apply it when they open: gProtokollID
// := the next number, and the caption for lbProtokollID is returned. On a
// failure the error is reported as "Fehler 9702 - " / "ERROR 9702 - ",
// gProtokollID keeps what it held, and nothing is returned: the dialog then
// holds no number of its own and must not create a protocol.
std::optional<QString> fnc_GetNextProtokollID();
