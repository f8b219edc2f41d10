// The database connection: opening at start-up (with the start's check and
// put-back) and closing.
#include "shell/dbconnection.h"
#include "shell/datenbankstart_intern.h"

#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "shell/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace datenbankstart_intern;

// ---- Opening and closing ------------------------------------------------------------

namespace {

std::unique_ptr<Datenbank> s_datenbank;
bool s_schreibgeschützt = false;

}  // namespace

namespace {

// The start's step on the files and the opening, under the folder's
// lock. A file made by this call and left half-built is removed again, so
// that the next start creates it anew.
std::unique_ptr<Datenbank> öffnen(const QString& pfad)
{
    bool neu = false;
    try {
        // Parts of a backup cut off by a crash are never a backup.
        fnc_TeilSicherungenEntfernen(QDir::currentPath());
        if (!QFileInfo::exists(pfad))
            unterbrochenenTauschBeheben(pfad);
        else
            restdateiBehandeln(pfad);
        neu = !QFileInfo::exists(pfad);
        if (neu)
            startGeprüft();
        else
            prüfeVersion(versionOhneSchreiben(pfad), pfad);
        auto db = Datenbank::open(pfad, neu);
        prüfeVersion(db->userVersion());
        if (!db->schreibbar()) {
            // An older file must be brought up to date, which needs writing.
            if (db->userVersion() < neuesteVersion())
                throw AppError(3051, startText(MeldungShell::StartSchreibgeschuetztAlt, {kDatenbankDatei}));
            s_schreibgeschützt = true;
        }
        fnc_SchemaAnwenden(*db);
        return db;
    } catch (...) {
        if (neu)
            fnc_DatenbankDateiEntfernen(pfad);
        throw;
    }
}

}  // namespace

int fnc_OpenDatabase()
{
    const QString pfad = imArbeitsordner(kDatenbankDatei);
    s_schreibgeschützt = false;
    std::unique_ptr<Datenbank> db;
    try {
        fnc_CloseDatabase();
        // One program at a time checks and renames the folder's files. A start
        // that finds another at it waits, then checks what lies there now.
        OrdnerSperre sperre = fnc_DatenbankOrdnerSperren(QDir::currentPath());
        db = öffnen(pfad);
    } catch (const std::exception& ex) {
        // The lock has ended: no box keeps another start waiting.
        hinweiseZeigen();
        const auto* app = dynamic_cast<const AppError*>(&ex);
        const int32_t nr = app ? app->nummer() : fehler::kDatenbankFehler;
        const QString text = app ? startBeschreibung(*app) : QString::fromLocal8Bit(ex.what());
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 1002-"), QStringLiteral("Fehler"),
                                     QStringLiteral("Error 1002-"), QStringLiteral("Error"), true},
                          nr, text);
        return 1;
    }
    hinweiseZeigen();
    s_datenbank = std::move(db);
    gDatenbank = s_datenbank.get();
    return 0;
}

bool fnc_DatenbankSchreibgeschützt() { return s_schreibgeschützt; }

void fnc_MeldungSchreibgeschützt()
{
    if (!s_schreibgeschützt)
        return;
    fnc_Meldung(MeldungShell::DatenbankSchreibgeschützt, kDatenbankDatei);
}

void fnc_CloseDatabase()
{
    gDatenbank = nullptr;
    if (s_datenbank) {
        s_datenbank->Close();
        s_datenbank.reset();
    }
}

