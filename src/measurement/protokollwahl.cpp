/*
 * Reads and writes Protokoll_temp for the protocol dialogs. It checks whether the newest protocol
 * with measured values matches the current set-up and may be continued. It lists the protocols of
 * a customer and device that have no measured values, and looks up a number. It also creates a
 * protocol or takes an existing one over. List entries read "id - name", and fnc_FührendeNummer
 * reads their leading number back.
 */
#include "measurement/protokollwahl.h"
#include "platform/database.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace {
QString protokollText(const QVariant& id, const QVariant& name)
{
    return id.toString() + QStringLiteral(" - ") + name.toString();
}

// A column that is empty in the row counts as equal.
bool gleichZahl(const QVariant& spalte, qint64 wert) { return spalte.isNull() || spalte.toLongLong() == wert; }
}  // namespace

std::optional<LetztesProtokoll> fnc_CheckLetztesProtokoll(Datenbank& db, const Prüfaufbau& a)
{
    const QVariant kandidat = db.scalar(QStringLiteral(
        "SELECT MAX(p.ProtokollID) FROM Protokoll_temp p"
        " WHERE EXISTS (SELECT 1 FROM Messwerte_temp m WHERE m.Protokollid = p.ProtokollID)"));
    // Only the highest protocol number that has stored steps is a candidate; if it does not match,
    // no older protocol is tried.
    if (kandidat.isNull() || kandidat.toLongLong() < 1)
        return std::nullopt;
    // The compared calibration is the newest one for the set-up's standard serial number. When
    // there is none it is 0, which matches only a row whose NK_ID is 0 or empty.
    const QVariant nk = db.scalar(QStringLiteral("SELECT MAX(NK_ID) FROM Normalkalibrierdaten WHERE SerienNr = ?1"),
                                  {a.normalSerienNr});
    const qint64 kalibrierung = nk.isNull() ? 0 : nk.toLongLong();
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT ProtokollName, KundenID, GerätID, Drehrichtung, PrüfungsArt, Messverfahren, NK_ID,"
                       " ErstellDatum FROM Protokoll_temp WHERE ProtokollID = ?1"),
        {kandidat});
    if (rs.RecordCount() == 0)
        return std::nullopt;
    const QVariant datum = rs["ErstellDatum"];
    // Each column must equal the set-up or be empty. A row with KundenID 5 against a set-up
    // customer 7 rejects the candidate, while an empty KundenID passes. A stored date must equal
    // a.heute.
    const bool gleich = gleichZahl(rs["KundenID"], a.kundenID) && gleichZahl(rs["GerätID"], a.gerätID)
                        && gleichZahl(rs["Drehrichtung"], a.drehrichtung)
                        && gleichZahl(rs["PrüfungsArt"], a.toleranzID)
                        && (rs["Messverfahren"].isNull() || rs["Messverfahren"].toString() == a.messverfahren)
                        && gleichZahl(rs["NK_ID"], kalibrierung)
                        && (datum.isNull() || leseDatum(datum) == a.heute);
    if (!gleich)
        return std::nullopt;
    return LetztesProtokoll{kandidat.toInt(), rs["ProtokollName"].toString()};
}

QStringList fnc_VorhandeneProtokolle(Datenbank& db, int32_t kundenID, int32_t gerätID)
{
    QStringList r;
    // The LEFT JOIN with IS NULL keeps only protocols without any Messwerte_temp row; duplicates
    // cannot arise because the join finds no rows for them.
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT p.ProtokollID, p.ProtokollName FROM Protokoll_temp p"
                       " LEFT JOIN Messwerte_temp m ON m.Protokollid = p.ProtokollID"
                       " WHERE m.Protokollid IS NULL AND p.KundenID = ?1 AND p.GerätID = ?2"
                       " ORDER BY p.ProtokollID"),
        {kundenID, gerätID});
    for (const auto& z : rs.rows())
        r << protokollText(z[0], z[1]);
    return r;
}

QStringList fnc_ProtokollSuchen(Datenbank& db, int32_t protokollID)
{
    QStringList r;
    const Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT ProtokollID, ProtokollName FROM Protokoll_temp WHERE ProtokollID = ?1"), {protokollID});
    for (const auto& z : rs.rows())
        r << protokollText(z[0], z[1]);
    return r;
}

void fnc_NeuesProtokollAnlegen(Datenbank& db, int32_t protokollID, const QString& name, const QString& prüfer,
                               const Prüfaufbau& a)
{
    // The calibration here is the newest of all standards, not filtered by serial number. An empty
    // calibration table raises before anything is written.
    const QVariant nk = db.scalar(QStringLiteral("SELECT MAX(NK_ID) FROM Normalkalibrierdaten"));
    if (nk.isNull())
        throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Unzulässige Verwendung von Null"));
    db.execute(QStringLiteral("INSERT INTO Protokoll_temp (ProtokollID, ProtokollName, Prüfername, GerätID, KundenID,"
                              " Drehrichtung, PrüfungsArt, NK_ID, Messverfahren) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
               {protokollID, name.isEmpty() ? QStringLiteral(" ") : name, prüfer, a.gerätID, a.kundenID,
                a.drehrichtung, a.toleranzID, nk, a.messverfahren});
}

bool fnc_VorhandenesProtokollÜbernehmen(Datenbank& db, int32_t protokollID, const Prüfaufbau& a)
{
    // Returns false when no row has this number. Only direction, tolerance and method are
    // overwritten; customer, device, name and calibration stay.
    return db.execute(QStringLiteral("UPDATE Protokoll_temp SET Drehrichtung = ?1, PrüfungsArt = ?2, Messverfahren = ?3"
                                     " WHERE ProtokollID = ?4"),
                      {a.drehrichtung, a.toleranzID, a.messverfahren, protokollID})
           > 0;
}

// Reads the number at the front of an "id - name" list entry back as a protocol number; CLng
// raises when it lies beyond 32 bits.
int32_t fnc_FührendeNummer(const QString& text) { return int32_t(CLng(Val(text))); }
