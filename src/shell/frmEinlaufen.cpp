#include "shell/frmEinlaufen.h"
#include "texts/meldungen_shell.h"
#include "devices/einlauf.h"
#include "devices/modcom.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "kernel/state.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmEinlaufen::frmEinlaufen()
{
    setObjectName("frmEinlaufen");
    setWindowTitle(QStringLiteral("Parameter im Einlaufen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel(QStringLiteral("min"), this);
    Label3->setObjectName("Label3");
    Label4 = new QLabel(QStringLiteral("W"), this);
    Label4->setObjectName("Label4");
    txtZeit = new QLineEdit(QStringLiteral("1"), this);
    txtZeit->setObjectName("txtZeit");
    txtW = new QLineEdit(QStringLiteral("0"), this);
    txtW->setObjectName("txtW");
    QFont f = font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    for (QLineEdit* t : {txtZeit, txtW}) {
        t->setAlignment(Qt::AlignRight);
        t->setFont(f);
        t->installEventFilter(this);
    }
    pbok = new QPushButton(QStringLiteral("&OK"), this);
    pbok->setObjectName("pbok");
    pbok->setAutoDefault(false);
    pbAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    pbAbbrechen->setObjectName("pbAbbrechen");
    pbAbbrechen->setAutoDefault(false);
    setCancelButton(pbAbbrechen);
    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtZeit, 0, 1);
    g->addWidget(Label3, 0, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(txtW, 1, 1);
    g->addWidget(Label4, 1, 2);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbok);
    h->addWidget(pbAbbrechen);
    g->addLayout(h, 2, 0, 1, 3);
    connect(pbok, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
}

void fnc_SetTexts_frmEinlaufen()
{
    if (!istGeladen<frmEinlaufen>() || !sprachGesetzt())
        return;
    frmEinlaufen& f = form<frmEinlaufen>();
    f.setWindowTitle(tr2("Parameter im Einlaufen", "Running-in parameters "));
    f.Label1->setText(tr2("Einlaufzeit", "Running-in time"));
    f.Label2->setText(tr2("Leistung am Ergometer", "Power on the ergometer"));
    f.pbAbbrechen->setText(tr2("&Abbrechen", "&Cancel"));
}

void frmEinlaufen::Form_Load()
{
    txtZeit->setText(QString::number(gEinlzeit2));
    txtW->setText(QString::number(gEinlW));
    fnc_SetTexts_frmEinlaufen();
}

bool frmEinlaufen::eventFilter(QObject* o, QEvent* e)
{
    auto* t = qobject_cast<QLineEdit*>(o);
    if (t && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, t, [t] { t->selectAll(); });
    if (t && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (t == txtZeit ? static_cast<QWidget*>(txtW) : static_cast<QWidget*>(pbok))->setFocus();
            return true;
        }
    }
    return Fenster::eventFilter(o, e);
}

void frmEinlaufen::pbok_Click()
{
    try {
        // The checked numbers are stored, not the typed texts ("10,5" would
        // be read as 10 here but as 10.5 elsewhere).
        const EinlaufParameter p = fnc_EinlaufParameterPrüfen(txtZeit->text(), txtW->text());
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        if (p.zeitOk) {
            gDatenbank->execute(QStringLiteral("UPDATE System SET Einlzeit2 = ?1"), {p.zeit});
            gEinlzeit2 = p.zeit;
        }
        if (p.lastOk) {
            gDatenbank->execute(QStringLiteral("UPDATE System SET EinlW = ?1"), {p.last});
            gEinlW = p.last;
        }
        if (!p.zeitOk || !p.lastOk) {
            fnc_Meldung(MeldungShell::EinlaufParameterNichtGespeichert);
            return;
        }
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("frmEinl01"), e);
    }
}

void frmEinlaufen::pbAbbrechen_Click()
{
    Unload();
}
