#pragma once
// The stored steps of a protocol under way (Messwerte_temp).
//  - A recipe step has at most one row per protocol: storing it again
//    replaces its measured values and verdicts, its set-points and its first
//    time stay. A free-input step ("FR") adds a row at every store.
//  - Looking for the step's row and writing it is one transaction.
//  - The protocol's steps are listed 1..9, 10.., then the "FR" rows oldest first.
#include <QString>
#include <QVariant>
#include <cstdint>

class Datenbank;
class DatenSteuerung;

inline const QString kFreieEingabeSchritt = QStringLiteral("FR");

struct MesswertZeile {
    int32_t protokollID = 0;
    QString prüfschritt;   // the step's number as text, or "FR"
    QString sollN, sollP;  // set-points as the boxes show them
    QString istNTamrix, istDTamrix, istPTamrix, istNErgom;
    QString muOhne, muMit; // verdict words in the language of the moment
    QVariant muProz;       // percent; Null when there is none
};

// Whether the protocol already holds a row of this step (exact text).
bool fnc_ExistsMesswert(Datenbank& db, int32_t protokollID, const QString& prüfschritt);

// Writes the step: an update of its row, or a new row. Raises the
// database's error with nothing written.
void fnc_SchreibeMesswert(Datenbank& db, const MesswertZeile& z);

// Whether the protocol holds stored steps; whether it holds a safety or a
// blood-pressure check (then it stays when the measuring window closes).
bool fnc_ProtokollHatMesswerte(Datenbank& db, int32_t protokollID);
bool fnc_ProtokollHatPrüfungen(Datenbank& db, int32_t protokollID);

// The protocol at the closing of a measuring window: kept for its measured
// values, kept for a safety or blood-pressure check it holds, or deleted from
// Protokoll_temp because it holds neither (the window says so).
enum class ProtokollBeimSchließen { MitMesswerten, MitPrüfungen, Gelöscht };
ProtokollBeimSchließen fnc_ProtokollBeimSchließen(Datenbank& db, int32_t protokollID);

// Points the data control at the protocol's stored steps in display order
// and reads them.
void fnc_MesswerteAnzeigen(DatenSteuerung& d, int32_t protokollID);
