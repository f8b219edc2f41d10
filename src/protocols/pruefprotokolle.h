#pragma once
// The typed-in check protocols: the electrical safety check (one row of
// SecControl_temp per protocol) and the check of the built-in blood-pressure
// meter (seven rows of Blutdruck_temp per protocol, one per display level),
// both hanging on a row of Protokoll_temp. The rules of their chooser and of
// their two windows, without the windows.
//
// Every text column holds the box's text exactly as typed; "" for an empty
// box; Null only where no save has written. The date of "kalibriert bis" is
// stored as the short date text (kurzDatum) and read back with leseDatum.
// Every change of several statements runs in one transaction: it is done
// whole or not at all.
#include "measurement/protokollwahl.h"
#include "platform/database.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The two kinds of check; the value is the chooser's mode (its hidden Label2).
enum class Prüfart { Blutdruck = 1, SecControl = 2 };

// "Blutdruck" / "SecControl": the archive table; + "_temp" the working table.
QString fnc_PrüfartTabelle(Prüfart art, bool archiv = false);
// The mode text "1" or "2" as Label2 holds it; nullopt for any other text.
std::optional<Prüfart> fnc_PrüfartAusModus(const QString& modus);

// The seven display levels of the blood-pressure check, in ascending order.
inline constexpr std::array<int, 7> kBlutdruckStufen{0, 50, 100, 150, 200, 250, 300};

// ---- The chooser -----------------------------------------------------------------------------


// The protocols under way of a customer's device, as list items
// "ProtokollID - ProtokollName", in stored order.
QStringList fnc_ProtokolleUnterwegs(Datenbank& db, int32_t kundenID, int32_t gerätID);

// The text that follows the check window's caption once a protocol is chosen:
// " Protokoll 12" in German, " Protocol 12" in English, "" otherwise.
QString fnc_CaptionZusatz(int sprache, int32_t protokollID);

// What the chooser's OK does.
enum class AuswahlWeg {
    Neu,              // create the new protocol under the proposed number
    Vorhanden,        // work on the chosen protocol under way
    KeineNummer,      // "neu", but no number could be proposed: refused
    GibtEsNicht,      // "vorhanden", but the number names no protocol under way: refused
};
// neu: the option "neu" is selected; vorgeschlagen: the number proposed when
// the chooser opened (none after a failed numbering); unterwegs: whether the
// existing-protocol box names a protocol of Protokoll_temp.
AuswahlWeg fnc_AuswahlEntscheiden(bool neu, std::optional<int32_t> vorgeschlagen, bool unterwegs);

// One value for a control of a check window: the row (0 for the safety check,
// 0 to 6 for the levels of the blood-pressure check) and the column position
// it comes from, with its stored text.
struct Zuweisung {
    int zeile;
    int position;
    QString wert;
    bool operator==(const Zuweisung&) const = default;
};
// The values read for a window, in the order they are given to it; when
// reading stopped at an error, what came before it and the error.
struct Zuweisungen {
    std::vector<Zuweisung> werte;
    std::optional<AppError> fehler;
    bool zeilenGefunden = false;   // the protocol had rows of the kind
};

// The source of the prefill: the newest protocol of the kind, in the working
// or the archive table, or none. Only a proposed number above both highest
// numbers gets a prefill; the archive is taken when its highest number is the
// higher one.
struct PrefillQuelle {
    bool archiv = false;
    int32_t protokollID = 0;
    bool operator==(const PrefillQuelle&) const = default;
};
std::optional<PrefillQuelle> fnc_PrefillQuelle(int32_t vorgeschlagen, int32_t maxTemp, int32_t maxArchiv);
std::optional<PrefillQuelle> fnc_PrefillQuelle(Datenbank& db, Prüfart art, int32_t vorgeschlagen);

// The prefill of a check window from its source protocol: safety positions
// 1 to 6 and 10 to 15; blood pressure positions 5 to 9 of the first row, then
// position 4 of each of the seven rows. A Null value or a missing level ends
// the reading with an error (the values before it stay).
Zuweisungen fnc_PrefillWerte(Datenbank& db, Prüfart art, int32_t vorgeschlagen);
// What a protocol under way already holds: safety positions 1 to 15 (Null
// values skipped); blood pressure positions 2, 3, 4 of every level and 5 to 9
// of the first row (a Null value or a missing level is an error).
Zuweisungen fnc_VorhandenWerte(Datenbank& db, Prüfart art, int32_t protokollID);

// Creates a new check protocol in one transaction: for the safety check its
// bare row of SecControl_temp first, then the row of Protokoll_temp (an empty
// name is stored as one blank; NK_ID the highest of Normalkalibrierdaten, 0
// without one).
void fnc_NeuesPrüfprotokoll(Datenbank& db, Prüfart art, int32_t protokollID, const QString& name,
                            const QString& prüfer, int32_t kundenID, int32_t gerätID);
// Gives an existing protocol its bare safety row when it has none. Returns
// whether it had one.
bool fnc_SicherheitszeileSicherstellen(Datenbank& db, int32_t protokollID);

// ---- The check windows -----------------------------------------------------------------------

// What OK does in a check window.
enum class OkWeg {
    Speichern,   // a reading and the identification number of the standard: save
    Warnung,     // a reading without identification number: warn, focus to the standard
    Fragen,      // no reading, an identification number: ask whether to save
    Löschen,     // neither: delete the check
};
// gefüllt: at least one reading (the safety check's three measured values,
// the blood-pressure check's fourteen rising and falling readings) is not
// empty; kennNr: the identification number box is not empty.
OkWeg fnc_OkEntscheiden(bool gefüllt, bool kennNr);
// The answer to the question of OkWeg::Fragen: Yes saves, anything else deletes.
OkWeg fnc_OkNachFrage(int antwort);

// The control that Enter moves the focus to, by control name ("txtOhm(2)"
// with its index for the safety arrays). Empty when the control has no
// Enter handling.
QString fnc_EnterZiel_SecControl(const QString& control);
QString fnc_EnterZiel_Blutdruck(const QString& control);
// Whether leaving a box of the blood-pressure window strips its points: the
// rising and falling boxes of the levels 50 to 300, in German only.
bool fnc_PunkteStreichen(const QString& control, int sprache);

// The safety row's positions 1 to 15 as the window holds them (index 0 unused,
// 4 the short date text).
using SicherheitsWerte = std::array<QString, 16>;
// Saves the safety row of the protocol (all fifteen columns, one statement).
void fnc_SicherheitSpeichern(Datenbank& db, int32_t protokollID, const SicherheitsWerte& werte);

// The blood-pressure window's values: per level rising, falling, uncertainty;
// and the standard block, positions 5 to 9 (8 the short date text).
struct BlutdruckWerte {
    std::array<std::array<QString, 3>, 7> stufen;
    std::array<QString, 5> normal;
};
// Writes one level's row (positions 2 to 9, one statement).
void fnc_SaveBlutdruckStufe(Datenbank& db, int32_t protokollID, const QString& auf, const QString& ab,
                            const QString& mu, int stufe, const std::array<QString, 5>& normal);
// Saves the check in one transaction: the seven rows are inserted when the
// protocol has none, then every level is written in ascending order.
void fnc_BlutdruckSpeichern(Datenbank& db, int32_t protokollID, const BlutdruckWerte& werte);

// The delete command, and OK's delete of an empty check, in one transaction:
// the check's rows go, then the protocol's row of Protokoll_temp when no
// measured values and no check of the other kind hang on it.
void fnc_PrüfungLöschen(Datenbank& db, Prüfart art, int32_t protokollID);
// Leaving a check window without saving, in one transaction. A new protocol
// loses the check's rows and, unless measured values or a check of the other
// kind hang on it, its Protokoll_temp row. An existing protocol keeps a
// saved safety row; a bare one (never written by a save) goes; its
// blood-pressure rows stay. The Protokoll_temp row of an existing protocol stays.
void fnc_PrüfungVerlassen(Datenbank& db, Prüfart art, int32_t protokollID, bool vorhanden);
// Whether a save has written the protocol's safety row. A save writes every
// column (an empty box as ""), the chooser's bare row holds Null.
bool fnc_SicherheitGespeichert(Datenbank& db, int32_t protokollID);
