/*
 * Shortens each notice window's running timer when the notice shows, for as long as the filter
 * sits on the application, so notices close at the test's time scale.
 */
#include "support/ui/kurzehinweise.h"
#include "platform/ui/hinweisfenster.h"
#include "platform/waits.h"
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

KurzeHinweise::KurzeHinweise(double zeitFaktor) : m_faktor(zeitFaktor)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KurzeHinweise::~KurzeHinweise() { QCoreApplication::instance()->removeEventFilter(this); }

bool KurzeHinweise::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::Show || !o->isWidgetType())
        return false;
    auto* hinweis = dynamic_cast<Hinweisfenster*>(o);
    if (!hinweis || !hinweis->Timer1->isActive())
        return false;
    // The time the notice took at the program's factor, at the test's.
    QTimer& zeit = *hinweis->Timer1;
    // Divides out the program's factor and applies the test's, e.g. 2000 ms at factor 1 and a test
    // factor 0.1 gives 200 ms; never below 1 ms.
    const int kurz = std::max(1, int(std::lround(zeit.interval() / zeitFaktor() * m_faktor)));
    // Only a shorter time restarts the timer; the event always passes on.
    if (kurz < zeit.interval())
        zeit.start(kurz);
    return false;
}
