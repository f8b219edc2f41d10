/*
 * Checks the field texts of a recipe step, derives a step's load code and torque, and runs the SQL
 * on the header table EP_Rezeptnamen, the step table EP_Rezepte and the edit buffer ÄndRez_temp.
 * Step queries take a puffer flag, so one statement serves both the real table and the buffer. The
 * change window fills the buffer from a recipe, edits its rows field by field, then copies it back
 * or empties it. Changes made of several statements run inside a Transaktion whose commit is
 * reached only after every statement has run.
 */
#include "recipes/ep_rezepte.h"
#include "platform/likemuster.h"
#include "platform/numbers.h"
#include <QRegularExpression>

namespace {
// Both step tables have these seven columns in this order, so the SELECT and INSERT lists line up
// in copies between them, and in the VALUES lists below.
const QString kSpalten =
    QStringLiteral("RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte");

// puffer selects the edit buffer; false selects the stored steps.
QString tabelle(bool puffer) { return puffer ? QStringLiteral("ÄndRez_temp") : QStringLiteral("EP_Rezepte"); }
}  // namespace

const QStringList& fnc_EPKlassen()
{
    static const QStringList k{QStringLiteral("medizinische Geräte"), QStringLiteral("stationäre Trainingsgeräte"),
                               QStringLiteral("ohne Toleranzen"), QStringLiteral("Toleranz 3%")};
    return k;
}

bool fnc_EPKlasseGültig(const QString& text) { return fnc_EPKlassen().contains(text); }

// The key is upper-cased first, so "m" and "M" both give index 0, "medizinische Geräte". Any other
// key, or an empty one, gives a null QString, which cmbToleranz_Change tests with isNull.
QString fnc_EPKlassenTaste(const QString& taste)
{
    const QString t = taste.toUpper();
    if (t == QLatin1String("M")) return fnc_EPKlassen()[0];
    if (t == QLatin1String("S")) return fnc_EPKlassen()[1];
    if (t == QLatin1String("O")) return fnc_EPKlassen()[2];
    if (t == QLatin1String("T")) return fnc_EPKlassen()[3];
    return QString();
}

// The length decides the zero padding: "5" gives "W005[13]", "75" gives "W075[13]", "250" gives
// "W250[13]". An empty text (size 0) or "1000" (size 4) gives an empty text.
QString fnc_BuildSSCode(const QString& leistung)
{
    switch (leistung.size()) {
    case 1: return QStringLiteral("W00") + leistung + QStringLiteral("[13]");
    case 2: return QStringLiteral("W0") + leistung + QStringLiteral("[13]");
    case 3: return QStringLiteral("W") + leistung + QStringLiteral("[13]");
    default: return QStringLiteral("");
    }
}

// Order of tests: blank, then not readable, then range. Only the lower bound depends on the
// window. "0" is Gut in the change window and Bereich in the new-recipe window. "131" is Bereich
// in both.
EPBefund fnc_EPDrehzahlBefund(const QString& text, EPFenster f)
{
    if (text.trimmed().isEmpty())
        return EPBefund::Leer;
    const auto v = fnc_RegionalLesen(text);
    if (!v)
        return EPBefund::KeineZahl;
    const bool unten = f == EPFenster::ÄndRez ? *v >= 0 : *v > 0;
    return unten && *v <= 130 ? EPBefund::Gut : EPBefund::Bereich;
}

// The range test uses the regional reading, but the digit pattern is matched against the raw text.
// "62,5" reads as 62.5 and is in range, yet fails the pattern and gives Bereich. " 50" fails the
// pattern because of its space. "801" fails the range test already.
EPBefund fnc_EPLeistungBefund(const QString& text)
{
    if (text.trimmed().isEmpty())
        return EPBefund::Leer;
    const auto v = fnc_RegionalLesen(text);
    if (!v)
        return EPBefund::KeineZahl;
    if (*v < 0 || *v > 800)
        return EPBefund::Bereich;
    // Static, so the expression is compiled once and reused by every call.
    static const QRegularExpression code(QStringLiteral("^[0-9]{1,3}$"));
    return code.match(text).hasMatch() ? EPBefund::Gut : EPBefund::Bereich;
}

// The regional reading only decides whether the text is a number. The sign test uses Val on the
// raw text, so "0" gives Bereich and "3" gives Gut.
EPBefund fnc_EPMessSchritteBefund(const QString& text)
{
    if (text.trimmed().isEmpty())
        return EPBefund::Leer;
    if (!fnc_RegionalLesen(text))
        return EPBefund::KeineZahl;
    return Val(text) > 0 ? EPBefund::Gut : EPBefund::Bereich;
}

// Tries the readers in order: the regional reading first, then fnc_ZahlLesen, and the raw text
// last. A blank text gives an invalid QVariant, which the statements bind as Null.
QVariant fnc_EPFeldWert(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    // The value the field checks took (the regional reading), else a box's.
    if (const auto v = fnc_RegionalLesen(text))
        return *v;
    if (const auto v = fnc_ZahlLesen(text))
        return *v;
    return text;
}

// Worked example: power 200 at speed 60 gives 200/60*60/2/3.14 ≈ 31.8, which is allowed. Power 800
// at speed 50 gives ≈ 152.9, which is refused. Speed 0 gives 0, so a zero speed always passes the
// torque limit.
double fnc_EPDrehmoment(const QString& drehzahl, const QString& leistung)
{
    const double n = Val(fnc_CommaToDot(drehzahl));
    const double p = Val(fnc_CommaToDot(leistung));
    return n == 0 ? 0.0 : p / n * 60 / 2 / 3.14;
}

bool fnc_EPDrehmomentZulässig(const QString& drehzahl, const QString& leistung)
{
    return fnc_EPDrehmoment(drehzahl, leistung) <= 70;
}

// Any sprache other than 1 gives English. The first missing item gets the article form and later
// ones a comma form. In German, with speed and readings missing, the result is " die Drehzahl,
// Anzahl der Messschritte". Fields are tested with isEmpty, so a text of spaces counts as given.
QString fnc_EPFehlendeAngaben(const QString& drehzahl, const QString& leistung, const QString& messSchritte,
                              int sprache)
{
    const bool de = sprache == 1;
    QString l;
    if (drehzahl.isEmpty())
        l = de ? QStringLiteral(" die Drehzahl") : QStringLiteral(" the speed");
    if (leistung.isEmpty())
        l += l.isEmpty() ? (de ? QStringLiteral(" die Leistung") : QStringLiteral(" the power"))
                         : (de ? QStringLiteral(", Leistung") : QStringLiteral(", power"));
    if (messSchritte.isEmpty())
        l += l.isEmpty() ? (de ? QStringLiteral(" Anzahl der Messschritte") : QStringLiteral(" number of measuring steps"))
                         : (de ? QStringLiteral(", Anzahl der Messschritte") : QStringLiteral(", number of measuring steps"));
    return l;
}

// ---- Headers ---------------------------------------------------------------------------

QStringList fnc_EPRezeptNamen(Datenbank& db)
{
    QStringList n;
    // A forward-only cursor, read once from the first row to the end.
    Cursor c = db.openForwardOnly(QStringLiteral("SELECT RezName FROM EP_Rezeptnamen"));
    for (; !c.EOF_(); c.MoveNext())
        n << c.text(0);
    return n;
}

std::optional<EPRezeptKopf> fnc_EPRezeptKopf(Datenbank& db, const QString& name)
{
    // The name is bound as ?1. If several headers share the name, the fields are read from the row
    // the snapshot is on after opening, in RezeptID order.
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT RezeptID, RezName, Toleranz FROM EP_Rezeptnamen WHERE RezName = ?1 ORDER BY RezeptID"),
        {name});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return EPRezeptKopf{int32_t(rs.field(0).toLongLong()), rs.field(1).toString(), rs.field(2).toString()};
}

QStringList fnc_EPRezeptSuche(Datenbank& db, const QString& text)
{
    QStringList treffer;
    // Loads every name, then filters in memory with fnc_PasstMuster. No match gives an empty list.
    for (const QString& n : fnc_EPRezeptNamen(db))
        if (fnc_PasstMuster(n, text))
            treffer << n;
    return treffer;
}

bool fnc_CheckRezName(Datenbank& db, const QString& name) { return fnc_EPRezeptKopf(db, name).has_value(); }

int32_t fnc_EPRezeptKopfEinfügen(Datenbank& db, const QString& name, const QString& toleranz)
{
    // lastInsertId is read before the commit, inside the same transaction, so it is the id of this
    // insert. LetzterAufruf starts at 0.
    Transaktion t(db);
    db.execute(QStringLiteral("INSERT INTO EP_Rezeptnamen (RezName, Toleranz, LetzterAufruf) VALUES (?1, ?2, 0)"),
               {name, toleranz});
    const int32_t id = int32_t(db.lastInsertId());
    t.commit();
    return id;
}

void fnc_EPToleranzSetzen(Datenbank& db, int32_t rezeptID, const QString& toleranz)
{
    // A single statement with no transaction. An unknown RezeptID changes no row.
    db.execute(QStringLiteral("UPDATE EP_Rezeptnamen SET Toleranz = ?1 WHERE RezeptID = ?2"), {toleranz, rezeptID});
}

void fnc_EPRezeptLöschen(Datenbank& db, int32_t rezeptID)
{
    // Steps are deleted before their header. If either statement throws, commit is not reached.
    Transaktion t(db);
    db.execute(QStringLiteral("DELETE FROM EP_Rezepte WHERE RezeptID = ?1"), {rezeptID});
    db.execute(QStringLiteral("DELETE FROM EP_Rezeptnamen WHERE RezeptID = ?1"), {rezeptID});
    t.commit();
}

// ---- Steps -------------------------------------------------------------------------------

int fnc_EPHöchsterSchritt(Datenbank& db, int32_t rezeptID, bool puffer)
{
    // The CAST compares step numbers as integers, so 10 ranks above 9. With no rows, max gives
    // NULL, which reads as 0 here. A new recipe's next step is therefore 1, and pbexit_Click uses
    // "> 0" to mean "has saved steps".
    return db.scalar(QStringLiteral("SELECT max(CAST(Prüfschritt AS INTEGER)) FROM %1 WHERE RezeptID = ?1")
                         .arg(tabelle(puffer)),
                     {rezeptID})
        .toInt();
}

bool fnc_EPSchrittVorhanden(Datenbank& db, int32_t rezeptID, int nr, bool puffer)
{
    // SELECT 1 gives a value only when a matching row exists; a null result means the step is
    // absent.
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE RezeptID = ?1 AND Prüfschritt = ?2").arg(tabelle(puffer)),
                      {rezeptID, nr})
                .isNull();
}

void fnc_EPSchrittSchreiben(Datenbank& db, int32_t rezeptID, const EPSchritt& s)
{
    // Always works on EP_Rezepte, since puffer keeps its default false. An update also resets
    // Prüfart to '2'.
    if (fnc_EPSchrittVorhanden(db, rezeptID, s.nr)) {
        db.execute(QStringLiteral("UPDATE EP_Rezepte SET Drehzahl = ?1, Leistung = ?2, Prüfart = '2', SSCode = ?3,"
                                  " MessSchritte = ?4 WHERE RezeptID = ?5 AND Prüfschritt = ?6"),
                   {fnc_EPFeldWert(s.drehzahl), fnc_EPFeldWert(s.leistung), s.ssCode, fnc_EPFeldWert(s.messSchritte),
                    rezeptID, s.nr});
        return;
    }
    // The VALUES follow kSpalten: RezeptID, Prüfschritt, Drehzahl, Leistung, the literal Prüfart
    // '2', SSCode, MessSchritte. Number fields go through fnc_EPFeldWert; the code is stored as
    // given.
    db.execute(QStringLiteral("INSERT INTO EP_Rezepte (%1) VALUES (?1, ?2, ?3, ?4, '2', ?5, ?6)").arg(kSpalten),
               {rezeptID, s.nr, fnc_EPFeldWert(s.drehzahl), fnc_EPFeldWert(s.leistung), s.ssCode,
                fnc_EPFeldWert(s.messSchritte)});
}

QString fnc_EPSchrittSQL(bool puffer)
{
    // ?1 is left unbound; the caller binds the RezeptID when it opens the statement.
    return QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung, SSCode, MessSchritte FROM %1 WHERE RezeptID = ?1"
                          " ORDER BY CAST(Prüfschritt AS INTEGER)")
        .arg(tabelle(puffer));
}

// ---- The edit buffer -----------------------------------------------------------------------

void fnc_EPPufferFüllen(Datenbank& db, int32_t rezeptID)
{
    Transaktion t(db);
    // Emptying the buffer first means it holds only this recipe's steps afterwards.
    db.execute(QStringLiteral("DELETE FROM ÄndRez_temp"));
    db.execute(QStringLiteral("INSERT INTO ÄndRez_temp (%1) SELECT %1 FROM EP_Rezepte WHERE RezeptID = ?1"
                              " ORDER BY CAST(Prüfschritt AS INTEGER)")
                   .arg(kSpalten),
               {rezeptID});
    t.commit();
}

void fnc_EPPufferÜbernehmen(Datenbank& db, int32_t rezeptID)
{
    Transaktion t(db);
    // Delete, copy and empty all belong to one transaction, so a failure before commit leaves the
    // stored steps as they were. The final DELETE clears the whole buffer, including rows of any
    // other RezeptID.
    db.execute(QStringLiteral("DELETE FROM EP_Rezepte WHERE RezeptID = ?1"), {rezeptID});
    db.execute(QStringLiteral("INSERT INTO EP_Rezepte (%1) SELECT %1 FROM ÄndRez_temp WHERE RezeptID = ?1"
                              " ORDER BY CAST(Prüfschritt AS INTEGER)")
                   .arg(kSpalten),
               {rezeptID});
    db.execute(QStringLiteral("DELETE FROM ÄndRez_temp"));
    t.commit();
}

// Clears the whole table in a single statement, outside any transaction.
void fnc_PufferVerwerfenEP(Datenbank& db) { db.execute(QStringLiteral("DELETE FROM ÄndRez_temp")); }

void fnc_UpdateÄndRezFeld(Datenbank& db, int32_t rezeptID, int nr, const QString& spalte, const QString& wert)
{
    static const QStringList erlaubt{QStringLiteral("Drehzahl"), QStringLiteral("Leistung"),
                                     QStringLiteral("MessSchritte"), QStringLiteral("SSCode")};
    // spalte is put into the statement text by arg rather than bound, so only the four listed
    // column names get through. Any other name throws AppError.
    if (!erlaubt.contains(spalte))
        throw AppError(fehler::kElementNichtGefunden, QStringLiteral("Element nicht gefunden: ") + spalte);
    db.execute(QStringLiteral("UPDATE ÄndRez_temp SET %1 = ?1 WHERE Prüfschritt = ?2 AND RezeptID = ?3").arg(spalte),
               {spalte == QLatin1String("SSCode") ? QVariant(wert) : fnc_EPFeldWert(wert), nr, rezeptID});
}

void fnc_EPPufferSchrittAnfügen(Datenbank& db, int32_t rezeptID, const EPSchritt& s)
{
    // The stored code is always built from s.leistung; s.ssCode is not used here.
    db.execute(QStringLiteral("INSERT INTO ÄndRez_temp (%1) VALUES (?1, ?2, ?3, ?4, '2', ?5, ?6)").arg(kSpalten),
               {rezeptID, s.nr, fnc_EPFeldWert(s.drehzahl), fnc_EPFeldWert(s.leistung), fnc_BuildSSCode(s.leistung),
                fnc_EPFeldWert(s.messSchritte)});
}
