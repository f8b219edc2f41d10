#include "shell/frmSplash.h"
#include "platform/database.h"
#include "platform/ui/bildschirm.h"
#include "platform/waits.h"
#include "shell/dbconnection.h"
#include "shell/frmLogin.h"
#include "shell/settings.h"
#include "kernel/state.h"
#include "shell/ui/settexts_shell.h"
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <utility>

namespace {
QPixmap logo()
{
    // A small drawn emblem: a crank wheel.
    QPixmap p(96, 96);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 70, 140), 6));
    g.drawEllipse(QPointF(48, 48), 34, 34);
    g.setBrush(QColor(0, 70, 140));
    g.drawEllipse(QPointF(48, 48), 8, 8);
    for (int i = 0; i < 5; ++i) {
        g.save();
        g.translate(48, 48);
        g.rotate(i * 72);
        g.drawLine(0, 0, 0, -34);
        g.restore();
    }
    return p;
}
}  // namespace

frmSplash::frmSplash()
{
    setObjectName("frmSplash");
    // No caption and no control box: no title bar at all (the frame is the
    // window's border); a tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QString());

    fraSplash = new QFrame(this);
    fraSplash->setObjectName("fraSplash");
    fraSplash->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(fraSplash);

    imgLogo = new QLabel(fraSplash);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setPixmap(logo());
    imgLogo->setScaledContents(true);
    imgLogo->setFixedSize(96, 96);

    lbFirmenname = new QLabel(QStringLiteral("Firmenname"), fraSplash);
    lbFirmenname->setObjectName("lbFirmenname");
    lbFirmenname->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblTagline = new QLabel(QStringLiteral("Messen und Kalibrieren mit"), fraSplash);
    lblTagline->setObjectName("lblTagline");
    lblTagline->setAlignment(Qt::AlignCenter);

    lblProductName = new QLabel(QStringLiteral("tamrix 408p"), fraSplash);
    lblProductName->setObjectName("lblProductName");
    QFont f = lblProductName->font();
    f.setPointSize(28);
    f.setBold(true);
    f.setItalic(true);
    lblProductName->setFont(f);
    lblProductName->setAlignment(Qt::AlignCenter);

    lblPlatform = new QLabel(QStringLiteral("Version"), fraSplash);
    lblPlatform->setObjectName("lblPlatform");
    lblVersion = new QLabel(QStringLiteral("3.0.4   "), fraSplash);
    lblVersion->setObjectName("lblVersion");

    g->addWidget(imgLogo, 0, 0, 3, 1);
    g->addWidget(lbFirmenname, 0, 1, 1, 2);
    g->addWidget(lblTagline, 1, 1, 1, 2);
    g->addWidget(lblProductName, 2, 1, 1, 2);
    g->addWidget(lblPlatform, 3, 1, Qt::AlignRight);
    g->addWidget(lblVersion, 3, 2, Qt::AlignLeft);

    // The window's own border, in place of the window manager's.
    auto* rand = new QFrame(this);
    rand->setObjectName("fraRand");
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    (new QVBoxLayout(rand))->addWidget(fraSplash);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(rand);
    setFixedSize(520, 240);

    tiFormVisible = new QTimer(this);
    tiFormVisible->setObjectName("tiFormVisible");
    tiFormVisible->setInterval(skaliert(2000));
    tiFormVisible->setTimerType(Qt::PreciseTimer);
    connect(tiFormVisible, &QTimer::timeout, this, [this] { tiFormVisible_Timer(); });
}

void frmSplash::showEvent(QShowEvent* e)
{
    fnc_ZentrierenAufBildschirm(this);
    Fenster::showEvent(e);
}

void frmSplash::Form_Load()
{
    // The 2000 ms count from here. A message of the start (the database's
    // error, a notice) runs its own event loop while it is open, and the
    // timer may fall due there: the login then waits until the Load event
    // has returned, and never follows a start that failed.
    m_imLaden = true;
    m_loginFällig = false;
    auto geladen = qScopeGuard([this] {
        m_imLaden = false;
        if (std::exchange(m_loginFällig, false) && gInitFehler == 0)
            QTimer::singleShot(0, this, [this] { tiFormVisible_Timer(); });
    });
    tiFormVisible->start();
    gInitFehler = fnc_OpenDatabase();
    if (gInitFehler == 1) {
        tiFormVisible->stop();
        Unload();
        // No window outlives the failed start, whatever came up while its
        // message was open: the program ends once the event loop runs.
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (fenster_detail::loadedCount() > 0)
                Fenster::endProgram();
        });
        return;
    }
    SystemZeile z = fnc_SystemEinstellungenLesen(*gDatenbank);
    if (z.firmaGelesen)
        lbFirmenname->setText(z.firmenname);
    if (z.produktGelesen)
        lblProductName->setText(gProduktName);
    if (!z.fehler)
        fnc_SetTexts_frmSplash();
    // Said now, in the language of the settings, not at the first save.
    fnc_MeldungSchreibgeschützt();
}

void frmSplash::tiFormVisible_Timer()
{
    tiFormVisible->stop();
    if (m_imLaden) {
        m_loginFällig = true;
        return;
    }
    // Only the splash of a start that opened its database shows the login.
    if (gInitFehler != 0 || !istGeladen<frmSplash>())
        return;
    for (int versuch = 0; versuch < 2; ++versuch) {
        try {
            form<frmLogin>().Show();
            return;
        } catch (const AppError& e) {
            if (e.nummer() != fehler::kModalesFenster)
                return;
        }
    }
}
