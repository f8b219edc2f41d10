/*
 * Builds the step-entry group box and writes every control into the window's own members through
 * the references in SchrittRahmen. Labels, the two fields with their units and the editable kind
 * list are created first, then the eight buttons in array order. A grid layout puts the fields in
 * rows 0 to 3 and a nested button grid of two rows of four in row 4.
 */
#include "recipes/ui/schrittrahmen.h"
#include "platform/ui/controls.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

// r is const, but its members are references and pointers to the window's members, so the
// assignments here fill the window.
void fnc_SchrittRahmen(QWidget* eltern, const SchrittRahmenNamen& namen, const SchrittRahmen& r)
{
    r.rahmen = new QGroupBox(QStringLiteral("Prüfschritt"), eltern);
    r.rahmen->setObjectName("Frame1");
    QGroupBox* f = r.rahmen;
    r.lbPrSchritt = fnc_Label(f, "lbPrSchritt", QStringLiteral("Nummer"));
    r.nummer = fnc_Label(f, namen.nummer, QString());
    r.lbDrehzahl = fnc_Label(f, "lbDrehzahl", QStringLiteral("Drehzahl"));
    r.txtDrehzahl = fnc_Feld(f, "txtDrehzahl");
    r.einheitDrehzahl = fnc_Label(f, namen.einheitDrehzahl, QStringLiteral("1/min"));
    r.lbLeistung = fnc_Label(f, "lbLeistung", QStringLiteral("Leistung"));
    r.txtLeistung = fnc_Feld(f, "txtLeistung");
    r.einheitLeistung = fnc_Label(f, namen.einheitLeistung, QStringLiteral("W"));
    r.lbPrArt = fnc_Label(f, "lbPrArt", QStringLiteral("Prüfart"));
    r.cmbPrArt = fnc_Liste(f, "cmbPrArt");
    fnc_EditierbareListe(r.cmbPrArt);
    // The navigation captions begin with the window's word and a space, e.g. "zum &Ersten".
    const QString zum = QString::fromUtf8(namen.zum) + QLatin1Char(' ');
    // The order must match r.knöpfe: save, new, insert, delete, first, previous, next, last. Entry
    // i's name and caption go into the member that r.knöpfe[i] points to.
    const std::array<std::pair<const char*, QString>, 8> knöpfe{{
        {namen.speichern, QStringLiteral("&Speichern")},
        {namen.neu, QStringLiteral("Ne&u")},
        {"pbEinfuegen", QStringLiteral("E&infügen")},
        {"pbLoeschen", QStringLiteral("&Löschen")},
        {"pbFirst", zum + QStringLiteral("&Ersten")},
        {namen.vorheriger, zum + QStringLiteral("&Vorherigen")},
        {"pbNext", zum + QStringLiteral("&Nächsten")},
        {namen.letzter, zum + QStringLiteral("&Letzten")},
    }};
    for (size_t i = 0; i < knöpfe.size(); ++i)
        *r.knöpfe[i] = fnc_Knopf(f, knöpfe[i].first, knöpfe[i].second);

    auto* g = new QGridLayout(f);
    g->addWidget(r.lbPrSchritt, 0, 0);
    g->addWidget(r.nummer, 0, 1);
    g->addWidget(r.lbDrehzahl, 1, 0);
    g->addWidget(r.txtDrehzahl, 1, 1);
    g->addWidget(r.einheitDrehzahl, 1, 2);
    g->addWidget(r.lbLeistung, 2, 0);
    g->addWidget(r.txtLeistung, 2, 1);
    g->addWidget(r.einheitLeistung, 2, 2);
    g->addWidget(r.lbPrArt, 3, 0);
    // The kind list spans both the field column and the unit column.
    g->addWidget(r.cmbPrArt, 3, 1, 1, 2);
    auto* k = new QGridLayout;
    for (int i = 0; i < int(r.knöpfe.size()); ++i)
        k->addWidget(*r.knöpfe[size_t(i)], i / 4, i % 4);
    // The button grid sits below the fields and spans all three columns.
    g->addLayout(k, 4, 0, 1, 3);
}
