#pragma once
// Rows for the recipe tests: tolerances, recipes with steps, and the steps of
// a recipe read back as "nr:speed:power:kind" texts.
#include "platform/database.h"
#include "platform/numbers.h"
#include "kernel/state.h"
#include "recipes/rezepte.h"
#include <QLocale>
#include <QStringList>

// The user's number format of the recipe fields.
inline void setzeRegion(const QLocale& l) { fnc_SetRegionalLocale(l); }
inline QLocale deutsch() { return QLocale(QLocale::German, QLocale::Germany); }
inline QLocale englisch() { return QLocale(QLocale::English, QLocale::UnitedStates); }

inline int32_t toleranz(const QString& name, const QString& verfahren = QStringLiteral("Drehzahl"))
{
    gDatenbank->execute(QStringLiteral("INSERT INTO Toleranzen (Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse,"
                                       " Messverfahren) VALUES (?1, 5, 3, 2, 'Medizinische Geräte', ?2)"),
                        {name, verfahren});
    return int32_t(gDatenbank->lastInsertId());
}

// A recipe with steps given as (speed, power, kind) triples, numbered from 1.
inline int32_t rezept(const QString& name, int32_t tol, const std::vector<std::array<double, 3>>& schritte = {})
{
    const int32_t id = fnc_RezeptKopfEinfügen(*gDatenbank, name, tol);
    int nr = 0;
    for (const auto& s : schritte)
        gDatenbank->execute(QStringLiteral("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart)"
                                           " VALUES (?1, ?2, ?3, ?4, ?5)"),
                            {id, ++nr, s[0], s[1], QString::number(int(s[2]))});
    return id;
}

// The steps of a recipe in a table, in step order: "1:60:100:1".
inline QStringList schritteVon(const QString& tabelle, int32_t id)
{
    QStringList l;
    const auto rs = gDatenbank->openSnapshot(
        QStringLiteral("SELECT Prüfschritt, Drehzahl, Leistung, Prüfart FROM \"%1\" WHERE RezeptID = ?1"
                       " ORDER BY Prüfschritt").arg(tabelle), {id});
    for (const auto& z : rs.rows())
        l << QStringLiteral("%1:%2:%3:%4").arg(z[0].toString(), z[1].toString(), z[2].toString(), z[3].toString());
    return l;
}

inline int anzahl(const QString& sql, const Params& p = {}) { return gDatenbank->scalar(sql, p).toInt(); }
