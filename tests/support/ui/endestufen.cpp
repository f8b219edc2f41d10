/*
 * Helpers for the tests of the program's end. They cover a process-wide list filled by a message
 * handler that also forwards to the previous handler, and a routine that clears the run flags and
 * closes the active modal widget. They also include a step function that a test's polling loop
 * calls again and again, advancing phase from 0 to 2.
 */
#include "support/ui/endestufen.h"
#include "kernel/state.h"
#include "measurement/dynmessung.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMessen.h"
#include "measurement/frmSetScale.h"
#include "platform/ui/window.h"
#include "platform/waits.h"
#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace endestufen {

namespace {
QtMessageHandler g_alterHandler = nullptr;
void mitschreiben(QtMsgType typ, const QMessageLogContext& ctx, const QString& text)
{
    protokoll() << text;
    if (g_alterHandler)
        g_alterHandler(typ, ctx, text);
}
}  // namespace

QStringList& protokoll()
{
    static QStringList p;
    return p;
}

void protokollMitschreiben() { g_alterHandler = qInstallMessageHandler(mitschreiben); }

void wasLäuftBeenden()
{
    gAppAktiv = kFalsch;
    gMessZustand = kMessZustandBeenden;
    if (QWidget* w = QApplication::activeModalWidget())
        w->close();
}

bool diagrammRunde(frmMessen& m, const QString& zustand, bool empfängt, int& phase,
                   const std::function<void()>& beginnen)
{
    // Each call takes at most one step. When the current phase's condition does not hold yet, it
    // returns false and is tried again on the next round.
    if (phase == 0 && empfängt && m.pbDynMess->isEnabled()) {
        phase = 1;
        m.pbDynMess->click();   // the dynamic measurement runs inside the click
    } else if (phase == 1 && istGeladen<frmGraphLite>() && gDynMesswerte[0][0] > 0) {
        phase = 2;
        if (zustand == QStringLiteral("diagramm")) {
            beginnen();
            return true;
        }
        form<frmGraphLite>().chart_Aktiviert(1);   // waits for the scale dialog
    } else if (phase == 2 && istGeladen<frmSetScale>() && form<frmSetScale>().isVisible()) {
        beginnen();
        return true;
    }
    return false;
}

}  // namespace endestufen
