// The leftovers of an update beside the live file, and the check at the
// swap whether the live file changed after the update read it.
#include "maintenance/aktualisierung.h"
#include "maintenance/aktualisierung_intern.h"
#include "kernel/state.h"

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
