#pragma once
// The start window: opens the database, reads the settings row and shows the
// login after 2000 ms, once its Load event has returned. A start whose
// database cannot be opened ends after its message, however long that stays
// open: no login follows it.
#include "platform/ui/window.h"
#include <QTimer>

class QLabel;
class QFrame;

class frmSplash : public Fenster {
public:
    frmSplash();
    void Form_Load() override;
    void tiFormVisible_Timer();

    QTimer* tiFormVisible;
    QFrame* fraSplash;
    QLabel* lbFirmenname;
    QLabel* lblProductName;
    QLabel* lblTagline;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QLabel* imgLogo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The Load event runs; a box it shows runs its own event loop.
    bool m_imLaden = false;
    // The login's time came while the Load event ran.
    bool m_loginFällig = false;
};
