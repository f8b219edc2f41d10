#pragma once
// The start window: opens the database, reads the settings row and shows the
// login after 2000 ms.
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
};
