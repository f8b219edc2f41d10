// The leftovers of an update beside the live file, the check at the swap
// whether the live file changed after the update read it, and the lock of
// the working folder over its database files.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "kernel/state.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "texts/meldungen_maintenance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>
#include <utility>

using namespace aktualisierung_intern;

bool fnc_NeueDateiEntfernen(const QString& ordner)
{
    try {
        const OrdnerSperre sperre = fnc_DatenbankOrdnerSperren(ordner);
        return fnc_DatenbankDateiEntfernen(imOrdner(ordner, kUpdateLeerDatei));
    } catch (const AppError& e) {
        qWarning("tamrix408: %s: %s", qUtf8Printable(kUpdateLeerDatei), qUtf8Printable(e.beschreibung()));
        return false;
    }
}

QStringList fnc_UpdateRestdateien(const QString& ordner)
{
    QStringList r;
    const QString pfad = imOrdner(ordner, kUpdateLöschDatei);
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        r << kUpdateLöschDatei;
    return r;
}

// ---- The check at the swap -------------------------------------------------------------

QByteArray fnc_DatenbankStand(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(100);
}

bool fnc_LiveSeitUpdateGeändert(const QString& livePfad)
{
    if (gDatenbankUpdateStand.isEmpty())
        return false;
    return fnc_DatenbankStand(livePfad) != gDatenbankUpdateStand;
}

// ---- The lock of the working folder ------------------------------------------------------

namespace {

// How long a step waits for another instance's step on the folder's files:
// the check of a large database or its backup takes its time.
constexpr int kOrdnerWartenMs = 60000;
// A wait longer than a moment is shown.
constexpr int kOrdnerMomentMs = 1000;

}  // namespace

OrdnerSperre fnc_DatenbankOrdnerSperren(const QString& ordner)
{
    const QString name = QDir::toNativeSeparators(ordner);
    const int moment = skaliert(kOrdnerMomentMs);
    QElapsedTimer uhr;
    uhr.start();
    bool gewartet = false;
    // Goes before the lock is returned and before any error's box.
    Wartehinweis hinweis;
    OrdnerSperre sperre(ordner, skaliert(kOrdnerWartenMs), [&](int bisher) {
        if (!std::exchange(gewartet, true))
            qWarning("tamrix408: %s: another instance of the program is working on the database files; waiting",
                     qUtf8Printable(name));
        if (bisher >= moment && !hinweis.gezeigt())
            fnc_Wartehinweis(hinweis, meldungsZeile(MeldungWartung::OrdnerWarten), {name});
        // While the notice shows it paints; no click starts a command under the wait.
        if (hinweis.gezeigt())
            pauseOhneEingaben(OrdnerSperre::kTaktMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(OrdnerSperre::kTaktMs));
    });
    hinweis.schließen();
    if (!sperre.gehalten()) {
        if (sperre.fehlerCode() != 0)
            throw AppError(fehler::kPfadFehler,
                           wText(MeldungWartung::OrdnerNichtSperrbar, {name, systemText(sperre.fehlerCode())}));
        throw AppError(fehler::kDateiInBenutzung, wText(MeldungWartung::OrdnerBesetzt, {name}));
    }
    if (gewartet)
        qWarning("tamrix408: %s: the other instance is done after %lld ms",
                 qUtf8Printable(name), static_cast<long long>(uhr.elapsed()));
    return sperre;
}
