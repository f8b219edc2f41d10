#include "support/ui/lesbarpruefung.h"
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <cmath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {
int breiteDerZeilen(const QFontMetrics& fm, const QString& t)
{
    int b = 0;
    for (const QString& z : t.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        b = std::max(b, fm.horizontalAdvance(z));
    return b;
}
}  // namespace

QStringList fnc_GitterSpaltenAbgeschnitten(const QTableView* v)
{
    QStringList f;
    const QAbstractItemModel* m = v->model();
    QHeaderView* kopf = v->horizontalHeader();
    if (!m)
        return f;
    QFont kf = kopf->font();
    if (kopf->highlightSections())
        kf.setBold(true);
    const QFontMetrics kfm(kf);
    const QFontMetrics fm(v->font());
    const int kopfRand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    // An item's text stands a focus frame's margin and a pixel in from each side.
    const int zellRand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const int zeilen = std::min(m->rowCount(), 200);
    for (int s = 0; s < m->columnCount(); ++s) {
        if (kopf->isSectionHidden(s) || kopf->sectionSize(s) <= 3)   // hidden, or practically hidden
            continue;
        const int da = kopf->sectionSize(s);
        const QString k = m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        if (breiteDerZeilen(kfm, k) + kopfRand > da)
            f << QStringLiteral("%1 column %2 heading '%3': needs %4, has %5")
                     .arg(v->objectName())
                     .arg(s)
                     .arg(k)
                     .arg(breiteDerZeilen(kfm, k) + kopfRand)
                     .arg(da);
        for (int z = 0; z < zeilen; ++z) {
            const QString t = m->data(m->index(z, s), Qt::DisplayRole).toString();
            if (fm.horizontalAdvance(t) + zellRand > da) {
                f << QStringLiteral("%1 column %2 row %3 '%4': needs %5, has %6")
                         .arg(v->objectName())
                         .arg(s)
                         .arg(z)
                         .arg(t)
                         .arg(fm.horizontalAdvance(t) + zellRand)
                         .arg(da);
                break;
            }
        }
    }
    // Columns beyond the grid's width are reached by scrolling.
    const int überstand = kopf->length() - v->viewport()->width();
    if (überstand > 0
        && (v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || v->horizontalScrollBar()->maximum() <= 0))
        f << QStringLiteral("%1: the columns reach %2 px beyond the grid, which does not scroll")
                 .arg(v->objectName())
                 .arg(überstand);
    return f;
}

// The pixels that a label lacks to draw a line of capital umlauts whole:
// where it places its text (its contents, its alignment), the font's ascent
// of "ÄÖÜ" above the first line's baseline and its descent below the last
// must lie inside the label. -1: the label shows no plain text.
int fnc_UmlautFehlt(const QLabel* l)
{
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))
        || !l->pixmap().isNull())
        return -1;
    const QFontMetricsF fm(l->font());
    const qreal umlaut = -fm.tightBoundingRect(QStringLiteral("ÄÖÜ")).top();
    const QRect r = l->contentsRect();
    const int zeilenzahl = l->wordWrap() ? 1 : int(l->text().split(QRegularExpression(QStringLiteral("\r\n|[\r\n]"))).size());
    const qreal höhe = fm.height() + (zeilenzahl - 1) * fm.lineSpacing();
    const Qt::Alignment a = l->alignment();
    const qreal oben = a & Qt::AlignTop      ? r.top()
                       : a & Qt::AlignBottom ? r.top() + r.height() - höhe
                                             : r.top() + (r.height() - höhe) / 2;
    const qreal kopf = oben + fm.ascent() - umlaut;   // the dots' top
    const qreal fuß = oben + fm.ascent() + (zeilenzahl - 1) * fm.lineSpacing() + fm.descent();
    const qreal fehlt = std::max(-kopf, fuß - l->height());
    return fehlt > 0.01 ? int(std::ceil(fehlt)) : 0;
}
