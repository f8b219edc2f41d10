/*
 * Lays out a deletion window: the wrapped question on top, Yes and No pushed right beneath it, at
 * a minimum width.
 */
#include "masterdata/ui/loeschmaske.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void fnc_LöschMaske(QWidget* w, QLabel* frage, QPushButton* ja, QPushButton* nein)
{
    frage->setWordWrap(true);
    frage->setMinimumHeight(60);
    auto* v = new QVBoxLayout(w);
    v->addWidget(frage);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ja);
    h->addWidget(nein);
    v->addLayout(h);
    w->setMinimumWidth(420);
}
