// The leftovers of an update beside the live file, the check at the swap
// whether the live file changed after the update read it, and the lock of
// the working folder over its database files.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "kernel/state.h"
#include "platform/waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

using namespace aktualisierung_intern;

bool fnc_NeueDateiEntfernen(const QString& ordner) { return entfernen(imOrdner(ordner, kUpdateLeerDatei)); }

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

}  // namespace

OrdnerSperre fnc_DatenbankOrdnerSperren(const QString& ordner)
{
    const QString name = QDir::toNativeSeparators(ordner);
    QElapsedTimer uhr;
    uhr.start();
    bool gewartet = false;
    OrdnerSperre sperre(ordner, skaliert(kOrdnerWartenMs), [&] {
        gewartet = true;
        qWarning("tamrix408: %s: another instance of the program is working on the database files; waiting",
                 qUtf8Printable(name));
    });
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
