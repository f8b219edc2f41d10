#pragma once
// What the tests of the program's end share: the log the program writes
// while a test runs, what ends what runs should the end never come, and
// the way from the measuring window into its dynamic chart and
// the chart's scale dialog, where the end is then begun.
#include <QString>
#include <QStringList>
#include <functional>

class frmMessen;

namespace endestufen {

// Every line the program writes to its log from initTestCase on (the
// handler is installed once; clear() it in init()).
QStringList& protokoll();
void protokollMitschreiben();

// What a test's brake (Notbremse, support/durchlauf.h) does when the end
// never came: what runs below the test's wait ends (the loops see the main
// window's closing, an open modal box closes), so that the wait returns.
void wasLäuftBeenden();

// One round of a driver that takes the measuring window `m`, while it
// receives, into its dynamic measurement (`zustand` "diagramm") and on into
// the chart's scale dialog ("skala"), and there calls `beginnen`. `phase`
// starts at 0. True once `beginnen` has been called.
bool diagrammRunde(frmMessen& m, const QString& zustand, bool empfängt, int& phase,
                   const std::function<void()>& beginnen);

}  // namespace endestufen
