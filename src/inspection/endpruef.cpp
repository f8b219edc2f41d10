/*
 * Database routines of the final-inspection protocol: the header row in EP with its optional extra
 * columns, the recipe choice in EP_Rezeptnamen, the running-in load command, and the protocol's
 * measured rows and report table. Each routine works on the Datenbank it is given. Numbers from
 * the boxes are stored through fnc_ZahlZumSpeichern. fnc_UpdateEP ends by telling whether the
 * protocol already has rows in EP_Messwerte.
 */
#include "inspection/endpruef.h"
#include "inspection/schema_inspection.h"
#include "platform/likemuster.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include <cmath>

// ---- Protocol header ----------------------------------------------------------------

EPZusatz fnc_BuildEPZusatzSql(const QString& txtµA, const QString& txtMOhm, const QString& txtOhm,
                              const std::array<QString, 7>& stufen, const QString& txtAblass)
{
    // Numbers are stored without group separators.
    EPZusatz z;
    z.text[0] = fnc_ZahlZumSpeichern(txtµA);
    z.text[1] = fnc_ZahlZumSpeichern(txtMOhm);
    z.text[2] = fnc_ZahlZumSpeichern(txtOhm);
    // z.text holds eleven texts: 0 to 2 the three single values, 3 to 9 the seven steps in order,
    // 10 txtAblass.
    for (size_t i = 0; i < 7; ++i)
        z.text[3 + i] = fnc_ZahlZumSpeichern(stufen[i]);
    z.text[10] = fnc_ZahlZumSpeichern(txtAblass);
    return z;
}

std::optional<int32_t> fnc_EPIDZuSerienNr(Datenbank& db, const QString& serienNr)
{
    // With several protocols for one serial number, the ORDER BY puts the lowest EP_ID first; no
    // row gives nullopt.
    const QVariant v = db.scalar(QStringLiteral("SELECT EP_ID FROM EP WHERE SerienNr = ?1 ORDER BY EP_ID"), {serienNr});
    if (v.isNull())
        return std::nullopt;
    return int32_t(v.toLongLong());
}

int32_t fnc_InsertEP(Datenbank& db, const EPKopf& k)
{
    QString spalten = QStringLiteral("SerienNr, Prüfer, kalibriertBis, Prüfdatum, Messkopf, Kunde, Gerätetyp");
    Params p{k.serienNr, k.prüfer, k.kalibriertBis, k.prüfdatum, k.messkopf, k.kunde, k.gerätetyp};
    // Only extra columns marked set are named, each with its value, so the column list and the
    // value list stay in step.
    for (size_t i = 0; i < kEPZusatzSpalten.size(); ++i) {
        if (!k.zusatz.gesetzt(i))
            continue;
        spalten += QStringLiteral(", ") + QString::fromUtf8(kEPZusatzSpalten[i]);
        p.push_back(k.zusatz.text[i]);
    }
    // Placeholders are numbered after p is complete: seven fixed values and two set extras give ?1
    // to ?9.
    QStringList platz;
    for (size_t i = 1; i <= p.size(); ++i)
        platz << QStringLiteral("?%1").arg(i);
    Transaktion t(db);
    db.execute(QStringLiteral("INSERT INTO EP (%1) VALUES (%2)").arg(spalten, platz.join(QStringLiteral(", "))), p);
    // The new id is the largest EP_ID, read in the same transaction as the insert.
    const int32_t id = int32_t(db.scalar(QStringLiteral("SELECT MAX(EP_ID) FROM EP")).toLongLong());
    t.commit();
    return id;
}

bool fnc_UpdateEP(Datenbank& db, const EPKopf& k, int32_t epID)
{
    QString satz = QStringLiteral("Gerätetyp = ?1, Prüfer = ?2, kalibriertBis = ?3, Prüfdatum = ?4, Kunde = ?5");
    Params p{k.gerätetyp, k.prüfer, k.kalibriertBis, k.prüfdatum, k.kunde};
    // Every extra column is written, unset ones as NULL. Each placeholder number is p's size right
    // after the push, so the first extra is ?6 and the serial number comes last.
    for (size_t i = 0; i < kEPZusatzSpalten.size(); ++i) {
        p.push_back(k.zusatz.gesetzt(i) ? QVariant(k.zusatz.text[i]) : QVariant());
        satz += QStringLiteral(", %1 = ?%2").arg(QString::fromUtf8(kEPZusatzSpalten[i])).arg(p.size());
    }
    p.push_back(k.serienNr);
    // The row is found by serial number, while the returned answer is looked up by epID.
    db.execute(QStringLiteral("UPDATE EP SET %1 WHERE SerienNr = ?%2").arg(satz).arg(p.size()), p);
    return fnc_EPHatMesswerte(db, epID);
}

std::optional<QString> fnc_LetzterGerätetyp(Datenbank& db)
{
    const QVariant v =
        db.scalar(QStringLiteral("SELECT Gerätetyp FROM EP WHERE EP_ID = (SELECT max(EP_ID) FROM EP)"));
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> fnc_KalibriertBisText(const QString& prüfdatum)
{
    // The test date as the box shows it: the regional short date (ISO and
    // dd.MM.yyyy texts are dates as well).
    const QDate d = fnc_RegionalDatumLesen(prüfdatum);
    if (!d.isValid())
        return std::nullopt;
    // The year with a place for its sign: one blank before it.
    return fnc_RegionalLocale().standaloneMonthName(d.month(), QLocale::LongFormat) +
           fnc_ZahlMitVorzeichen(d.year() + 2);
}

QString fnc_HeuteText() { return fnc_RegionalDatum(heute()); }

// ---- Final-inspection recipes --------------------------------------------------------

EPRezeptWahl fnc_EPRezeptListe(Datenbank& db)
{
    EPRezeptWahl w;
    const Recordset rs = db.openSnapshot(QStringLiteral("SELECT RezeptID, RezName FROM EP_Rezeptnamen"));
    // Every name is listed. With exactly one recipe, that recipe is chosen; otherwise the lowest
    // RezeptID with LetzterAufruf not 0 is chosen, and if there is none, rezeptID and text keep
    // their defaults.
    for (const auto& z : rs.rows())
        w.namen << z[1].toString();
    if (rs.RecordCount() == 1) {
        w.rezeptID = int32_t(rs.rows()[0][0].toLongLong());
        w.text = w.namen[0];
        return w;
    }
    const Recordset m = db.openSnapshot(
        QStringLiteral("SELECT RezeptID, RezName FROM EP_Rezeptnamen WHERE LetzterAufruf <> 0 ORDER BY RezeptID"));
    if (m.RecordCount() > 0) {
        w.rezeptID = int32_t(m.rows()[0][0].toLongLong());
        w.text = m.rows()[0][1].toString();
    }
    return w;
}

bool fnc_EPRezeptPasst(Datenbank& db, const QString& text)
{
    Cursor c = db.openForwardOnly(QStringLiteral("SELECT RezName FROM EP_Rezeptnamen"));
    for (; !c.EOF_(); c.MoveNext())
        if (fnc_PasstMuster(c.text(0), text))
            return true;
    return false;
}

std::optional<int32_t> fnc_EPRezeptIDZuName(Datenbank& db, const QString& name)
{
    const QVariant v = db.scalar(
        QStringLiteral("SELECT RezeptID FROM EP_Rezeptnamen WHERE RezName = ?1 ORDER BY RezeptID"), {name});
    if (v.isNull())
        return std::nullopt;
    return int32_t(v.toLongLong());
}

void fnc_SetEPRezept(Datenbank& db, const QString& name, int32_t& rezeptID, QString& toleranz)
{
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT RezeptID, Toleranz FROM EP_Rezeptnamen WHERE RezName = ?1 ORDER BY RezeptID"), {name});
    // An unknown name changes nothing; a null or empty Toleranz raises AppError before anything is
    // written.
    if (rs.RecordCount() == 0)
        return;
    if (rs.field(1).isNull() || rs.field(1).toString().isEmpty())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Unzulässige Verwendung von Null"));
    const int32_t neu = int32_t(rs.field(0).toLongLong());
    const QString tol = rs.field(1).toString();
    // A new recipe gets LetzterAufruf -1 and the previous one 0, which fnc_EPRezeptListe reads as
    // the last choice; toleranz is set either way.
    if (neu != rezeptID) {
        Transaktion t(db);
        db.execute(QStringLiteral("UPDATE EP_Rezeptnamen SET LetzterAufruf = -1 WHERE RezeptID = ?1"), {neu});
        db.execute(QStringLiteral("UPDATE EP_Rezeptnamen SET LetzterAufruf = 0 WHERE RezeptID = ?1"), {rezeptID});
        t.commit();
        rezeptID = neu;
    }
    toleranz = tol;
}

QString fnc_EPRezeptToleranz(Datenbank& db, int32_t rezeptID)
{
    return db.scalar(QStringLiteral("SELECT Toleranz FROM EP_Rezeptnamen WHERE RezeptID = ?1"), {rezeptID}).toString();
}

// ---- Running-in load ------------------------------------------------------------------

QString fnc_EinlaufLastText(double watt)
{
    // A load that rounds to 0 W gives an empty text.
    const QString t = Format(watt, QStringLiteral("0"));
    return t == QStringLiteral("0") ? QString() : t;
}

QString fnc_FormatLeistungBefehl(const QString& wattText)
{
    // Pads the text to three digits: "75" gives "W075[13]"; an empty or longer text gives
    // "W000[13]".
    switch (wattText.size()) {
    case 1:
        return QStringLiteral("W00") + wattText + QStringLiteral("[13]");
    case 2:
        return QStringLiteral("W0") + wattText + QStringLiteral("[13]");
    case 3:
        return QStringLiteral("W") + wattText + QStringLiteral("[13]");
    default:
        return QStringLiteral("W000[13]");
    }
}

// ---- Steps and report ----------------------------------------------------------------

bool fnc_EPHatMesswerte(Datenbank& db, int32_t protokollID)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM EP_Messwerte WHERE ProtokollID = ?1 LIMIT 1"), {protokollID})
                .isNull();
}

void fnc_EPMesswerteLöschen(Datenbank& db, int32_t protokollID)
{
    db.execute(QStringLiteral("DELETE FROM EP_Messwerte WHERE ProtokollID = ?1"), {protokollID});
}

int fnc_EPBerichtFüllen(Datenbank& db, int32_t protokollID)
{
    const QString spalten = fnc_EPBerichtSpalten();
    Transaktion t(db);
    // Emptied first, so afterwards it holds only this protocol's rows; the same column list names
    // both tables.
    db.execute(QStringLiteral("DELETE FROM EP_Bericht5"));
    const int n = db.execute(QStringLiteral("INSERT INTO EP_Bericht5 (%1) SELECT %1 FROM EP_Bericht"
                                            " WHERE ProtokollID = ?1")
                                 .arg(spalten),
                             {protokollID});
    t.commit();
    return n;
}
