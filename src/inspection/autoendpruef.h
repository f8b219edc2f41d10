#pragma once
// The automatic verdict and storage of a final-inspection step: called by the
// value-stream receiver (or the measuring cycle) after the step's last
// reading, it judges the step against the recipe's tolerance class, stores it
// in EP_Messwerte under gEP_ID, shows it in the measuring window's grid, moves
// the run to the next step or ends it (rig stream stopped, ergometer load
// 0 W), and opens the step notice.
//
// The measuring window is reached through EPMessfenster, so that the rules
// run against a stand-in in tests; the window side adapts frmMessen to it.
#include "platform/database.h"
#include <QString>
#include <optional>

// What the store routine reads and does on the measuring window.
class EPMessfenster {
public:
    virtual ~EPMessfenster() = default;
    // laPrSchritt, txtSoll_n, txtSoll_P, txtIST_n_tamrix, txtIST_D_tamrix,
    // txtIST_P_tamrix, txtIST_n_ergom, txtMessArt.
    virtual QString prSchritt() const = 0;
    virtual QString sollN() const = 0;
    virtual QString sollP() const = 0;
    virtual QString istN() const = 0;
    virtual QString istD() const = 0;
    virtual QString istP() const = 0;
    virtual QString istErgom() const = 0;
    virtual QString messArt() const = 0;
    virtual void setIstErgom(const QString& text) = 0;
    // Empties the four live boxes and the reading counter, disables
    // pbSpeichern (back colour of the active border) and pbDynMess.
    virtual void anzeigeLeeren() = 0;
    // Sets the stored rows' query of dataMesswerte, refreshes it and the
    // final-inspection grid, and puts the cursor on the row of `schritt`.
    virtual void messwerteZeigen(const QString& sql, const Params& params, const QString& schritt) = 0;
    // dataRezept: next row; past the last one?; back one row.
    virtual void rezeptWeiter() = 0;
    virtual bool rezeptEnde() const = 0;
    virtual void rezeptZurück() = 0;
    // Shows the two-second step notice (its texts follow gMessZustand).
    virtual void meldungZeigen() = 0;
};

// A tolerance class of the final inspection, found by its exact text.
struct EPToleranzKlasse {
    enum Art { Urteil, OhneUrteil } art = Urteil;
    double prozent = 0;        // fraction of Soll_P
    int minWatt = 0;           // minimum power limit, W
    int drehzahlTol = 0;       // 1/min; 0: speed not judged
};
std::optional<EPToleranzKlasse> fnc_EPToleranzKlasse(const QString& toleranz);

// The verdict on the box texts, in whole hundredths: -1 within tolerance, 0
// not. Soll_P and the rig's power are read as the boxes show numbers (a text
// that is no number raises AppError); the speeds as the leading number of
// their text (empty counts as 0).
int fnc_EPUrteil(const QString& sollP, const QString& istP, const QString& istN, const QString& istErgom,
                 double prozent, int minWatt, int drehzahlTol);

// The module's procedures as the measuring window calls them.
void fnc_CheckEPToleranz(EPMessfenster& f, double prozent, int minWatt, int drehzahlTol);   // sets gEPErgebnis
// The insertion of the current step (nine columns, with the verdict) or
// without the verdict (eight columns; a power step's ergometer speed is
// stored as "0"). The statement and its parameters.
struct EPAnweisung {
    QString sql;
    Params params;
};
EPAnweisung fnc_BuildEPMesswerteSQL(EPMessfenster& f);
EPAnweisung fnc_BuildEPMesswerteSQLOhneToleranz(EPMessfenster& f);
void fnc_ClearEPMesswerte(EPMessfenster& f);
void fnc_StoreEPPrüfschritt(EPMessfenster& f);

// The verdict word stored: "OK", or "Außer Toleranz" (German) / "Out of tolerance".
QString fnc_EPUrteilText(int ergebnis, int sprache);
// The query of the stored rows of a protocol, steps 1..9 before 10.
QString fnc_EPMesswerteSQL();

// The ergometer's port-2 command sent after the last step: the load 0 W.
inline constexpr const char* kEPLastNull = "W000[13]";
