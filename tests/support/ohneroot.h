#pragma once
// File permissions do not stop root. A test of a read-only file or folder
// therefore runs its row again in a child process as the unprivileged user
// "nobody" when the tests run as root; the child makes its own working folder.
#include <QString>
#include <QtTest>

// -1: run the checks in this process (not root, or already the child).
// Otherwise the child's exit code (0 when the row passed), its output in `ausgabe`.
int zeileOhneRootAusführen(QString& ausgabe);

// At the top of a test function: hands the row to the child when needed and
// returns with the child's result.
#define OHNE_ROOT_AUSFUEHREN()                                                   \
    do {                                                                         \
        QString ohneRootAusgabe_;                                                \
        const int ohneRootRc_ = zeileOhneRootAusführen(ohneRootAusgabe_);        \
        if (ohneRootRc_ >= 0) {                                                  \
            QVERIFY2(ohneRootRc_ == 0, qPrintable(ohneRootAusgabe_));            \
            return;                                                              \
        }                                                                        \
    } while (0)
