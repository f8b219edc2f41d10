#include "shell/frmMeldung1.h"
#include "platform/waits.h"
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmMeldung1::frmMeldung1()
{
    setObjectName("frmMeldung1");
    setWindowTitle(QStringLiteral("Meldung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    laMeldung1 = new QLabel(QStringLiteral("Achtung!"), this);
    laMeldung1->setObjectName("laMeldung1");
    laMeldung2 = new QLabel(QStringLiteral("Nächster Prüfschritt!"), this);
    laMeldung2->setObjectName("laMeldung2");
    QFont f = font();
    f.setBold(true);
    for (QLabel* l : {laMeldung1, laMeldung2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
    }
    QFont groß = f;
    groß.setPointSize(f.pointSize() + 6);
    laMeldung2->setFont(groß);
    auto* v = new QVBoxLayout(this);
    v->addWidget(laMeldung1);
    v->addWidget(laMeldung2);
    setMinimumWidth(320);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmMeldung1::Form_Load()
{
    // Runs from the load, as a timer enabled at design does.
    Timer1->start(skaliert(2000));
}

void frmMeldung1::Timer1_Timer()
{
    Timer1->stop();
    Unload();
}
