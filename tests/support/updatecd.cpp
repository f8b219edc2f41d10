#include "support/updatecd.h"
#include <QFile>

void fnc_UpdateCDErstellen(const QString& pfad, const UpdateCD& cd, const std::vector<SchemaSchritt>& schritte)
{
    // Removing any old file first means the disc holds only what this call writes.
    QFile::remove(pfad);
    std::vector<SchemaSchritt> bis;
    // Version -1 keeps every step; otherwise only steps up to it stay, e.g. version 3 keeps the
    // steps whose version is 3 or lower.
    for (const SchemaSchritt& s : schritte)
        if (cd.version < 0 || s.version <= cd.version)
            bis.push_back(s);
    auto db = Datenbank::open(pfad, true);
    migrate(*db, bis);
    Transaktion t(*db);
    if (!cd.code.isNull()) {
        db->execute(QStringLiteral("CREATE TABLE ToDo (Funktion TEXT, ja INTEGER)"));
        // ja true is stored as -1, false as 0.
        db->execute(QStringLiteral("INSERT INTO ToDo (Funktion, ja) VALUES (?1, ?2)"), {cd.code, cd.ja ? -1 : 0});
    }
    if (cd.kalibriertBis) {
        db->execute(QStringLiteral(
            "CREATE TABLE Normalkalibrierdaten_neu (SerienNr TEXT, Normal TEXT, kalibriertVon TEXT, kalibriertBis TEXT,"
            " KalScheinNr TEXT, Offset REAL, Gain_R REAL, Gain_L REAL, VK1_R REAL, VK1_L REAL, HebelarmNr TEXT,"
            " GrenzwStreubreite REAL, AnzahlStreu INTEGER)"));
        // An invalid date is stored as NULL in both date columns.
        const QVariant bisText = cd.kalibriertBis->isValid()
            ? QVariant(cd.kalibriertBis->toString(QStringLiteral("yyyy-MM-dd")))
            : QVariant();
        for (int i = 0; i < cd.kalibrierZeilen; ++i)
            db->execute(QStringLiteral("INSERT INTO Normalkalibrierdaten_neu VALUES (?1, 'Normal neu', ?2, ?3, 'KS-neu',"
                                       " 0.125, 1.25, 1.5, 1.001, 0.999, 'HA-9', 0.05, 10)"),
                        {cd.seriennummer, cd.kalibriertBis->isValid()
                                              ? QVariant(cd.kalibriertBis->addYears(-1).toString(QStringLiteral("yyyy-MM-dd")))
                                              : QVariant(),
                         bisText});
        // The lever arm was calibrated when the standard was (a calibration
        // without a date: on a day of its own).
        const QDate hebelarmDatum = cd.kalibriertBis->isValid() ? cd.kalibriertBis->addYears(-1) : QDate(2025, 1, 10);
        // Lever-arm rows are added only when the migrated schema has that table.
        if (db->hasTable(QStringLiteral("Hebelarmkalibrierung")))
            for (int i = 0; i < cd.hebelarmZeilen; ++i)
                db->execute(QStringLiteral("INSERT INTO Hebelarmkalibrierung (Prüfer, Prdatum, Erdschwere, Rechts, Links,"
                                           " Streu_R, Streu_L, NK_ID) VALUES ('CD', ?1, 9.81, 50.0, 50.0, 0.01, 0.01, 1)"),
                            {hebelarmDatum.toString(QStringLiteral("yyyy-MM-dd 10:00:00"))});
    }
    // Each band table present gets rows 1 to bänder with Bis = 100·i and MU = 0.5 + i/10, e.g. i =
    // 2 gives Bis 200 and MU 0.7.
    for (const char* tabelle : {"MU_Leistung", "MU_Drehzahl"})
        if (db->hasTable(QString::fromUtf8(tabelle)))
            for (int i = 1; i <= cd.bänder; ++i)
                db->execute(QStringLiteral("INSERT INTO %1 (ID, Bis, MU) VALUES (?1, ?2, ?3)").arg(QString::fromUtf8(tabelle)),
                            {i, 100.0 * i, 0.5 + i / 10.0});
    t.commit();
    db->Close();
}
