#pragma once
// The lever-arm calibration without its windows: what each step does when the
// sequence window becomes active, the gravity entry, the reference torques,
// the side and store rules of the torque check, and the calibration record.
#include "calibration/statmessen.h"
#include "platform/database.h"
#include <QString>

// ---- Step actions -------------------------------------------------------------------------
enum class KalAktion {
    Keine,
    StartAnbieten,    // 2: pbStart on, focus on it
    Starten,          // 3: the start (motor on, countdown)
    Nullpunkt,        // 4: the static correction
    Montage,          // 5: gravity entry and mounting dialog
    Betriebsart,      // 6: the mode query, the reference torques, the torque check
    FokusAbbrechen,   // 7, 8: the torque check runs in its window
    Beenden,          // 9: "&Beenden"
    Abgebrochen,      // 10: the cancel notice
};
// What the activation depends on besides the step.
struct KalLage {
    bool beschäftigt = false;       // a wait of the sequence window runs (hand-back during it)
    bool motorLäuft = false;        // gMotorEin -1: the start went out already
    bool korrekturOffen = false;    // the static correction window is open
};
KalAktion fnc_KalibrierAktion(int schritt, const KalLage& lage);

// ---- Gravity entry ------------------------------------------------------------------------
constexpr double kErdschwereMin = 9.8;
constexpr double kErdschwereMax = 9.82;
constexpr double kErdschwereNorm = 9.8108;   // the g the reference torques hold for
// The largest spread limit (GrenzwStreubreite, N m) that a spread can still
// exceed. The torques of one sample set are g-factor * (sample - zero) / 50 * S
// with samples in 0 .. kProbeMax, so they lie within a span of kProbeMax / 50
// * S * kErdschwereNorm / kErdschwereMin at most; the spread of their mean,
// sqrt(sum (x - mean)^2 / (N (N - 1))), is at most half that span. A limit
// above it (whole N m, cut) would let every spread pass.
constexpr double kGrenzwStreubreiteMax =
    double(static_cast<long long>(kProbeMax / 50.0 * kNormalVK1Max * (kErdschwereNorm / kErdschwereMin) / 2.0));
enum class ErdschwereFehler { Keiner, KeineZahl, AusserhalbBereich };
struct ErdschwereEingabe {
    ErdschwereFehler fehler = ErdschwereFehler::KeineZahl;
    double g = 0;
    double faktor = 0;   // 9.8108 / g
};
// Reads the entry with decimal commas turned into points; empty and letters are
// no number; 9.8 and 9.82 belong to the range.
ErdschwereEingabe fnc_ErdschwerePrüfen(const QString& eingabe);

// ---- Reference torques --------------------------------------------------------------------
struct Referenzmomente {
    double rechts = 0, links = 0;
};
// Positions 4 and 5 of the row with ID 1 of Hebelarmkalibrierung; AppError
// 3021 when there is no such row (another first row is no reference), 94 for
// a Null.
Referenzmomente fnc_ReferenzLesen(Datenbank& db);

// ---- Sides of the torque check ---------------------------------------------------------------
constexpr int kSeiteRechts = 0;
constexpr int kSeiteLinks = 1;
struct SeitenStand {
    bool gefüllt = false;      // the side's boxes hold a value
    bool akzeptiert = false;   // the last check of this side kept every limit
};
struct MomentKalStand {
    SeitenStand seite[2];
};
// Notes a check of `seite` (kSeite...; -1 when no side was recognised) with
// the sampling's result code (1 accepted, 2 a limit exceeded or invalid, 0 incomplete).
void fnc_PrüfungVermerken(MomentKalStand& s, int seite, int code);
// Both sides hold a value and the last check of each kept its limits: only
// then may the record be stored.
bool fnc_Speicherbar(const MomentKalStand& s);
// Both sides hold a value and one of them failed its last check: that side
// (kSeite...), which must be measured again before anything can be stored;
// -1 otherwise.
int fnc_ZuWiederholendeSeite(const MomentKalStand& s);

// ---- The record --------------------------------------------------------------------------
struct HebelarmDatensatz {
    QString prüfer;
    double erdschwere = 0;   // stored to four decimals
    double rechts = 0, links = 0, streuR = 0, streuL = 0;
};
// Reads the highest NK_ID (AppError 94 when there is none) and inserts the
// row; a refused statement raises. Returns the new row's ID.
qint64 fnc_HebelarmSpeichern(Datenbank& db, const HebelarmDatensatz& d);

// ---- History -----------------------------------------------------------------------------
constexpr qint64 kReferenzID = 1;
// Deletes the calibration with that ID; raises when the database refuses.
void fnc_HistorieLöschen(Datenbank& db, const QVariant& id);
