#pragma once
// The report logic without windows: the protocol lists of the two report
// windows, the report kinds a protocol has data for, the device class, the
// work-table fills, archiving and deleting, and the PDF filing names.
//  - Open protocols live in the working tables (Protokoll_temp, ...),
//    archived ones in the permanent twins (Protokoll, ...).
//  - List items carry their number (and the customer list its customer
//    number) beside the text: nothing is read back out of a text.
//  - Each fill empties and refills its work table in one transaction: a fill
//    that fails leaves nothing half-written, and the caller prints nothing.
#include "platform/errors.h"
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

class Datenbank;

enum class BerichtQuelle { Offen, Archiv };

// The report kinds; their numbers are the PDF kind numbers.
enum class BerichtArt { Deckblatt = 1, Messergebnisse = 2, Blutdruck = 3, SecControl = 4 };

struct ProtokollEintrag {
    int32_t id = 0;
    QString name;   // the protocol's name as stored
    QString text;   // the list item's text
};

struct KundenEintrag {
    int32_t id = 0;
    QString name;
};

// Open protocols, highest number first: "<date>   n - name", the creation
// date as the user's short date.
std::vector<ProtokollEintrag> fnc_OffeneProtokolle(Datenbank& db);
// Customers with archived protocols, in name order (each customer once, even
// when two share a name).
std::vector<KundenEintrag> fnc_ArchivKunden(Datenbank& db);
// A customer's archived protocols, lowest number first: "n - name".
std::vector<ProtokollEintrag> fnc_ArchivProtokolle(Datenbank& db, int32_t kundenID);

// The kinds a protocol has data for.
struct VorhandeneArten {
    bool messwerte = false;
    bool secControl = false;
    bool blutdruck = false;
};
VorhandeneArten fnc_VorhandeneArten(Datenbank& db, BerichtQuelle q, int32_t protokollID);

// Device class of a class text: 1 medical devices, 2 stationary training
// devices (German or English text), 0 for any other text.
int fnc_GKlasseAusText(const QString& text);
// The class of the protocol's tolerance; 0 when it has none or an unknown one.
int fnc_GetGKlasse(Datenbank& db, BerichtQuelle q, int32_t protokollID);

// Refill one work table with the protocol's rows. Raise the database's error
// with the table as it was before.
void fnc_FillBericht1(Datenbank& db, BerichtQuelle q, int32_t protokollID);
// konform: the results with the conformity statement ('mit'/'with').
// Verdict words and Konform are written in English for sprache 2. Rows run
// by group (power, speed), then step 1..9, 10.., "FR"; the free-input rows in
// the order they were stored. SollN carries each step's set speed.
void fnc_FillBericht2(Datenbank& db, BerichtQuelle q, int32_t protokollID, bool konform, int sprache);
void fnc_FillBericht3(Datenbank& db, BerichtQuelle q, int32_t protokollID);
void fnc_FillBericht4(Datenbank& db, BerichtQuelle q, int32_t protokollID);

// Moves the protocol's rows of the four working tables into their permanent
// twins, all or nothing. Raises the database's error with nothing moved.
void fnc_ArchiveProtokoll(Datenbank& db, int32_t protokollID);
// Deletes an archived protocol from the four permanent tables, all or nothing.
void fnc_LöscheArchivProtokoll(Datenbank& db, int32_t protokollID);

// ---- PDF filing ------------------------------------------------------------------------------
// The kind's file suffix in the UI language ("_Deckblatt.pdf", "_CoverSheet.pdf", ...).
QString fnc_PdfSuffix(BerichtArt art, int sprache);
// <ordner>/PDF/<n>
QString fnc_PdfProtokollOrdner(const QString& pdfOrdner, int32_t protokollID);
// <ordner>/PDF/<n>/<n><suffix>
QString fnc_PdfDateiname(const QString& pdfOrdner, int32_t protokollID, BerichtArt art, int sprache);
// Makes the protocol's folder <ordner>/PDF/<n> with every folder on the way
// that is missing. Touches no other file. False when no folder is given or
// it cannot be made; `grund` then says why: the system's error (its kind
// for the message tables, fnc_FehlerText), without the path.
bool fnc_PreparePDFOrdner(const QString& pdfOrdner, int32_t protokollID, AppError* grund = nullptr);

// The PDF settings of the single System row (Null read as empty).
struct PdfEinstellungen {
    QString drucker;
    QString ordner;
};
// Raises 3021 when System has no row.
PdfEinstellungen fnc_LesePdfEinstellungen(Datenbank& db);
// Stores printer and folder (the folder without a trailing slash, except
// the root), both or neither.
void fnc_SchreibePdfEinstellungen(Datenbank& db, const QString& drucker, const QString& ordner);
QString fnc_OrdnerOhneSchrägstrich(const QString& ordner);
