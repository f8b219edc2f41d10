/*
 * Runs the statements the recipe windows issue on headers, steps, tolerances and the edit buffer.
 * Reads return lists, counts or an optional header. Writes of several statements open a
 * Transaktion and commit only after the last one, so a throw in between leaves the tables
 * untouched. The buffer functions fill ÄndRez_temp from Rezepte, copy it back, or empty it, always
 * through the kSpalten column list. The remaining functions are pure decisions for the windows:
 * tolerance shortcut keys, the cancel choice of the new-recipe window, and whether the list offers
 * its actions.
 */
#include "recipes/rezepte.h"
#include "texts/texttable.h"

namespace {
// Both buffer copies name these columns on each side, so rows move by name; a column added to both
// tables travels only once it is listed here.
const QString kSpalten =
    QStringLiteral("RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte");
}

QStringList fnc_RezeptNamen(Datenbank& db)
{
    QStringList namen;
    for (Cursor c = db.openForwardOnly(QStringLiteral("SELECT RezName FROM Rezeptnamen")); !c.EOF_(); c.MoveNext())
        namen << c.text(0);
    return namen;
}

int fnc_RezeptAnzahl(Datenbank& db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM Rezeptnamen")).toInt();
}

std::optional<RezeptKopf> fnc_RezeptKopf(Datenbank& db, const QString& name)
{
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT Rezeptnamen.RezeptID, Toleranzen.ID, Toleranzen.Bezeichnung,"
                       " Toleranzen.Messverfahren, Rezeptnamen.RezName FROM Rezeptnamen INNER JOIN Toleranzen"
                       " ON Rezeptnamen.ToleranzID = Toleranzen.ID WHERE Rezeptnamen.RezName = ?1"),
        {name});
    // No row means either no header of that name or a header whose tolerance row is gone, since
    // the join is inner.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    // The SELECT order (ID, tolerance ID, Bezeichnung, Messverfahren, RezName) is rearranged into
    // the struct's member order, hence the index 4 for the name.
    return RezeptKopf{rs.field(0).value<int32_t>(), rs.field(4).toString(), rs.field(1).value<int32_t>(),
                      rs.field(2).toString(), rs.field(3).toString()};
}

bool fnc_RezeptNameVorhanden(Datenbank& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM Rezeptnamen WHERE RezName = ?1"), {name}).toInt() > 0;
}

QStringList fnc_ToleranzNamen(Datenbank& db)
{
    QStringList namen;
    for (Cursor c = db.openForwardOnly(QStringLiteral("SELECT Bezeichnung FROM Toleranzen")); !c.EOF_();
         c.MoveNext())
        namen << c.text(0);
    return namen;
}

std::optional<int32_t> fnc_ToleranzIDVon(Datenbank& db, const QString& bezeichnung)
{
    // Exactly this name: the collation would let the case differ.
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT ID, Bezeichnung FROM Toleranzen WHERE Bezeichnung = ?1 ORDER BY ID"), {bezeichnung});
    // The WHERE may also return rows differing only in case, so each is rechecked with exact
    // QString equality; rows come by ID, so the lowest matching ID wins.
    for (const auto& z : rs.rows())
        if (z.at(1).toString() == bezeichnung)
            return z.at(0).value<int32_t>();
    return std::nullopt;
}

int32_t fnc_RezeptKopfEinfügen(Datenbank& db, const QString& name, int32_t toleranzID)
{
    Transaktion tr(db);
    db.execute(QStringLiteral("INSERT INTO Rezeptnamen (RezName, ToleranzID) VALUES (?1, ?2)"), {name, toleranzID});
    // Read back by name inside the same transaction; the unique index on RezName makes this one
    // row.
    const int32_t id = db.scalar(QStringLiteral("SELECT RezeptID FROM Rezeptnamen WHERE RezName = ?1"), {name})
                           .value<int32_t>();
    tr.commit();
    return id;
}

void fnc_RezeptToleranzSetzen(Datenbank& db, int32_t rezeptID, int32_t toleranzID)
{
    db.execute(QStringLiteral("UPDATE Rezeptnamen SET ToleranzID = ?2 WHERE RezeptID = ?1"), {rezeptID, toleranzID});
}

void fnc_RezeptLöschen(Datenbank& db, int32_t rezeptID)
{
    Transaktion tr(db);
    db.execute(QStringLiteral("DELETE FROM Rezepte WHERE RezeptID = ?1"), {rezeptID});
    db.execute(QStringLiteral("DELETE FROM Rezeptnamen WHERE RezeptID = ?1"), {rezeptID});
    tr.commit();
}

int fnc_SchritteKopieren(Datenbank& db, int32_t quellID, int32_t zielID)
{
    Transaktion tr(db);
    // Checked inside the transaction; the throw skips commit, so nothing is inserted.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Rezepte WHERE RezeptID = ?1"), {zielID}).toInt() > 0)
        throw AppError(fehler::kUngueltigerAufruf, QStringLiteral("The recipe has steps already"));
    // Only '1' stays '1'; '0', '2' or NULL all become '2', because NULL = '1' is not true.
    const int n = db.execute(
        QStringLiteral("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart)"
                       " SELECT ?2, Prüfschritt, Drehzahl, Leistung, CASE WHEN Prüfart = '1' THEN '1' ELSE '2' END"
                       " FROM Rezepte WHERE RezeptID = ?1 ORDER BY Prüfschritt"),
        {quellID, zielID});
    tr.commit();
    return n;
}

SchrittAbfrage fnc_SchrittAbfrage(const QString& tabelle, int32_t rezeptID, int sprache, const QString& kindSpalte,
                                  bool zweiLeer)
{
    // Any other language gets a default SchrittAbfrage with an empty statement.
    if (sprache != 1 && sprache != 2)
        return {};
    const QString leer = zweiLeer ? QStringLiteral("  ") : QString();
    // %1 and %2 are quoted identifiers; ?2 is the power text and ?3 the speed text, each with the
    // two blanks appended when zweiLeer is set.
    return {QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung,"
                           " CASE WHEN Prüfart = '1' THEN ?2 ELSE ?3 END AS \"%2\""
                           " FROM \"%1\" WHERE RezeptID = ?1 ORDER BY Prüfschritt")
                .arg(tabelle, kindSpalte),
            {rezeptID, fnc_Messart_Leistung(sprache) + leer, fnc_Messart_Drehzahl(sprache) + leer}};
}

void fnc_PufferFüllen(Datenbank& db, int32_t rezeptID)
{
    Transaktion tr(db);
    // The whole buffer is emptied, not only this recipe's rows, so no steps of an earlier recipe
    // remain.
    db.execute(QStringLiteral("DELETE FROM ÄndRez_temp"));
    db.execute(QStringLiteral("INSERT INTO ÄndRez_temp (%1) SELECT %1 FROM Rezepte WHERE RezeptID = ?1"
                              " ORDER BY Prüfschritt").arg(kSpalten),
               {rezeptID});
    tr.commit();
}

void fnc_PufferÜbernehmen(Datenbank& db, int32_t rezeptID)
{
    Transaktion tr(db);
    // If the insert fails, the rollback restores the deleted steps. Only buffer rows of this
    // RezeptID are copied; then every buffer row is dropped.
    db.execute(QStringLiteral("DELETE FROM Rezepte WHERE RezeptID = ?1"), {rezeptID});
    db.execute(QStringLiteral("INSERT INTO Rezepte (%1) SELECT %1 FROM ÄndRez_temp WHERE RezeptID = ?1"
                              " ORDER BY Prüfschritt").arg(kSpalten),
               {rezeptID});
    db.execute(QStringLiteral("DELETE FROM ÄndRez_temp"));
    tr.commit();
}

// A single statement, so no transaction is opened.
void fnc_PufferVerwerfen(Datenbank& db) { db.execute(QStringLiteral("DELETE FROM ÄndRez_temp")); }

QString fnc_ToleranzTaste(const QString& taste, int sprache)
{
    // Upper-casing lets "m" act like "M"; O exists only in German and W only in English.
    const QString t = taste.toUpper();
    if (sprache == 1) {
        if (t == QLatin1String("M")) return QStringLiteral("medizinische Geräte");
        if (t == QLatin1String("S")) return QStringLiteral("stationäre Trainingsgeräte");
        if (t == QLatin1String("O")) return QStringLiteral("ohne Toleranz");
        return QStringLiteral("");
    }
    if (sprache == 2) {
        if (t == QLatin1String("M")) return QStringLiteral("Medical Devices");
        if (t == QLatin1String("S")) return QStringLiteral("Stationary Devices");
        if (t == QLatin1String("W")) return QStringLiteral("Without Tolerance");
        return QStringLiteral("");
    }
    return QString();
}

bool fnc_NeuAbbruchFragt(bool mitSchritten, bool felderLeer) { return mitSchritten || !felderLeer; }

NeuAbbruch fnc_NeuAbbruch(bool mitSchritten, bool felderLeer, bool jaGeantwortet)
{
    // Trace: no steps and empty fields gives RezeptLöschen without a question; steps, filled
    // fields and no Yes gives SchrittSpeichern; steps, empty fields and no Yes gives Schließen.
    if (jaGeantwortet || (!mitSchritten && felderLeer))
        return NeuAbbruch::RezeptLöschen;
    return felderLeer ? NeuAbbruch::Schließen : NeuAbbruch::SchrittSpeichern;
}

bool fnc_ListeBietetAn(const QString& listenText, const QString& gezeigt)
{
    // An empty text on either side never offers; otherwise the two must compare equal under
    // deutscherVergleich.
    return !gezeigt.isEmpty() && !listenText.isEmpty() && deutscherVergleich(listenText, gezeigt) == 0;
}
