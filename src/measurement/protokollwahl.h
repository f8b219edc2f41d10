#pragma once
// The protocol a test's steps go to: a new one, one under way of the
// customer and device without measured values, or the last protocol.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class Datenbank;

// What the test about to start is made with.
struct Prüfaufbau {
    int32_t kundenID = 0;
    int32_t gerätID = 0;
    int drehrichtung = 0;
    int32_t toleranzID = 0;
    QString messverfahren;
    QString normalSerienNr;   // the working standard's serial number
    QDate heute;
};

struct LetztesProtokoll {
    int32_t protokollID = 0;
    QString name;
};

// The newest protocol with measured values (over all customers), offered to
// be continued only when it was made today for the same customer, device,
// direction, tolerance, method and calibration of the working standard. An
// empty column of its row counts as equal.
std::optional<LetztesProtokoll> fnc_CheckLetztesProtokoll(Datenbank& db, const Prüfaufbau& a);

// The protocols under way of the customer and device without measured
// values, as "number - name".
QStringList fnc_VorhandeneProtokolle(Datenbank& db, int32_t kundenID, int32_t gerätID);

// The protocol number a typed or listed text begins with (leading blanks
// skipped), rounded to a whole number; 0 when it begins with no number.
// Raises 6 (overflow) outside the 32-bit range of protocol numbers.
int32_t fnc_FührendeNummer(const QString& text);

// The rows of Protokoll_temp with this number (any customer), as "number - name".
QStringList fnc_ProtokollSuchen(Datenbank& db, int32_t protokollID);

// A new protocol's row: the highest calibration row, the name (one blank
// when empty). Raises 9704's error when there is no calibration row.
void fnc_NeuesProtokollAnlegen(Datenbank& db, int32_t protokollID, const QString& name, const QString& prüfer,
                               const Prüfaufbau& a);

// Takes an existing protocol for the test: its direction, tolerance and
// method. False (nothing written) when the number names no protocol under way.
bool fnc_VorhandenesProtokollÜbernehmen(Datenbank& db, int32_t protokollID, const Prüfaufbau& a);
