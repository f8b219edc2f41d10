/*
 * Applies, reads back and checks window text tables. fnc_TextControl finds a row's control by
 * objectName below the window. setzen then tries Qt casts in a fixed order for each TextArt and
 * calls the setter that fits. The same setzen serves fnc_TexteAnwenden, which writes, and
 * fnc_TextTabellePrüfen, which passes a problem string and so only checks; fnc_TextLesen mirrors
 * the cast order to read the current text back.
 */
#include "texts/ui/textapply.h"
#include "platform/ui/datengitter.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

QString nameOf(const char* n) { return QString::fromUtf8(n); }

// Returns whether the control supports the row's property. When problem is non-null, nothing is
// written and the reason for a false result is stored there.
bool setzen(QWidget& fenster, QObject* o, const TextZeile& z, const QString& text, QString* problem)
{
    auto fail = [&](const QString& p) {
        if (problem)
            *problem = p;
        return false;
    };
    const bool nurPrüfen = problem != nullptr;
    switch (z.art) {
    case TextArt::Caption:
        // The window itself is tested first, so its title is set even when its type would also
        // match one of the casts below.
        if (o == &fenster) { if (!nurPrüfen) fenster.setWindowTitle(text); return true; }
        if (auto* w = qobject_cast<QLabel*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        if (auto* w = qobject_cast<QAbstractButton*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        if (auto* w = qobject_cast<QGroupBox*>(o)) { if (!nurPrüfen) w->setTitle(text); return true; }
        if (auto* w = qobject_cast<QMenu*>(o)) { if (!nurPrüfen) w->setTitle(text); return true; }
        if (auto* w = qobject_cast<QAction*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        // Fallback for other top-level widgets; a plain child widget of none of the types above
        // fails.
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) { if (!nurPrüfen) w->setWindowTitle(text); return true; }
        return fail("no caption");
    case TextArt::ToolTip:
        if (auto* w = qobject_cast<QWidget*>(o)) { if (!nurPrüfen) w->setToolTip(text); return true; }
        if (auto* w = qobject_cast<QAction*>(o)) { if (!nurPrüfen) w->setToolTip(text); return true; }
        return fail("no tool tip");
    case TextArt::ColumnHeader:
        if (auto* g = qobject_cast<DatenGitter*>(o)) {
            // The grid keeps its headers across re-queries.
            if (z.index < 0) return fail("column out of range");
            // No upper column bound is checked for this grid, unlike the widget branches below.
            if (!nurPrüfen) g->setSpaltenkopf(z.index, text);
            return true;
        }
        if (auto* w = qobject_cast<QTableWidget*>(o)) {
            if (z.index < 0 || z.index >= w->columnCount()) return fail("column out of range");
            if (!nurPrüfen) {
                // A column may have no header item yet, so one is created first; the table takes
                // ownership of it.
                if (!w->horizontalHeaderItem(z.index)) w->setHorizontalHeaderItem(z.index, new QTableWidgetItem);
                w->horizontalHeaderItem(z.index)->setText(text);
            }
            return true;
        }
        if (auto* w = qobject_cast<QTreeWidget*>(o)) {
            if (z.index < 0 || z.index >= w->columnCount()) return fail("column out of range");
            if (!nurPrüfen) w->headerItem()->setText(z.index, text);
            return true;
        }
        if (auto* w = qobject_cast<QTableView*>(o)) {
            // Grids keep their headers across re-queries in the property "Spaltenkoepfe".
            QStringList köpfe = w->property("Spaltenkoepfe").toStringList();
            const int spalten = w->model() ? w->model()->columnCount() : köpfe.size();
            // A column is valid when it exists in the model or already has a stored header. For
            // example, a model with 3 columns and no stored headers accepts 0 to 2 and rejects 3;
            // once 5 headers are stored, 4 is accepted too.
            if (z.index < 0 || (z.index >= spalten && z.index >= köpfe.size())) return fail("column out of range");
            if (!nurPrüfen) {
                while (köpfe.size() <= z.index) köpfe << QString();
                // After padding, index 4 on a two-entry list leaves five entries, the ones between
                // empty.
                köpfe[z.index] = text;
                w->setProperty("Spaltenkoepfe", köpfe);
                if (w->model()) w->model()->setHeaderData(z.index, Qt::Horizontal, text);
            }
            return true;
        }
        return fail("no columns");
    case TextArt::GridTitle:
        if (auto* g = qobject_cast<DatenGitter*>(o)) { if (!nurPrüfen) g->setCaption(text); return true; }
        if (auto* w = qobject_cast<QGroupBox*>(o)) { if (!nurPrüfen) w->setTitle(text); return true; }
        if (auto* w = qobject_cast<QLabel*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        // Any other widget gets a dynamic Caption property, which fnc_TextLesen reads back.
        if (auto* w = qobject_cast<QWidget*>(o)) { if (!nurPrüfen) w->setProperty("Caption", text); return true; }
        return fail("no grid title");
    case TextArt::ListItem:
        if (auto* w = qobject_cast<QComboBox*>(o)) {
            // A position one past the end is allowed and appends: with two entries, index 2 adds a
            // third and index 3 fails.
            if (z.index < 0 || z.index > w->count()) return fail("list position out of range");
            if (!nurPrüfen) {
                if (z.index == w->count()) w->addItem(text);
                else w->setItemText(z.index, text);
            }
            return true;
        }
        if (auto* w = qobject_cast<QListWidget*>(o)) {
            if (z.index < 0 || z.index > w->count()) return fail("list position out of range");
            if (!nurPrüfen) {
                if (z.index == w->count()) w->addItem(text);
                else w->item(z.index)->setText(text);
            }
            return true;
        }
        return fail("no list");
    case TextArt::Text:
        if (auto* w = qobject_cast<QLineEdit*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        if (auto* w = qobject_cast<QTextEdit*>(o)) { if (!nurPrüfen) w->setPlainText(text); return true; }
        if (auto* w = qobject_cast<QPlainTextEdit*>(o)) { if (!nurPrüfen) w->setPlainText(text); return true; }
        if (auto* w = qobject_cast<QLabel*>(o)) { if (!nurPrüfen) w->setText(text); return true; }
        // Only an editable combo box takes free text; a non-editable one fails.
        if (auto* w = qobject_cast<QComboBox*>(o); w && w->isEditable()) { if (!nurPrüfen) w->setEditText(text); return true; }
        return fail("no text");
    }
    // Reached only for a TextArt value outside the cases handled above.
    return fail("unknown property");
}

// For these kinds, the row's index is a list position or column, not a control-array index, so the
// control lookup is given -1 instead.
bool istListenIndex(TextArt a) { return a == TextArt::ListItem || a == TextArt::ColumnHeader; }

}  // namespace

QObject* fnc_TextControl(QWidget& fenster, const char* name, int index)
{
    const QString n = nameOf(name);
    // An empty name or the window's own objectName addresses the window itself, as the
    // window-title rows do.
    if (n.isEmpty() || n == fenster.objectName())
        return &fenster;
    // findChildren searches recursively by default, so controls nested in containers are found
    // too.
    const auto kandidaten = fenster.findChildren<QObject*>(n);
    for (QObject* o : kandidaten) {
        const QVariant idx = o->property("Index");
        // Takes the first candidate that matches: any candidate when index is negative, one
        // without an Index property, or one whose Index equals index. For example, index 2 over
        // candidates with Index 0 and 2 picks the second.
        if (index < 0 || !idx.isValid() || idx.toInt() == index)
            return o;
    }
    return nullptr;
}

void fnc_TexteAnwenden(QWidget& fenster, const TextTabelle& tabelle, int sprache)
{
    if (sprache != 1 && sprache != 2)
        return;
    for (const TextZeile& z : tabelle) {
        const QString text = textFür(z, sprache);
        // A null text means the language column is nullptr, so the control keeps its current text.
        if (text.isNull())
            continue;
        QObject* o = fnc_TextControl(fenster, z.control, istListenIndex(z.art) ? -1 : z.index);
        // Rows whose control is missing are skipped silently; fnc_TextTabellePrüfen reports them.
        if (o)
            setzen(fenster, o, z, text, nullptr);
    }
}

QString fnc_TextLesen(QWidget& fenster, const TextZeile& z)
{
    QObject* o = fnc_TextControl(fenster, z.control, istListenIndex(z.art) ? -1 : z.index);
    if (!o)
        return QString();
    switch (z.art) {
    case TextArt::Caption:
        if (o == &fenster) return fenster.windowTitle();
        if (auto* w = qobject_cast<QLabel*>(o)) return w->text();
        if (auto* w = qobject_cast<QAbstractButton*>(o)) return w->text();
        if (auto* w = qobject_cast<QGroupBox*>(o)) return w->title();
        if (auto* w = qobject_cast<QMenu*>(o)) return w->title();
        if (auto* w = qobject_cast<QAction*>(o)) return w->text();
        if (auto* w = qobject_cast<QWidget*>(o)) return w->windowTitle();
        break;
    case TextArt::ToolTip:
        if (auto* w = qobject_cast<QWidget*>(o)) return w->toolTip();
        if (auto* w = qobject_cast<QAction*>(o)) return w->toolTip();
        break;
    case TextArt::ColumnHeader:
        if (auto* g = qobject_cast<DatenGitter*>(o)) return g->spaltenkopf(z.index);
        // A missing header item gives a null QString.
        if (auto* w = qobject_cast<QTableWidget*>(o)) return w->horizontalHeaderItem(z.index) ? w->horizontalHeaderItem(z.index)->text() : QString();
        if (auto* w = qobject_cast<QTreeWidget*>(o)) return w->headerItem()->text(z.index);
        if (auto* w = qobject_cast<QTableView*>(o)) return w->property("Spaltenkoepfe").toStringList().value(z.index);
        break;
    case TextArt::GridTitle:
        if (auto* g = qobject_cast<DatenGitter*>(o)) return g->caption();
        if (auto* w = qobject_cast<QGroupBox*>(o)) return w->title();
        if (auto* w = qobject_cast<QLabel*>(o)) return w->text();
        // Reads the dynamic Caption property of any object not matched above, the property that
        // setzen's fallback writes.
        return o->property("Caption").toString();
    case TextArt::ListItem:
        if (auto* w = qobject_cast<QComboBox*>(o)) return w->itemText(z.index);
        if (auto* w = qobject_cast<QListWidget*>(o)) return w->item(z.index) ? w->item(z.index)->text() : QString();
        break;
    case TextArt::Text:
        if (auto* w = qobject_cast<QLineEdit*>(o)) return w->text();
        if (auto* w = qobject_cast<QTextEdit*>(o)) return w->toPlainText();
        if (auto* w = qobject_cast<QPlainTextEdit*>(o)) return w->toPlainText();
        if (auto* w = qobject_cast<QLabel*>(o)) return w->text();
        if (auto* w = qobject_cast<QComboBox*>(o)) return w->currentText();
        break;
    }
    return QString();
}

QStringList fnc_TextTabellePrüfen(QWidget& fenster, const TextTabelle& tabelle)
{
    QStringList probleme;
    for (const TextZeile& z : tabelle) {
        // Each problem is prefixed with the row's control name and index, as in "rbDruck2(1):
        // ...".
        const QString wo = QStringLiteral("%1(%2)").arg(nameOf(z.control)).arg(z.index);
        QObject* o = fnc_TextControl(fenster, z.control, istListenIndex(z.art) ? -1 : z.index);
        if (!o) {
            probleme << wo + QStringLiteral(": control not found");
            continue;
        }
        // fnc_TextControl accepts a candidate without an Index property for any index, and this
        // check reports that case. A missing property reads as 0, so a row with index 0 passes
        // against such a control.
        if (!istListenIndex(z.art) && z.index >= 0 && o->property("Index").toInt() != z.index)
            probleme << wo + QStringLiteral(": index not found");
        QString problem;
        // Check mode: passing a problem pointer makes setzen test the control's type and range
        // with an empty text and change nothing.
        if (!setzen(fenster, o, z, QString(), &problem))
            probleme << wo + QStringLiteral(": ") + problem;
    }
    return probleme;
}
