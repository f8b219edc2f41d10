/*
 * Shows the records of a DatenSteuerung as a read-only table. GitterModell answers the view from
 * the grid's field list and from anzeige, which applies per-column formats and alignments. The
 * grid observes the data control and, on each event, resets the model, appends rows or reselects
 * the current row. The current row is kept in step both ways: zeileAnzeigen copies the control's
 * position into the view, and the view's currentRowChanged writes a row the user picks back to the
 * control. m_folgt is set during each of these so that neither direction echoes the other.
 */
#include "platform/ui/datengitter.h"
#include "platform/ui/controls.h"
#include "platform/datensteuerung.h"
#include "platform/numbers.h"
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Rows read to fit a column to its values: enough to see the form of a
// column's texts (dates, numbers), not a read of a large table.
constexpr int kProbeZeilen = 50;

// Every column at least as wide as its header (each line of it, in bold as
// the header draws the headings of the current row's columns) and as the
// values of its first rows, so that neither is cut; a column is never made
// narrower than it is. Columns that share the grid's width take what they
// need and share out the rest; they scroll when they need more.
void spaltenbreitenAnpassen(DatenGitter* g)
{
    QTableView* v = g->ansicht();
    QHeaderView* kopf = v->horizontalHeader();
    QFont fett = kopf->font();
    fett.setBold(true);
    const QFontMetrics kfm(fett);
    const QFontMetrics fm = v->fontMetrics();
    // The header's margin on both sides plus 8 px of reserve.
    const int kopfRand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 8;
    const int zellRand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) + 6;
    // At most kProbeZeilen rows are measured, however many are loaded.
    const int zeilen = std::min(g->zeilen(), kProbeZeilen);
    // Indexed by column; hidden columns stay 0 and take no share.
    std::vector<int> nötig(size_t(g->spalten().size()), 0);
    int summe = 0, sichtbar = 0;
    for (int s = 0; s < g->spalten().size(); ++s) {
        if (kopf->isSectionHidden(s))
            continue;
        int breite = 0;
        QString k = g->spaltenkopf(s);
        // CR LF and lone CR become LF so each header line is measured on its own: "Druck\r\nbar"
        // is measured as "Druck" and "bar".
        k.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        for (const QString& zeile : k.split(QChar('\n')))
            breite = std::max(breite, kfm.horizontalAdvance(zeile) + kopfRand);
        for (int z = 0; z < zeilen; ++z)
            breite = std::max(breite, fm.horizontalAdvance(g->zellText(z, s)) + zellRand);
        nötig[size_t(s)] = breite;
        summe += breite;
        ++sichtbar;
        // Without filling, a column only ever widens.
        if (!g->spaltenFüllen() && kopf->sectionSize(s) < breite)
            kopf->resizeSection(s, breite);
    }
    if (!g->spaltenFüllen() || sichtbar == 0)
        return;
    // The rest of the width shared out, the odd pixels to the first columns.
    const int rest = std::max(0, v->viewport()->width() - summe);
    int i = 0;
    for (int s = 0; s < g->spalten().size(); ++s) {
        if (kopf->isSectionHidden(s))
            continue;
        const int zu = rest / sichtbar + (i++ < rest % sichtbar ? 1 : 0);
        // In fill mode every column is set exactly, so it can also narrow again when the viewport
        // shrinks.
        if (kopf->sectionSize(s) != nötig[size_t(s)] + zu)
            kopf->resizeSection(s, nötig[size_t(s)] + zu);
    }
}
}  // namespace

class GitterModell : public QAbstractTableModel {
public:
    explicit GitterModell(DatenGitter* g) : QAbstractTableModel(g), m_g(g) {}
    // A flat table: only the invisible root has rows.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_zeilen; }
    // A data control that reads page-wise reads on as the view scrolls to its end.
    bool canFetchMore(const QModelIndex& p) const override
    {
        // The view asks this at the end of the rows; it is true only while a control is attached
        // and has unread records.
        return !p.isValid() && m_g->m_quelle && !m_g->m_quelle->alleGelesen();
    }
    void fetchMore(const QModelIndex& p) override
    {
        if (canFetchMore(p))
            m_g->m_quelle->weiterLesen();   // tells the grid: angehängt()
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_g->m_felder.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        return i.isValid() ? m_g->anzeige(i.row(), i.column(), rolle) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override
    {
        if (o == Qt::Horizontal && rolle == Qt::DisplayRole) {
            // A header of two lines may be written with a carriage return.
            QString k = m_g->spaltenkopf(s);
            k.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
            return k;
        }
        return QAbstractTableModel::headerData(s, o, rolle);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void neu()
    {
        beginResetModel();
        // m_zeilen is a snapshot of RecordCount; the view sees changes only through neu or
        // angehängt.
        m_zeilen = m_g->m_quelle ? m_g->m_quelle->RecordCount() : 0;
        endResetModel();
    }
    // Rows read on by the data control are added at the end.
    void angehängt()
    {
        const int n = m_g->m_quelle ? m_g->m_quelle->RecordCount() : 0;
        // When the count did not grow, rows cannot be appended, so the whole model is reset.
        // Otherwise only the new rows are inserted: for m_zeilen 100 and n 150, rows 100 to 149.
        if (n <= m_zeilen) {
            neu();
            return;
        }
        beginInsertRows({}, m_zeilen, n - 1);
        m_zeilen = n;
        endInsertRows();
    }
    void spaltenGeändert(int s) { emit headerDataChanged(Qt::Horizontal, s, s); }

private:
    DatenGitter* m_g;
    int m_zeilen = 0;   // the rows the view knows of
};

// The view: taking the focus must not make a row current by itself (a view
// without a current row picks the first one), since the grid's current row
// is the data control's.
class GitterAnsicht : public QTableView {
public:
    explicit GitterAnsicht(QWidget* eltern) : QTableView(eltern) {}
    // Both are called unconditionally in focusInEvent, so both must be set; the grid's constructor
    // sets them.
    std::function<void()> vorFokus, nachFokus;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        // vorFokus sets m_folgt, so the row the view picks on focus is not written to the data
        // control. nachFokus then selects the control's row.
        vorFokus();
        QTableView::focusInEvent(e);
        nachFokus();
    }
};

DatenGitter::DatenGitter(QWidget* eltern, const char* name) : QFrame(eltern)
{
    setObjectName(QString::fromUtf8(name));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The caption label is named after the grid with "_Caption" and stays hidden until setCaption
    // gives it text.
    m_caption = fnc_Label(this, qPrintable(objectName() + QStringLiteral("_Caption")), QString());
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    m_caption->hide();
    auto* ansicht = new GitterAnsicht(this);
    ansicht->vorFokus = [this] { m_folgt = true; };
    ansicht->nachFokus = [this] {
        m_folgt = false;
        zeileAnzeigen();
        if (beiFokus)
            beiFokus();
    };
    m_ansicht = ansicht;
    m_ansicht->setObjectName(objectName() + QStringLiteral("_Ansicht"));
    m_modell = new GitterModell(this);
    m_ansicht->setModel(m_modell);
    m_ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ansicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ansicht->setTabKeyNavigation(false);
    m_ansicht->verticalHeader()->setDefaultSectionSize(m_ansicht->fontMetrics().height() + 6);
    m_ansicht->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    l->addWidget(m_caption);
    l->addWidget(m_ansicht, 1);
    // Focusing the grid focuses the view.
    setFocusProxy(m_ansicht);
    // Viewport resizes drive the width sharing in eventFilter.
    m_ansicht->viewport()->installEventFilter(this);
    connect(m_ansicht->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& jetzt, const QModelIndex&) {
                // A change while m_folgt is set comes from zeileAnzeigen or from taking the focus,
                // not from the user.
                if (m_folgt || !m_quelle || !jetzt.isValid())
                    return;
                if (m_quelle->AbsolutePosition() == jetzt.row())
                    return;
                // If the control reports the move at once, quelleMeldet's zeileAnzeigen returns
                // early instead of reselecting.
                m_folgt = true;
                m_quelle->setAbsolutePosition(jetzt.row());
                m_folgt = false;
                if (beiZeilenwechsel)
                    beiZeilenwechsel();
            });
}

DatenGitter::~DatenGitter()
{
    if (m_quelle)
        m_quelle->nichtMehrBeobachten(m_beobachterId);
}

void DatenGitter::setDatenquelle(DatenSteuerung* d)
{
    if (m_quelle)
        m_quelle->nichtMehrBeobachten(m_beobachterId);
    m_quelle = d;
    // 0 stands for "no observer".
    m_beobachterId = 0;
    if (m_quelle)
        m_beobachterId = m_quelle->beobachten([this](DatenSteuerung::Ereignis e) { quelleMeldet(int(e)); });
    // The model is reset before widths are measured and the row is selected, since both read the
    // new rows.
    m_modell->neu();
    spaltenbreitenAnpassen(this);
    zeileAnzeigen();
}

void DatenGitter::quelleMeldet(int ereignis)
{
    // The control is ending, so its pointer is dropped without unregistering; the destructor then
    // skips it too.
    if (ereignis == int(DatenSteuerung::Ereignis::Ende)) {
        m_quelle = nullptr;
        m_beobachterId = 0;
        m_modell->neu();
        return;
    }
    // NeuGelesen goes on to reselect the row. Angehängt stops here, and any other event only
    // reselects.
    if (ereignis == int(DatenSteuerung::Ereignis::NeuGelesen)) {
        m_modell->neu();
        spaltenbreitenAnpassen(this);
    }
    if (ereignis == int(DatenSteuerung::Ereignis::Angehängt)) {
        m_modell->angehängt();
        return;
    }
    zeileAnzeigen();
}

void DatenGitter::zeileAnzeigen()
{
    // setCurrentIndex emits currentRowChanged; the flag keeps that from writing the position back.
    if (m_folgt)
        return;
    m_folgt = true;
    const int z = m_quelle ? m_quelle->AbsolutePosition() : -1;
    // A negative position, also used when there is no control, clears the selection.
    if (z < 0) {
        m_ansicht->selectionModel()->clear();
    } else {
        const QModelIndex i = m_modell->index(z, 0);
        m_ansicht->selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_ansicht->scrollTo(i);
    }
    m_folgt = false;
}

void DatenGitter::setSpalten(const QStringList& felder)
{
    m_felder = felder;
    m_modell->neu();
    spaltenbreitenAnpassen(this);
    zeileAnzeigen();
}

void DatenGitter::setSpaltenkopf(int spalte, const QString& text)
{
    if (spalte < 0)
        return;
    // Pads with empty headings so a heading can be set before setSpalten gives that column a
    // field.
    while (m_köpfe.size() <= spalte)
        m_köpfe << QString();
    m_köpfe[spalte] = text;
    // Only a column that is shown is refreshed and re-measured.
    if (spalte < m_felder.size()) {
        m_modell->spaltenGeändert(spalte);
        spaltenbreitenAnpassen(this);
    }
}

QString DatenGitter::spaltenkopf(int spalte) const
{
    const QString k = m_köpfe.value(spalte);
    // An empty heading falls back to the field name.
    return k.isEmpty() ? m_felder.value(spalte) : k;
}

void DatenGitter::setSpaltenAusrichtung(int spalte, Qt::Alignment a)
{
    if (spalte < 0)
        return;
    if (m_ausrichtung.size() <= size_t(spalte))
        m_ausrichtung.resize(size_t(spalte) + 1, Qt::Alignment());
    m_ausrichtung[size_t(spalte)] = a;
    // Only this column's cells are announced as changed, and only when rows exist.
    if (m_modell->rowCount() > 0)
        emit m_modell->dataChanged(m_modell->index(0, spalte), m_modell->index(m_modell->rowCount() - 1, spalte));
}

void DatenGitter::setSpaltenFormat(int spalte, std::function<QString(const QVariant&)> f)
{
    if (spalte < 0)
        return;
    if (m_formate.size() <= size_t(spalte))
        m_formate.resize(size_t(spalte) + 1);
    m_formate[size_t(spalte)] = std::move(f);
    // A format changes every text in the column, and so its width, so the model is reset.
    m_modell->neu();
    spaltenbreitenAnpassen(this);
    zeileAnzeigen();
}

void DatenGitter::setCaption(const QString& text)
{
    m_caption->setText(text);
    m_caption->setVisible(!text.isEmpty());
}

void DatenGitter::setSpaltenFüllen(bool füllen)
{
    m_füllen = füllen;
    // Switching filling off leaves the resize mode as it is.
    if (füllen)
        m_ansicht->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    spaltenbreitenAnpassen(this);
}

bool DatenGitter::eventFilter(QObject* o, QEvent* e)
{
    // The shared width follows the grid's width (a scroll bar that comes or
    // goes changes it too).
    if (m_füllen && o == m_ansicht->viewport() && e->type() == QEvent::Resize)
        spaltenbreitenAnpassen(this);
    return QFrame::eventFilter(o, e);
}

QString DatenGitter::caption() const { return m_caption->text(); }

int DatenGitter::zeilen() const { return m_modell->rowCount(); }

QString DatenGitter::zellText(int zeile, int spalte) const
{
    return anzeige(zeile, spalte, Qt::DisplayRole).toString();
}

int DatenGitter::Row() const
{
    const QModelIndex i = m_ansicht->selectionModel()->currentIndex();
    // Comes from the view's current index, -1 when there is none.
    return i.isValid() ? i.row() : -1;
}

QString DatenGitter::standardText(const QVariant& v)
{
    // A null value shows as empty text; doubles and floats go through fnc_RegionalText, and every
    // other type through toString.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fnc_RegionalText(v.toDouble());
    default:
        return v.toString();
    }
}

QVariant DatenGitter::anzeige(int zeile, int spalte, int rolle) const
{
    // Without a control, or for a column outside the field list, every role is empty.
    if (!m_quelle || spalte < 0 || spalte >= m_felder.size())
        return {};
    if (rolle == Qt::TextAlignmentRole) {
        const Qt::Alignment a = size_t(spalte) < m_ausrichtung.size() ? m_ausrichtung[size_t(spalte)] : Qt::Alignment();
        // A set alignment is combined with vertical centring; no alignment leaves the view's
        // default.
        return a ? QVariant(int(a | Qt::AlignVCenter)) : QVariant();
    }
    if (rolle != Qt::DisplayRole)
        return {};
    const QVariant v = m_quelle->wert(zeile, m_felder.at(spalte));
    // A column's own format, when set, replaces standardText entirely.
    if (size_t(spalte) < m_formate.size() && m_formate[size_t(spalte)])
        return m_formate[size_t(spalte)](v);
    return standardText(v);
}

DatenGitter* fnc_Gitter(QWidget* eltern, const char* name) { return new DatenGitter(eltern, name); }
