// The file swap at the program's end: the update's checked new file takes
// the place of the live file.
#include "shell/datenbankstart_intern.h"
#include "shell/dbconnection.h"

#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "platform/dateibenutzer.h"
#include "platform/messages.h"
#include "texts/meldungen_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace datenbankstart_intern;

namespace {

void meldungFehler75()
{
    gFehlerNr = fehler::kPfadFehler;
    fnc_Meldung(MeldungShell::UpdateFehler75);
}

}  // namespace

// ---- Closing and file swap ----------------------------------------------------------

bool fnc_DatenbankTausch()
{
    // The folder's lock, from before the question whether another program
    // holds the live file to the last rename: a start of another instance
    // waits and then opens the new file, never the one being swapped away.
    // Released before every box.
    OrdnerSperre sperre;
    try {
        fnc_CloseDatabase();
        if (gDatenbankUpdate != kWahr)
            return true;

        const QString live = imArbeitsordner(kDatenbankDatei);
        const QString leer = imArbeitsordner(kDatenbankLeerDatei);
        const QString neu = imArbeitsordner(kDatenbankNeuDatei);
        const QString alt = imArbeitsordner(kDatenbankLöschDatei);
        const bool neuDa = QFileInfo(neu).isFile();

        for (bool gewarnt = false;;) {
            sperre = fnc_DatenbankOrdnerSperren(QDir::currentPath());
            // The update read the live file at one moment; what was stored
            // after it is not in the new file. Then the live file stays in use.
            if (fnc_LiveSeitUpdateGeändert(live)) {
                gDatenbankUpdate = kFalsch;
                gDatenbankUpdateStand.clear();
                fnc_DatenbankDateiEntfernen(leer);
                sperre.freigeben();
                fnc_Meldung(MeldungWartung::UpdateLiveGeändert);
                return true;
            }
            if (!QFileInfo(live).isFile() && !QFileInfo(live).isSymLink())
                throw AppError(fehler::kDateiNichtGefunden,
                               startText(MeldungShell::StartDateiFehlt, {QDir::toNativeSeparators(live)}));
            if (!fnc_FileInUse(live))
                break;
            // On this system a file in use can still be renamed; the other
            // program would then write into the old file. So it is asked
            // once, and then the swap stops instead.
            if (gewarnt)
                throw AppError(fehler::kPfadFehler,
                               startText(MeldungShell::TauschDateiBenutzt, {QDir::toNativeSeparators(live)}));
            sperre.freigeben();
            fnc_Meldung(MeldungShell::UpdateDateiOffen);
            gewarnt = true;
        }
        ohneNebendateien(live);
        ohneNebendateien(leer);
        if (QFileInfo::exists(alt) || QFileInfo(alt).isSymLink()) {
            // A leftover of an earlier swap: named, so that it can be dealt with.
            sperre.freigeben();
            gFehlerNr = fehler::kPfadFehler;
            gFehlerText = startText(MeldungShell::TauschRestdateiDa, {QDir::toNativeSeparators(alt)});
            fnc_Meldung(MeldungShell::UpdateFehler75Restdatei, kDatenbankLöschDatei,
                        QDir::toNativeSeparators(QDir::currentPath()));
            return false;
        }

        // Only a checked new file goes live; it carries the mark of the file
        // it replaces, so that a start after a cut between the renames knows
        // it (unterbrochenenTauschBeheben).
        prüfeNeueDatenbank(leer);
        fürTauschMarkieren(leer, live);
        ohneNebendateien(leer);
        tauschGefragt();
        umbenennen(live, alt);
        try {
            umbenennen(leer, live);
        } catch (const AppError&) {
            try {
                umbenennen(alt, live);
            } catch (const AppError&) {
            }
            throw;
        }
        löschen(alt);
        if (neuDa)
            löschen(neu);
        return true;
    } catch (const AppError& e) {
        sperre.freigeben();
        if (e.nummer() == fehler::kPfadFehler) {
            gFehlerText = startBeschreibung(e);
            meldungFehler75();
        } else {
            fnc_Fehlermeldung(QStringLiteral("6005"), e.nummer(), startBeschreibung(e));
        }
        return false;
    } catch (const std::exception& e) {
        sperre.freigeben();
        fnc_Fehlermeldung(QStringLiteral("6005"), fehler::kDatenbankFehler, QString::fromLocal8Bit(e.what()));
        return false;
    }
}
