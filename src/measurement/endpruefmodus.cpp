/*
 * Picks the SQL that reads a recipe's steps, depending on whether a final inspection runs, and
 * builds the final-inspection window's caption.
 */
#include "endpruefmodus.h"

QString fnc_RezeptQuelle(bool endprüfung)
{
    if (endprüfung)
        return QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung, Prüfart, SSCode, MessSchritte "
                              "FROM EP_Rezepte WHERE RezeptID = ?1 ORDER BY CAST(Prüfschritt AS INTEGER)");
    return QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung, Prüfart FROM Rezepte WHERE RezeptID = ?1"
                          " ORDER BY CAST(Prüfschritt AS INTEGER)");
}

QString fnc_EPFensterTitel(int sprache, const QString& seriennummer)
{
    return (sprache == 1 ? QStringLiteral("ENDPRÜFUNG '") : QStringLiteral("FINALTEST '")) + seriennummer
           + QLatin1Char('\'');
}
