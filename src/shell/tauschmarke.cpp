// The swap's mark on its checked new file.
#include "shell/datenbankstart_intern.h"

#include "maintenance/aktualisierung.h"
#include "platform/database.h"

#include <QCryptographicHash>
#include <QDir>

#include <cstring>

namespace {

// The swap marks its checked new file with the header of the live file it
// replaces (in the new file's application id). A start after a cut between
// the swap's two renames takes the new file only when it carries the mark of
// ToDelete.mdb: any other file of that name (the schema-only file of a killed
// update, a file of an earlier swap) never replaces the former live file.
qint32 tauschMarke(const QString& livePfad)
{
    const QByteArray kopf = fnc_DatenbankStand(livePfad);
    if (kopf.size() < 100)
        return 0;
    const QByteArray h = QCryptographicHash::hash(kopf, QCryptographicHash::Sha256);
    qint32 m = 0;
    std::memcpy(&m, h.constData(), sizeof m);
    return m == 0 ? 1 : m;
}

}  // namespace

namespace datenbankstart_intern {

void fürTauschMarkieren(const QString& neuPfad, const QString& livePfad)
{
    const qint32 m = tauschMarke(livePfad);
    if (m == 0)
        throw AppError(fehler::kPfadFehler,
                       startText(MeldungShell::StartNichtLesbar, {QDir::toNativeSeparators(livePfad)}));
    auto db = Datenbank::open(neuPfad, false);
    db->execute(QStringLiteral("PRAGMA application_id = %1").arg(m));
    db->Close();
}

bool fürTauschMarkiert(const QString& neuPfad, const QString& altPfad)
{
    const qint32 m = tauschMarke(altPfad);
    if (m == 0)
        return false;
    try {
        return Datenbank::openReadOnly(neuPfad)->scalar(QStringLiteral("PRAGMA application_id")).toInt() == m;
    } catch (const AppError&) {
        return false;
    }
}

}  // namespace datenbankstart_intern
