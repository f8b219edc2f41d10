/*
 * Drives a filter window's controls over the shared filter state m_f. A derived window calls
 * grundControls, adds its slot lists with setzeListe, then calls verbinden and laden. Every
 * handler first copies the controls into m_f (spiegeln) and lets m_f decide. It then refills the
 * lists and the date range whose FilterOrder entry is zero (fnc_FillCombos) and re-queries the
 * grid through dataSort (fnc_Abfrage), which calls nachAbfrage last. Signal blockers keep refills
 * and restored dates from re-entering the handlers, and Sanduhr holds the wait cursor for a
 * choice, a reset or a sort.
 */
#include "maintenance/ui/filterfenster.h"
#include "kernel/desktop.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/datumsfeld.h"
#include "texts/meldungen_maintenance.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Reports the picker's focus to its window.
class FokusFilter : public QObject {
public:
    // Calls m_f on each FocusIn of the watched object; it is parented to the picker, so it is
    // deleted with it.
    FokusFilter(QObject* eltern, std::function<void()> f) : QObject(eltern), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        // Returning false lets the picker still handle the focus event itself.
        return false;
    }

private:
    std::function<void()> m_f;
};

// The busy cursor while a choice, the reset or a sort reads the lists.
struct Sanduhr {
    // The override cursor is pushed here and popped in the destructor, so every exit, an exception
    // included, restores it.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so each pushed cursor is popped exactly once.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Rows the grid reads at first; further rows are read as it scrolls.
constexpr int kSeite = 200;

}  // namespace

FilterFenster::FilterFenster(FilterKonfig k) : m_f(std::move(k)) {}

void FilterFenster::grundControls()
{
    // A typed date counts once it is typed whole (Enter, Tab, or the focus
    // leaves the field), not digit by digit: the first digit of a year would
    // make a range that is refused before the year is whole. A text that is
    // no whole date is refused with a message and the field keeps its date.
    for (const char* name : {"dtpVon", "dtpBis"}) {
        DatumsFeld* p = fnc_DatumsFeld(this, name, gSprache);
        // The refused text is reported together with the date the field keeps, in regional form.
        p->beiUngültig = [p](const QString& getippt) {
            fnc_Meldung(MeldungWartung::DatumUngültig, getippt, fnc_RegionalDatum(p->date()));
        };
        (dtpVon ? dtpBis : dtpVon) = p;
    }
    DBGrid1 = fnc_Gitter(this, "DBGrid1");
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbBack = fnc_Knopf(this, "pbBack", QStringLiteral("&Zurücksetzen"));
    pbAufsteigend = fnc_Knopf(this, "pbAufsteigend", QStringLiteral("&A-Z"));
    pbAbsteigend = fnc_Knopf(this, "pbAbsteigend", QStringLiteral("&Z-A"));
}

void FilterFenster::setzeListe(int slot, QComboBox* liste, QLabel* label)
{
    // A slot that is never set stays nullptr and is skipped by verbinden, spiegeln and
    // fnc_FillCmb.
    listen[slot] = liste;
    zähler[slot] = label;
}

void FilterFenster::verbinden()
{
    // Only slots 0–4 are wired as lists; activated fires on a user's choice, not on a programmatic
    // index change, so refills do not reach listeClick.
    for (int s = 0; s < 5; ++s)
        if (listen[s])
            connect(listen[s], &QComboBox::activated, this, [this, s](int i) { listeClick(s, i); });
    for (QDateEdit* p : {dtpVon, dtpBis}) {
        connect(p, &QDateEdit::dateChanged, this, [this, p] { dtp_Change(p); });
        // A click on a day of the calendar runs the same code, also when it
        // leaves the date as it was.
        connect(p->calendarWidget(), &QCalendarWidget::clicked, this, [this, p] { dtp_Change(p); });
        // Records the date at focus so dtp_Change can put it back when m_f refuses the new one.
        p->installEventFilter(new FokusFilter(p, [this, p] { dtp_GotFocus(p); }));
    }
    // A header click only records the column; the sort runs when A-Z or Z-A is pressed.
    connect(DBGrid1->ansicht()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { DBGrid1_HeadClick(s); });
    connect(pbAufsteigend, &QPushButton::clicked, this, [this] { pbAufsteigend_Click(); });
    connect(pbAbsteigend, &QPushButton::clicked, this, [this] { pbAbsteigend_Click(); });
    connect(pbBack, &QPushButton::clicked, this, [this] { pbBack_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
}

FehlerForm FilterFenster::fehlerForm(const QString& code) const
{
    // German and English titles around the given code, e.g. code "B1_07" gives "Fehler B1_07 - "
    // and "ERROR B1_07 - ".
    return FehlerForm{QStringLiteral("Fehler ") + code + QStringLiteral(" - "), QStringLiteral("!! Achtung Fehler !!"),
                      QStringLiteral("ERROR ") + code + QStringLiteral(" - "), QStringLiteral(" !! Attention !!")};
}

void FilterFenster::meldeSchliessFehler(const AppError& e)
{
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 13005-"), QStringLiteral("!! Achtung Fehler !!"),
                                 QStringLiteral("ERROR 13005-"), QStringLiteral("!! Attention !!")},
                      e);
}

void FilterFenster::spiegeln()
{
    // Slots 0–4 copy their list text; the date range comes from the two pickers.
    for (int s = 0; s < 5; ++s)
        if (listen[s])
            m_f.text[s] = listen[s]->currentText();
    m_f.von = dtpVon->date();
    m_f.bis = dtpBis->date();
}

void FilterFenster::laden()
{
    const Sanduhr sanduhr;
    // The data control gets database and page size before the grid is bound to it, and the state
    // is reset before the first fill so everything shows unfiltered.
    dataSort.setDatenbank(gDatenbank);
    dataSort.setSeitenweise(kSeite);
    DBGrid1->setDatenquelle(&dataSort);
    m_f.zurücksetzen();
    fnc_FillCombos();
}

void FilterFenster::fnc_FillCombos()
{
    // Without an open database neither the lists nor the grid are touched.
    if (!gDatenbank)
        return;
    for (int k = 0; k < 6; ++k) {
        // Skips slots whose FilterOrder entry is nonzero and slots configured as Keiner; slot 5
        // means the date range, the others their list. Example: FilterOrder {1,0,0,0,0,0} keeps
        // slot 0's list and refills 1–5.
        if (m_f.FilterOrder[k] != 0 || m_f.konfig().plätze[k].art == SlotArt::Keiner)
            continue;
        if (k == 5)
            fnc_SetDates();
        else
            fnc_FillCmb(k);
    }
    fnc_Abfrage();
}

void FilterFenster::fnc_FillCmb(int slot)
{
    QComboBox* c = listen[slot];
    if (!c)
        return;
    // The controls are copied first so m_f.einträge sees the current choices of the other slots.
    spiegeln();
    // The box's signals stay blocked while it is cleared and refilled; the blocker lifts on
    // return.
    const QSignalBlocker sperre(c);
    fnc_ListeLeeren(c);
    try {
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        const auto e = m_f.einträge(*gDatenbank, slot);
        // All entries in one insertion (the protocol list holds one entry
        // per archived protocol).
        if (auto* m = qobject_cast<QStandardItemModel*>(c->model())) {
            QList<QStandardItem*> zeilen;
            zeilen.reserve(qsizetype(e.size()));
            for (const FilterEintrag& x : e) {
                auto* i = new QStandardItem(x.text);
                if (x.schlüssel.isValid())
                    i->setData(x.schlüssel, Qt::UserRole);
                zeilen << i;
            }
            m->invisibleRootItem()->appendRows(zeilen);
        } else {
            for (const FilterEintrag& x : e)
                c->addItem(x.text, x.schlüssel);
        }
        // A single entry is selected at once; with none or several the box shows no choice, and an
        // editable box's text is emptied as well.
        c->setCurrentIndex(e.size() == 1 ? 0 : -1);
        if (c->isEditable() && e.size() != 1)
            c->setEditText(QString());
        const QString z = m_f.zählText(slot, int(e.size()), gSprache);
        // A null count text leaves the label as it was.
        if (!z.isNull() && zähler[slot])
            zähler[slot]->setText(z);
    } catch (const AppError& e) {
        // The message uses the error code configured for this slot.
        fnc_Fehlermeldung(fehlerForm(m_f.konfig().plätze[slot].code), e);
    }
}

void FilterFenster::pickerSetzen(QDateEdit* p, const QDate& d)
{
    // Setting the date with signals blocked keeps dateChanged from running dtp_Change again.
    const QSignalBlocker sperre(p);
    p->setDate(d);
}

void FilterFenster::fnc_SetDates()
{
    spiegeln();
    try {
        if (!gDatenbank)
            return;
        // Only a returned range moves the pickers; no range, no database or an error leaves both
        // dates as they are.
        if (const auto b = m_f.datumsbereich(*gDatenbank)) {
            pickerSetzen(dtpVon, b->first);
            pickerSetzen(dtpBis, b->second);
        }
    } catch (const AppError&) {
        // No message: the pickers keep their values.
    }
}

void FilterFenster::fnc_Abfrage()
{
    spiegeln();
    const FilterListe::Where w = m_f.fnc_Where();
    // A non-null ohneNummer is reported with the key of slot 1, and the query still runs.
    if (!w.ohneNummer.isNull())
        fnc_Meldung(MeldungWartung::KeineProtokollnummer, w.ohneNummer, m_f.schlüssel[1].toString());
    const auto [sql, params] = m_f.gitterAbfrage();
    try {
        // A failure is reported as B1_07; nachAbfrage runs afterwards in either case.
        dataSort.setRecordSource(sql, params);
        dataSort.Refresh();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(fehlerForm(QStringLiteral("B1_07")), e);
    }
    nachAbfrage();
}

void FilterFenster::listeClick(int slot, int index)
{
    QComboBox* c = listen[slot];
    // An index outside the list is ignored.
    if (!c || index < 0 || index >= c->count())
        return;
    const bool kunde = m_f.konfig().plätze[slot].art == SlotArt::Kunde;
    {
        // The box shows the choice before the refill without firing its own handlers.
        const QSignalBlocker sperre(c);
        c->setCurrentIndex(index);
    }
    const Sanduhr sanduhr;
    try {
        spiegeln();
        const QVariant schlüssel = c->itemData(index);
        // Customer keys must lie in 0..2147483647; e.g. 3000000000 raises the overflow error,
        // shown as B1_06.
        if (kunde && !schlüssel.isNull() && (schlüssel.toLongLong() > 2147483647LL || schlüssel.toLongLong() < 0))
            throw AppError(fehler::kUeberlauf, QStringLiteral("Überlauf"));
        // When listeWählen returns false nothing is refilled.
        if (!m_f.listeWählen(slot, c->itemText(index), schlüssel, c->count()))
            return;
        fnc_FillCombos();
    } catch (const AppError& e) {
        // Only the customer slot reports errors here; the other slots pass them on to the caller.
        if (kunde)
            fnc_Fehlermeldung(fehlerForm(QStringLiteral("B1_06")), e);
        else
            throw;
    }
}

void FilterFenster::dtp_GotFocus(QDateEdit* p) { m_f.FocusDate = p->date(); }

void FilterFenster::dtp_Change(QDateEdit* p)
{
    spiegeln();
    // An accepted date refills the lists under the wait cursor; a refused one puts back the date
    // recorded at focus, if there is one.
    if (m_f.datumWählen()) {
        const Sanduhr sanduhr;
        fnc_FillCombos();
        return;
    }
    if (m_f.FocusDate.isValid())
        pickerSetzen(p, m_f.FocusDate);
}

void FilterFenster::DBGrid1_HeadClick(int spalte) { m_f.SortColumn = spalte; }

void FilterFenster::pbAufsteigend_Click()
{
    const Sanduhr sanduhr;
    // The column used is the one from the last header click (SortColumn).
    m_f.SortAscending = true;
    fnc_Abfrage();
}

void FilterFenster::pbAbsteigend_Click()
{
    const Sanduhr sanduhr;
    m_f.SortAscending = false;
    fnc_Abfrage();
}

void FilterFenster::pbBack_Click()
{
    const Sanduhr sanduhr;
    // The state is reset before the refill so all lists and the grid come back unfiltered.
    m_f.zurücksetzen();
    fnc_FillCombos();
}

void FilterFenster::Form_QueryUnload(bool& cancel)
{
    try {
        // A result of 0 from fnc_ActivateExcel keeps the window open; any AppError also cancels
        // the close and is reported under 13005.
        if (fnc_ActivateExcel() == 0) {
            cancel = true;
            return;
        }
        fnc_Desktop().fensterFreigeben(true);
    } catch (const AppError& e) {
        cancel = true;
        meldeSchliessFehler(e);
    }
}
