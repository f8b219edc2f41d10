// Deleting a customer or a device with everything recorded for it. Each runs
// as one transaction: on any failure the database is left as it was.
#include "masterdata/stammdaten.h"

namespace {

// The carriage return put before each follow-up sentence, so the question appears on its own line.
const QChar CR(13);

// The rows that hang on the protocols selected by `auswahl` (a subquery of
// ProtokollID values of `protokoll`), child tables first, then the protocols.
void protokolleLöschen(Datenbank& db, const QString& protokoll, const QString& messwerte, const QString& sec,
                       const QString& blut, const QString& bedingung, const QVariant& wert)
{
    // The subquery selects the protocols by the condition column and is built once, then embedded
    // in every delete. ?1 is bound to wert each time. The protocol rows go last because the child
    // deletes find their rows through them; deleting the protocols first would leave the child
    // rows unreachable.
    const QString auswahl = QStringLiteral("SELECT ProtokollID FROM %1 WHERE %2 = ?1").arg(protokoll, bedingung);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID IN (%2)").arg(sec, auswahl), {wert});
    db.execute(QStringLiteral("DELETE FROM %1 WHERE ProtokollID IN (%2)").arg(blut, auswahl), {wert});
    // The measurement tables name the column Protokollid, matching their definition.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE Protokollid IN (%2)").arg(messwerte, auswahl), {wert});
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(protokoll, bedingung), {wert});
}

// The working tables are cleared before the permanent ones. Both twins carry the same KundenID and
// GerätID columns, so one condition serves both.
void alleProtokolleLöschen(Datenbank& db, const QString& bedingung, const QVariant& wert)
{
    protokolleLöschen(db, QStringLiteral("Protokoll_temp"), QStringLiteral("Messwerte_temp"),
                      QStringLiteral("SecControl_temp"), QStringLiteral("Blutdruck_temp"), bedingung, wert);
    protokolleLöschen(db, QStringLiteral("Protokoll"), QStringLiteral("Messwerte"), QStringLiteral("SecControl"),
                      QStringLiteral("Blutdruck"), bedingung, wert);
}

}  // namespace

// Both counts reuse ?1. For example, 2 working protocols plus 3 permanent ones gives 5. Devices
// are counted through the join with Kunden, so only devices whose customer row exists are counted.
KundenZahlen fnc_ZähleKundenDaten(Datenbank& db, int32_t kundenID)
{
    KundenZahlen z;
    z.protokolle = db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM Protokoll_temp WHERE KundenID = ?1)"
                                            " + (SELECT count(*) FROM Protokoll WHERE KundenID = ?1)"),
                             {kundenID})
                       .toInt();
    z.geräte = db.scalar(QStringLiteral("SELECT count(*) FROM Kunden INNER JOIN Ergometer"
                                        " ON Kunden.KundenID = Ergometer.KundenID WHERE Kunden.KundenID = ?1"),
                         {kundenID})
                   .toInt();
    return z;
}

// The text is chosen from the two counts: nothing recorded, protocols only, devices only, exactly
// one protocol, or several. For example, P=3 and D=1 in German gives "Zu dem Kunden 'N' existiert
// ein Gerät und " followed by the formatted 3 and " Protokolle.", then the question on a new line.
QString fnc_KundenLöschFrage(int sprache, const QString& N, const KundenZahlen& z)
{
    const int P = z.protokolle, D = z.geräte;
    const QString p = fnc_ZahlMitVorzeichen(P);
    const QString d = QString::number(D);
    if (sprache == 1) {
        const QString sollen = CR + QStringLiteral("Sollen diese Daten jetzt gelöscht werden?");
        const QString wollen = CR + QStringLiteral("Wollen Sie alle zu diesem Kunden gehörenden Daten jetzt löschen?");
        if (P == 0 && D == 0)
            return QStringLiteral("Wollen Sie die Daten zu dem Kunden '") + N + QStringLiteral("' jetzt löschen?");
        if (D == 0)   // protocols without a device: the counts are shown all the same
            return P == 1 ? QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existiert ein Protokoll.") + sollen
                          : QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existieren ") + p +
                                QStringLiteral(" Protokolle.") + sollen;
        // With exactly one device and no protocols, the German and English sentences do not name
        // the customer.
        if (P == 0)
            return D == 1 ? QStringLiteral("Zu diesem Kunden existiert ein Gerät.") + wollen
                          : QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existieren ") + d +
                                QStringLiteral(" Geräte.") + wollen;
        if (P == 1)
            return D == 1 ? QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existiert ein Gerät und ein Protokoll.") + sollen
                          : QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existiert ") + d +
                                QStringLiteral(" Geräte und ein Protokoll.") + sollen;
        return D == 1 ? QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existiert ein Gerät und ") + p +
                            QStringLiteral(" Protokolle.") + sollen
                      : QStringLiteral("Zu dem Kunden '") + N + QStringLiteral("' existieren ") + d +
                            QStringLiteral(" Geräte und ") + p + QStringLiteral(" Protokolle.") + sollen;
    }
    if (sprache == 2) {
        const QString shall = CR + QStringLiteral("Shall data of the customer be deleted now?");
        if (P == 0 && D == 0)
            return QStringLiteral("Do you want to delete the data of '") + N + QStringLiteral("' now?");
        if (D == 0)
            return P == 1 ? QStringLiteral("For the customer '") + N + QStringLiteral("' there is a protocol.") + shall
                          : QStringLiteral("For the customer '") + N + QStringLiteral("' there are ") + p +
                                QStringLiteral(" protocols.") + shall;
        if (P == 0)
            return D == 1 ? QStringLiteral("For this customer there is a unit existent.") + shall
                          : QStringLiteral("For the customer '") + N + QStringLiteral("' there are ") + d +
                                QStringLiteral(" units existent.") + shall;
        if (P == 1)
            return D == 1 ? QStringLiteral("For the customer '") + N + QStringLiteral("' there is a unit and a protocol.") + shall
                          : QStringLiteral("For the customer '") + N + QStringLiteral("' there are ") + d +
                                QStringLiteral(" units and a protocol.") + shall;
        // In English, the case of several protocols and one device lists the protocols before the
        // unit.
        return D == 1 ? QStringLiteral("For the customer '") + N + QStringLiteral("' there are ") + p +
                            QStringLiteral(" protocols and a unit.") + shall
                      : QStringLiteral("For the customer '") + N + QStringLiteral("' there are ") + d +
                            QStringLiteral(" units and ") + p + QStringLiteral(" protocols.") + shall;
    }
    // Any language other than 1 or 2 gets an empty question.
    return QString();
}

// The protocols are deleted first, selected by their own KundenID, then the customer's devices,
// then the customer row. Without the commit, none of these deletes is kept.
void fnc_KundeLöschenMitProtokollen(Datenbank& db, int32_t kundenID)
{
    Transaktion t(db);
    alleProtokolleLöschen(db, QStringLiteral("KundenID"), kundenID);
    db.execute(QStringLiteral("DELETE FROM Ergometer WHERE KundenID = ?1"), {kundenID});
    db.execute(QStringLiteral("DELETE FROM Kunden WHERE KundenID = ?1"), {kundenID});
    t.commit();
}

int fnc_ZähleGerätProtokolle(Datenbank& db, int32_t gerätID)
{
    // The sum covers the working and the permanent protocol table, so archived protocols count as
    // well.
    return db.scalar(QStringLiteral("SELECT (SELECT count(DISTINCT ProtokollID) FROM Protokoll_temp WHERE GerätID = ?1)"
                                    " + (SELECT count(DISTINCT ProtokollID) FROM Protokoll WHERE GerätID = ?1)"),
                     {gerätID})
        .toInt();
}

QString fnc_GerätLöschFrage(int sprache, const QString& T, int P)
{
    if (sprache == 1) {
        const QString sollen = CR + QStringLiteral("Sollen diese Daten jetzt gelöscht werden?");
        if (P == 0)
            return QStringLiteral("Sollen die Daten zu dem Gerät '") + T + QStringLiteral("' jetzt gelöscht werden?");
        if (P == 1)
            return QStringLiteral("Zu dem Gerät '") + T + QStringLiteral("' existiert ein Protokoll.") + sollen;
        return QStringLiteral("Zu dem Gerät '") + T + QStringLiteral("' existieren ") + fnc_ZahlMitVorzeichen(P) +
               QStringLiteral(" Protokolle.") + sollen;
    }
    if (sprache == 2) {
        if (P == 0)
            return QStringLiteral("Shall data of the unit '") + T + QStringLiteral("' be deleted now?");
        if (P == 1)
            return QStringLiteral("For the unit '") + T + QStringLiteral("' there is one protocol existent.") + CR +
                   QStringLiteral("Shall it be deleted now?");
        return QStringLiteral("For the unit '") + T + QStringLiteral("' there are ") + fnc_ZahlMitVorzeichen(P) +
               QStringLiteral(" protocols existent.") + CR + QStringLiteral("Shall they be deleted now?");
    }
    // Any language other than 1 or 2 gets an empty question.
    return QString();
}

// Only the device's protocols and its Ergometer row are removed. The customer row stays.
void fnc_GerätLöschenMitProtokollen(Datenbank& db, int32_t gerätID)
{
    Transaktion t(db);
    alleProtokolleLöschen(db, QStringLiteral("GerätID"), gerätID);
    // The commit comes after the device row is deleted, so the protocols and the device disappear
    // together or not at all.
    db.execute(QStringLiteral("DELETE FROM Ergometer WHERE GerätID = ?1"), {gerätID});
    t.commit();
}
