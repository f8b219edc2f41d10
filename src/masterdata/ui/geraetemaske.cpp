#include "masterdata/ui/geraetemaske.h"
#include "masterdata/ui/ereignisse.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

GeräteMaske fnc_GeräteMaske(QWidget* w, const char* typ, const char* hersteller, const char* save, const QString& farbe)
{
    GeräteMaske m;
    auto feld = [&](const char* n) {
        auto* t = new QLineEdit(w);
        t->setObjectName(QString::fromUtf8(n));
        t->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(farbe));
        return t;
    };
    auto label = [&](const char* n) {
        auto* l = new QLabel(w);
        l->setObjectName(QString::fromUtf8(n));
        return l;
    };
    m.typ = feld(typ);
    m.hersteller = feld(hersteller);
    m.serNr = feld("txtSerNr");
    m.ident = feld("txtIdent");
    m.lbTyp = label("lbErgoTyp");
    m.lbHersteller = label("lbHersteller");
    m.lbSerNr = label("lbSerNr");
    m.lbIdent = label("lbIdent");
    m.label1 = label("Label1");
    m.save = fnc_Knopf(w, save);
    m.exit = fnc_Knopf(w, "pbexit");
    auto* g = new QGridLayout(w);
    int r = 0;
    for (auto [l, t] : {std::pair{m.lbTyp, m.typ}, {m.lbHersteller, m.hersteller}, {m.lbSerNr, m.serNr},
                        {m.lbIdent, m.ident}}) {
        g->addWidget(l, r, 0);
        g->addWidget(t, r++, 1);
    }
    g->addWidget(m.label1, r++, 0, 1, 2);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(m.save);
    h->addWidget(m.exit);
    g->addLayout(h, r, 0, 1, 2);
    w->setMinimumWidth(420);
    return m;
}
