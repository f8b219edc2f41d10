/*
 * Reaches the main window, frmDesktop, only while it is loaded, and finds its widgets and actions
 * by objectName. freigeben uses the window's own DesktopButton_Freigeben when that member exists,
 * which the requires expression checks at compile time. Otherwise it derives the enabled states
 * from the customer, device and recipe boxes.
 */
#include "masterdata/ui/desktoplink.h"
#include "shell/frmDesktop.h"
#include <QAction>
#include <QLineEdit>

namespace {

frmDesktop* desktop() { return istGeladen<frmDesktop>() ? &form<frmDesktop>() : nullptr; }

// The main window's own rule when it offers one; else the same rule applied here.
template <class D>
void freigeben(D& d)
{
    if constexpr (requires { d.DesktopButton_Freigeben(); }) {
        d.DesktopButton_Freigeben();
    } else {
        // Example: with the customer and device boxes filled but the recipe box empty,
        // pbSecControl and pbBlutdruck are enabled, while pbMessen and mnuStartMessen are
        // disabled.
        const bool kunde = !fnc_DesktopText("txtKunde").isEmpty();
        const bool gerät = !fnc_DesktopText("txtGerätID").isEmpty();
        const bool rezept = !fnc_DesktopText("txtRezept").isEmpty();
        fnc_DesktopEnable("mnuGerät", kunde);
        fnc_DesktopEnable("pbGerät", kunde);
        fnc_DesktopEnable("pbSecControl", kunde && gerät);
        fnc_DesktopEnable("pbBlutdruck", kunde && gerät);
        fnc_DesktopEnable("pbMessen", kunde && gerät && rezept);
        fnc_DesktopEnable("mnuStartMessen", kunde && gerät && rezept);
    }
}

}  // namespace

QString fnc_DesktopText(const char* box)
{
    auto* d = desktop();
    auto* t = d ? d->findChild<QLineEdit*>(QString::fromUtf8(box)) : nullptr;
    return t ? t->text() : QString();
}

void fnc_DesktopSetText(const char* box, const QString& text)
{
    auto* d = desktop();
    if (auto* t = d ? d->findChild<QLineEdit*>(QString::fromUtf8(box)) : nullptr)
        t->setText(text);
}

void fnc_DesktopEnable(const char* befehl, bool an)
{
    auto* d = desktop();
    if (!d)
        return;
    const QString name = QString::fromUtf8(befehl);
    // QAction is not a QWidget, so actions need a second search. Every match of the name is
    // switched, including a button and a menu item that share one name.
    for (auto* w : d->findChildren<QWidget*>(name))
        w->setEnabled(an);
    for (auto* a : d->findChildren<QAction*>(name))
        a->setEnabled(an);
}

void fnc_DesktopFensterEnable(bool an)
{
    if (auto* d = desktop())
        d->setEnabled(an);
}

void fnc_DesktopFreigeben()
{
    if (auto* d = desktop())
        freigeben(*d);
}
