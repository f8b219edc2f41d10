// The start's check of a database file: a sound database of the program's
// schema, of a version the program knows.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "shell/schema.h"

#include <QFileInfo>

#include <vector>

namespace datenbankstart_intern {

void prüfeInhalt(const QString& pfad, bool nurLesen)
{
    const QString name = QFileInfo(pfad).fileName();
    auto db = nurLesen ? Datenbank::openReadOnly(pfad) : Datenbank::open(pfad, false);
    const QString ok = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (ok != QLatin1String("ok"))
        throw AppError(3343, QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(name, ok));
    if (!db->hasTable(QStringLiteral("System")))
        throw AppError(fehler::kTabelleNichtGefunden,
                       QStringLiteral("Die Datenbank %1 enthält keine Tabelle 'System'.").arg(name));
    // Only what the program's own schema steps create (up to the file's
    // version) may go live: no trigger, view, index or table from elsewhere.
    std::vector<SchemaSchritt> bis;
    for (const SchemaSchritt& s : schemaSchritte())
        if (s.version <= db->userVersion())
            bis.push_back(s);
    const QStringList fremd = bis.empty() ? QStringList{QStringLiteral("user_version 0")}
                                          : fnc_SchemaAbweichungen(*db, bis);
    if (!fremd.isEmpty())
        throw AppError(3343, QStringLiteral("Die Datenbank %1 hat nicht das Schema dieses Programms: %2")
                                 .arg(name, fremd.join(QStringLiteral(", "))));
    db->Close();
}

bool inhaltsFehler(const AppError& e) { return e.nummer() == 3343 || e.nummer() == fehler::kTabelleNichtGefunden; }

void prüfeNeueDatenbank(const QString& pfad)
{
    prüfeInhalt(pfad);
    ohneNebendateien(pfad);
}

int neuesteVersion() { return schemaSchritte().back().version; }

void prüfeVersion(int version)
{
    const int neueste = neuesteVersion();
    if (version <= neueste)
        return;
    throw AppError(3343, startText(MeldungShell::StartNeuereVersion,
                                   {kDatenbankDatei, QString::number(version), QString::number(neueste)}));
}

int versionOhneSchreiben(const QString& pfad)
{
    try {
        return Datenbank::openReadOnly(pfad)->userVersion();
    } catch (const AppError&) {
        return -1;
    }
}

QString mangelAlsLiveDatei(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return startText(MeldungShell::StartKeineDatei);
    try {
        prüfeNeueDatenbank(pfad);
        auto db = Datenbank::open(pfad, false);
        prüfeVersion(db->userVersion());
        return {};
    } catch (const AppError& e) {
        return e.beschreibung();
    }
}

bool taugtAlsLiveDatei(const QString& pfad) { return mangelAlsLiveDatei(pfad).isEmpty(); }

}  // namespace datenbankstart_intern
