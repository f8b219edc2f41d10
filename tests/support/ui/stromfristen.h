#pragma once
// For the measuring-window tests of what comes when the rig's values stop or
// grow old (the 18 s watch, the values' deadline): the step's set-up (the
// motor command and its echo, the good path) runs with the rig's time-outs at
// their own length, so that a busy machine never makes it time out; from the
// stream's start on, the program's time runs at the test's scale again, so
// that the watch and the deadline come at the test's pace. The stream starts
// when the window marks its values as old for it, right before its receive
// loop starts the watch. That happens once: b.volleFristen() brings the full
// lengths back for good (before a store or Beenden whose commands the test
// expects to go through).
#include <QObject>

class RigBühne;
class frmMessen;
class QLineEdit;

class FristenAbStrom : public QObject {
public:
    FristenAbStrom(RigBühne& b, frmMessen& m, double zeitFaktor);
    // The stream has started: the test's scale runs.
    bool skaliert() const { return m_skaliert; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* m_box;
    double m_faktor;
    bool m_skaliert = false;
};
