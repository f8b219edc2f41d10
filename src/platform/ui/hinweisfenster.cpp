/*
 * A two-line notice window that draws its own caption and border, since the frameless tool window
 * gets none from the window manager. The caption label follows windowTitle through its change
 * signal, so derived notices that set another title change it too. Each show centres the window on
 * the screen; timerStarten then arms Timer1, whose single tick closes the window with Unload.
 */
#include "platform/ui/hinweisfenster.h"
#include "platform/ui/controls.h"
#include "platform/ui/bildschirm.h"
#include "platform/waits.h"
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Hinweisfenster::Hinweisfenster(const char* name, const QString& zeile1, const QString& zeile2)
{
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(QStringLiteral("Meldung"));
    // No control box: the window manager draws no title bar at all (it would
    // bring its close button); the window draws its border and caption itself.
    // It takes no input, so it does not take the focus either.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* rand = new QFrame(this);
    rand->setObjectName("fraRand");
    rand->setFrameStyle(QFrame::Box | QFrame::Plain);
    rand->setLineWidth(1);
    laTitel = fnc_Label(rand, "laTitel", windowTitle());
    laTitel->setAutoFillBackground(true);
    laTitel->setContentsMargins(6, 3, 6, 3);
    {
        QPalette p = laTitel->palette();
        // The caption takes the active highlight colours, so it looks like a title bar even though
        // the window never becomes active.
        p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
        laTitel->setPalette(p);
        QFont f = laTitel->font();
        f.setBold(true);
        laTitel->setFont(f);
    }
    // Without this link a title set after construction would leave the caption at "Meldung".
    connect(this, &QWidget::windowTitleChanged, laTitel, &QLabel::setText);

    laMeldung1 = fnc_Label(rand, "laMeldung1", zeile1);
    laMeldung2 = fnc_Label(rand, "laMeldung2", zeile2);
    QFont f = font();
    f.setBold(true);
    for (QLabel* l : {laMeldung1, laMeldung2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
    }
    QFont groß = f;
    // The second line is the same bold type, six points larger.
    groß.setPointSize(f.pointSize() + 6);
    laMeldung2->setFont(groß);
    auto* innen = new QVBoxLayout(rand);
    innen->setContentsMargins(1, 1, 1, 9);
    innen->addWidget(laTitel);
    innen->addWidget(laMeldung1);
    innen->addWidget(laMeldung2);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(rand);
    setMinimumWidth(320);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Hinweisfenster::showEvent(QShowEvent* e)
{
    // Centred before the base class shows it, so each showing starts centred.
    fnc_ZentrierenAufBildschirm(this);
    Fenster::showEvent(e);
}

// The two seconds go through skaliert before they reach the timer.
void Hinweisfenster::timerStarten() { Timer1->start(skaliert(2000)); }

void Hinweisfenster::Timer1_Timer()
{
    // Stopped first, so the timer fires only once even if Unload keeps the window.
    Timer1->stop();
    Unload();
}
