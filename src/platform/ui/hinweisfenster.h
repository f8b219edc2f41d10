#pragma once
// A two-line notice that closes itself after two seconds: no control box,
// centred on the screen, takes no input. The notice windows derive from it.
#include "platform/ui/window.h"

class QLabel;
class QTimer;

class Hinweisfenster : public Fenster {
public:
    // The design texts of the two lines; the caption is "Meldung".
    Hinweisfenster(const char* name, const QString& zeile1, const QString& zeile2);

    QLabel* laTitel;   // the caption, drawn by the window itself
    QLabel* laMeldung1;
    QLabel* laMeldung2;
    QTimer* Timer1;

    // Starts the two seconds (the timer runs from the load).
    void timerStarten();
    virtual void Timer1_Timer();

protected:
    void showEvent(QShowEvent* e) override;
};
