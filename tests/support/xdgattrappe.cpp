/*
 * Stands in for the desktop's xdg-open by changing PATH for the object's lifetime. The constructor
 * writes the script into its own folder and puts that folder ahead of the saved PATH. With an
 * empty script, PATH becomes that folder alone. The destructor puts the saved PATH back. m_ok
 * turns true only when every step succeeded, and any failed step leaves PATH as it was. worte and
 * skriptMitCode turn an exit code into xdg-open's stderr line and a script that prints it.
 */
#include "support/xdgattrappe.h"
#include "platform/spreadsheet.h"
#include <QDir>
#include <QFile>

XdgAttrappe::XdgAttrappe(const QString& ordner, const QString& skript) : m_alterPfad(qgetenv("PATH"))
{
    if (!QDir().mkpath(ordner))
        return;
    if (!skript.isEmpty()) {
        QFile f(QDir(ordner).filePath(QStringLiteral("xdg-open")));
        if (!f.open(QIODevice::WriteOnly) || f.write(("#!/bin/sh\n" + skript + "\n").toUtf8()) < 0)
            return;
        f.close();
        // The shell runs the script only if its owner may execute it.
        if (!f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
    }
    const QByteArray bin = QFile::encodeName(ordner);
    // An empty script leaves PATH with no xdg-open at all; otherwise the folder comes first, so
    // its script shadows the real one.
    qputenv("PATH", skript.isEmpty() ? bin : bin + ':' + m_alterPfad);
    m_ok = true;
}

XdgAttrappe::~XdgAttrappe()
{
    qputenv("PATH", m_alterPfad);
}

QString XdgAttrappe::worte(int code)
{
    switch (code) {
    case öffnerCode::kAufruf: return QStringLiteral("xdg-open: unexpected argument '%1'");
    case öffnerCode::kDateiFehlt: return QStringLiteral("xdg-open: file '%1' does not exist");
    case öffnerCode::kKeinProgramm: return QStringLiteral("xdg-open: no method available for opening '%1'");
    case öffnerCode::kFehlgeschlagen:
        return QStringLiteral("gio: file://%1: Failed to find default application for content type");
    default: return QString();
    }
}

QString XdgAttrappe::skriptMitCode(int code)
{
    // "$1" takes the place of the file, so the shell prints the path it was given; an unknown code
    // yields only "exit N".
    const QString zeile = worte(code).arg(QStringLiteral("$1"));
    return (zeile.isEmpty() ? QString() : QStringLiteral("echo \"%1\" >&2; ").arg(zeile))
        + QStringLiteral("exit %1").arg(code);
}

void XdgAttrappe::desktopÖffnerEinsetzen()
{
    // Well within a test row's limit: a stand-in that never reports fails
    // the row by its box, not by the watchdog.
    setzeTabellenÖffner([](const QString& pfad) { return fnc_DesktopÖffnen(pfad, 30000); });
}
