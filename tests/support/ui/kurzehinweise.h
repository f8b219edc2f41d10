#pragma once
// The program's notices (Hinweisfenster: the step notice and its like) hold
// the next step back for their two seconds. A window test whose program
// time-outs run at their own length (RigBühne::volleFristen) keeps the
// notices at its own scale while a KurzeHinweise lives: a notice's time
// starts anew, scaled by the test's factor, as the notice shows. Nothing
// waits on a notice's length; it only adds to the test's time.
#include <QObject>

class KurzeHinweise : public QObject {
public:
    explicit KurzeHinweise(double zeitFaktor);
    ~KurzeHinweise() override;
    KurzeHinweise(const KurzeHinweise&) = delete;
    KurzeHinweise& operator=(const KurzeHinweise&) = delete;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    double m_faktor;
};
