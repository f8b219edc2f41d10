#include "masterdata/ui/kundenmaske.h"
#include "masterdata/ui/ereignisse.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

KundenMaske fnc_KundenMaske(QWidget* w, const char* saveName, const QString& farbe)
{
    KundenMaske m;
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
    m.name = feld("txtKundenname");
    m.straße = feld("txtStraße");
    m.ort = feld("txtOrt");
    m.plz = feld("txtPLZ");
    m.lbName = label("lbKundenname");
    m.lbStraße = label("lbStraße");
    m.lbOrt = label("lbOrt");
    m.lbPLZ = label("lbPLZ");
    m.save = fnc_Knopf(w, saveName);
    m.exit = fnc_Knopf(w, "pbexit");
    auto* g = new QGridLayout(w);
    int r = 0;
    for (auto [l, t] : {std::pair{m.lbName, m.name}, {m.lbStraße, m.straße}, {m.lbOrt, m.ort}, {m.lbPLZ, m.plz}}) {
        g->addWidget(l, r, 0);
        g->addWidget(t, r++, 1);
    }
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(m.save);
    h->addWidget(m.exit);
    g->addLayout(h, r, 0, 1, 2);
    w->setMinimumWidth(420);
    return m;
}
