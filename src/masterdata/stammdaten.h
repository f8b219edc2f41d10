#pragma once
#include "platform/numbers.h"
// Customers and their devices: the look-ups and writes of the master-data
// windows, on an open database. Every user text reaches SQL as a bound
// parameter. Names compare as the database compares text (case-insensitive,
// umlauts included); a typed "*", "?", "%" or "_" is a character, never a pattern.
#include "platform/database.h"
#include <QStringList>
#include <optional>
#include <vector>

struct Kunde {
    int32_t id = -1;
    QString name, straße, plz, ort;
};

struct Gerät {
    int32_t kundenID = -1;
    int32_t gerätID = -1;
    QString typ, hersteller, serienNr, identNr;
};

// A key as the program holds it (32 bits): Null raises 94, a value beyond
// 32 bits raises 6 (overflow).
int32_t fnc_Schlüssel(const QVariant& v);
// An empty text becomes a single blank (street, postcode, town).
QString fnc_LeerAlsBlank(const QString& s);
// The list in German order (umlauts by their letter, case ignored); equal
// entries keep their order. The windows' lists come sorted from the database
// (fnc_KundenNamenSortiert and its kin) in this same order.
QStringList fnc_DeutschSortiert(QStringList l);

// ---- Customers ----------------------------------------------------------------
QStringList fnc_KundenNamen(Datenbank& db);                       // every name, stored order
QStringList fnc_KundenOrte(Datenbank& db);                        // distinct towns
QStringList fnc_KundenNamenInOrt(Datenbank& db, const QString& ort);
// The name lists of the customer windows, in the order the lists show: German
// order (fnc_DeutschSortiert's), sorted by the database, equal names in
// stored order.
QStringList fnc_KundenNamenSortiert(Datenbank& db);
QStringList fnc_KundenNamenInOrtSortiert(Datenbank& db, const QString& ort);
// The first row whose name equals `name` (stored order).
std::optional<Kunde> fnc_KundeNachName(Datenbank& db, const QString& name);
std::optional<Kunde> fnc_KundeNachID(Datenbank& db, int32_t id);
// Customers whose name begins with `anfang`, stored order.
std::vector<Kunde> fnc_KundenSuchen(Datenbank& db, const QString& anfang);
// The same hits in the order of the name lists.
std::vector<Kunde> fnc_KundenSuchenSortiert(Datenbank& db, const QString& anfang);
// A name in the one Unicode form that is stored (composed: "ü" is one character,
// whatever the keyboard or a pasted text delivered).
QString fnc_NameNormiert(const QString& name);
// Whether another customer (not `außer`) carries `name`: the duplicate test of
// the new and the change dialog. Case is ignored, umlauts' case too, and both
// names are compared in the composed form.
bool fnc_KundeExistiert(Datenbank& db, const QString& name, int32_t außer = -1);
int32_t fnc_KundeEinfügen(Datenbank& db, const Kunde& k);
void fnc_KundeÄndern(Datenbank& db, int32_t id, const Kunde& k);

// ---- Devices ------------------------------------------------------------------
QStringList fnc_GeräteTypen(Datenbank& db, int32_t kundenID);     // distinct types
QStringList fnc_GeräteIdents(Datenbank& db, int32_t kundenID);    // every ident number
QStringList fnc_GeräteIdentsNachTyp(Datenbank& db, int32_t kundenID, const QString& typ);
std::vector<Gerät> fnc_GeräteDesKunden(Datenbank& db, int32_t kundenID);
bool fnc_KundeHatGeräte(Datenbank& db, int32_t kundenID);
std::vector<Gerät> fnc_GeräteNachTyp(Datenbank& db, int32_t kundenID, const QString& typ);
std::optional<Gerät> fnc_GerätNachIdent(Datenbank& db, int32_t kundenID, const QString& ident);
std::optional<Gerät> fnc_GerätNachID(Datenbank& db, int32_t gerätID);
// Whether another device of the customer (not `außer`) carries the ident number.
bool fnc_IdentVergeben(Datenbank& db, int32_t kundenID, const QString& ident, int32_t außer = -1);
int32_t fnc_GerätEinfügen(Datenbank& db, const Gerät& g);
void fnc_GerätÄndern(Datenbank& db, int32_t gerätID, const Gerät& g);

// ---- Deletion with all protocols ------------------------------------------------
struct KundenZahlen {
    int protokolle = 0;   // rows in Protokoll_temp and Protokoll
    int geräte = 0;
};
KundenZahlen fnc_ZähleKundenDaten(Datenbank& db, int32_t kundenID);
// The question of the customer deletion; empty for a language other than 1/2.
QString fnc_KundenLöschFrage(int sprache, const QString& name, const KundenZahlen& z);
// Deletes every protocol of the customer (working and archived, with measured
// values, safety and blood-pressure rows), its devices and its row, in one
// transaction: all or nothing. Raises AppError on failure.
void fnc_KundeLöschenMitProtokollen(Datenbank& db, int32_t kundenID);

int fnc_ZähleGerätProtokolle(Datenbank& db, int32_t gerätID);   // distinct protocol numbers
QString fnc_GerätLöschFrage(int sprache, const QString& typ, int protokolle);
// The same for one device; all or nothing.
void fnc_GerätLöschenMitProtokollen(Datenbank& db, int32_t gerätID);
