#include "platform/ui/datumsfeld.h"
#include "platform/numbers.h"
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

// While the user types, the field's text is plain text: the keys go to the
// line edit with its signals held back, so that the date edit's own section
// logic (which jumps to the next part at a separator and reads every part on
// its own) never sees a half-typed date. Typing ends in übernehmen().

DatumsFeld::DatumsFeld(QWidget* eltern) : QDateEdit(eltern)
{
    setKeyboardTracking(false);
    // A date chosen in the calendar replaces what was typed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_tippen)
            tippenBeenden();
    });
}

void DatumsFeld::tippenBeenden()
{
    m_tippen = false;
    lineEdit()->blockSignals(false);
}

void DatumsFeld::textDesDatums()
{
    const QString text = textFromDateTime(dateTime());
    if (lineEdit()->text() != text) {
        const QSignalBlocker sperre(lineEdit());
        lineEdit()->setText(text);
    }
}

bool DatumsFeld::übernehmen()
{
    if (!m_tippen)
        return true;
    const QString getippt = lineEdit()->text();
    const QString vorher = textFromDateTime(dateTime());
    tippenBeenden();
    const QDate d = fnc_DatumEingabeLesen(getippt);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        setDate(d);
        textDesDatums();
        return true;
    }
    // Refused: the earlier date is shown again before anyone is told.
    setDateTime(dateTime());
    textDesDatums();
    if (getippt == vorher)
        return true;   // typed back to what it was: nothing refused
    // The message after the key or focus event that ended the typing, never
    // inside it.
    QTimer::singleShot(0, this, [this, getippt] {
        if (beiUngültig)
            beiUngültig(getippt);
    });
    return false;
}

void DatumsFeld::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    const bool strg = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_tippen) {
            // The typed date is taken once; the date edit's own Enter would
            // announce the date a second time.
            übernehmen();
            e->ignore();
            emit editingFinished();
            return;
        }
        QDateEdit::keyPressEvent(e);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Steps start from a whole date: a refused text steps nothing.
        if (m_tippen && !übernehmen())
            return;
        QDateEdit::keyPressEvent(e);
        return;
    case Qt::Key_Escape:
        if (m_tippen) {
            tippenBeenden();
            setDateTime(dateTime());
            textDesDatums();
            return;
        }
        QDateEdit::keyPressEvent(e);
        return;
    default:
        break;
    }
    const bool bearbeitet = k == Qt::Key_Backspace || k == Qt::Key_Delete ||
                            (!strg && !e->text().isEmpty() && e->text().at(0).isPrint());
    const bool bewegt = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
    if (bearbeitet && !m_tippen) {
        m_tippen = true;
        lineEdit()->blockSignals(true);
    }
    if (m_tippen && (bearbeitet || bewegt || e->matches(QKeySequence::SelectAll))) {
        lineEdit()->event(e);   // plain text editing, checked by validate()
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

void DatumsFeld::focusOutEvent(QFocusEvent* e)
{
    übernehmen();
    QDateEdit::focusOutEvent(e);
}

bool DatumsFeld::focusNextPrevChild(bool next)
{
    // Tab leaves the field as it leaves a text box, with the typed date
    // taken; it does not walk the parts of the date.
    übernehmen();
    return QWidget::focusNextPrevChild(next);
}

QValidator::State DatumsFeld::validate(QString& text, int& pos) const
{
    if (!m_tippen)
        return QDateEdit::validate(text, pos);
    if (fnc_DatumEingabeLesen(text).isValid())
        return QValidator::Acceptable;
    // Digits and the separators of dates: anything else is not typed at all.
    if (text.size() > 12)
        return QValidator::Invalid;
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') &&
            c != QLatin1Char(' '))
            return QValidator::Invalid;
    return QValidator::Intermediate;
}

void DatumsFeld::fixup(QString& text) const
{
    if (!m_tippen)
        QDateEdit::fixup(text);
}

QDateTime DatumsFeld::dateTimeFromText(const QString& text) const
{
    if (!m_tippen)
        return QDateEdit::dateTimeFromText(text);
    const QDate d = fnc_DatumEingabeLesen(text);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : dateTime();
}

DatumsFeld* fnc_DatumsFeld(QWidget* eltern, const char* name, int sprache)
{
    auto* p = new DatumsFeld(eltern);
    p->setObjectName(QString::fromLatin1(name));
    // Month and day names in the UI language chosen in the program, the date
    // itself in the user's short date format. (The calendar exists once the
    // popup is switched on.)
    p->setCalendarPopup(true);
    p->setLocale(fnc_SprachLocale(sprache));
    p->calendarWidget()->setLocale(fnc_SprachLocale(sprache));
    p->setDisplayFormat(fnc_RegionalDatumsformat());
    return p;
}
