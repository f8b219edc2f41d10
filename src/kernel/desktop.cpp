#include "kernel/desktop.h"

namespace {

// Stands in while no main window is loaded: nothing to show, nothing to enable.
class OhneDesktop : public DesktopZugriff {
public:
    QString text(DesktopFeld) const override { return QString(); }
    void setText(DesktopFeld, const QString&) override {}
    void befehlFreigeben(DesktopBefehl, bool) override {}
    void fensterFreigeben(bool) override {}
    void befehleNachAuswahl() override {}
    void setAnzeige(DesktopAnzeige, const QString&) override {}
    QString anzeige(DesktopAnzeige) const override { return QString(); }
    void fokusAuf(DesktopBefehl) override {}
    void einlaufTimerStarten(int) override {}
    void einlaufTimerStoppen() override {}
};

DesktopZugriff*& installiert()
{
    static DesktopZugriff* d = nullptr;
    return d;
}

}  // namespace

DesktopZugriff& fnc_Desktop()
{
    static OhneDesktop ohne;
    DesktopZugriff* d = installiert();
    return d ? *d : ohne;
}

bool fnc_DesktopInstalliert() { return installiert() != nullptr; }

void fnc_DesktopInstallieren(DesktopZugriff* desktop) { installiert() = desktop; }

void fnc_DesktopEntfernen(DesktopZugriff* desktop)
{
    // A window that removes itself after a newer one has installed leaves the newer one in place.
    if (installiert() == desktop)
        installiert() = nullptr;
}
