/*
 * Builds a form dialog onto a given widget and returns its widgets in a FeldMaske. It creates one
 * line edit per row with the given background colour, a label for each row, an optional note and
 * the save and exit buttons. These are placed in a grid, with the buttons pushed to the right on
 * the last row.
 */
#include "masterdata/ui/feldmaske.h"
#include "platform/ui/controls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FeldMaske fnc_FeldMaske(QWidget* w, const QString& farbe,
                        std::initializer_list<std::pair<const char*, const char*>> zeilen, const char* zusatz,
                        const char* save)
{
    FeldMaske m;
    for (const auto& z : zeilen) {
        QLineEdit* t = fnc_Feld(w, z.second);
        t->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(farbe));
        m.felder.push_back(t);
    }
    auto label = [&](const char* n) { return fnc_Label(w, n, QString()); };
    for (const auto& z : zeilen)
        m.labels.push_back(label(z.first));
    if (zusatz)
        m.zusatz = label(zusatz);
    m.save = fnc_Knopf(w, save);
    m.exit = fnc_Knopf(w, "pbexit");
    auto* g = new QGridLayout(w);
    int r = 0;
    // Only the field rows advance r. With four rows the note goes on row 4, and the buttons go on
    // row 5, or on row 4 when there is no note.
    for (size_t i = 0; i < m.felder.size(); ++i) {
        g->addWidget(m.labels[i], r, 0);
        g->addWidget(m.felder[i], r++, 1);
    }
    if (m.zusatz)
        g->addWidget(m.zusatz, r++, 0, 1, 2);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(m.save);
    h->addWidget(m.exit);
    g->addLayout(h, r, 0, 1, 2);
    w->setMinimumWidth(420);
    return m;
}
