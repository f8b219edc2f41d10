#pragma once
// A stand-in for the desktop's xdg-open: a shell script in a folder of its
// own put first on the search path (PATH) for as long as the object lives,
// or a search path with no xdg-open at all. The program's opener
// (fnc_DesktopÖffnen) runs it as it runs the real one.
#include "platform/errors.h"
#include <QByteArray>
#include <QString>
#include <optional>

class XdgAttrappe {
public:
    // `skript`: the lines of the script after "#!/bin/sh" ($1 the file);
    // empty: no xdg-open on the search path (that folder is all of it).
    XdgAttrappe(const QString& ordner, const QString& skript);
    // The search path as it was.
    ~XdgAttrappe();
    XdgAttrappe(const XdgAttrappe&) = delete;
    XdgAttrappe& operator=(const XdgAttrappe&) = delete;
    bool ok() const { return m_ok; }

    // The English line xdg-open writes to stderr before it ends with `code`
    // (1 to 4, öffnerCode::), "%1" the file; empty for another code.
    static QString worte(int code);
    // A script that writes that line and ends with that code.
    static QString skriptMitCode(int code);

    // The program's opener is the desktop's own (fnc_DesktopÖffnen), with a
    // wait that ends when xdg-open reports and not before, however late a
    // loaded machine runs it (instead of the program's two seconds). Tests
    // that go through the windows; setzeTabellenÖffner(nullptr) ends it.
    static void desktopÖffnerEinsetzen();

private:
    QByteArray m_alterPfad;
    bool m_ok = false;
};
