#pragma once
// A read-only grid bound to a data control: the rows of its record set, the
// columns bound to fields by name, a caption bar above the column headers.
//  - The column headers are the grid's own: they stay when the data control
//    reads new rows or another statement; a column without a header shows
//    its field name.
//  - The grid follows the data control's current row, and a click or a key
//    in the grid moves the data control (beiZeilenwechsel runs then).
//  - Nothing can be edited, added or deleted through it.
#include <QFrame>
#include <QStringList>
#include <functional>
#include <vector>

class DatenSteuerung;
class QLabel;
class QTableView;
class QVariant;
class GitterModell;

class DatenGitter : public QFrame {
    Q_OBJECT
public:
    DatenGitter(QWidget* eltern, const char* name);
    ~DatenGitter() override;

    void setDatenquelle(DatenSteuerung* d);
    DatenSteuerung* datenquelle() const { return m_quelle; }

    // The fields shown, in column order.
    void setSpalten(const QStringList& felder);
    const QStringList& spalten() const { return m_felder; }
    void setSpaltenkopf(int spalte, const QString& text);
    QString spaltenkopf(int spalte) const;
    void setSpaltenAusrichtung(int spalte, Qt::Alignment a);
    // How a column shows its values; by default texts as they are, numbers
    // as the regional general number text, Null empty.
    void setSpaltenFormat(int spalte, std::function<QString(const QVariant&)> f);

    // The columns share the grid's width: each is as wide as its header and
    // its values need, and what is left of the width is shared out among
    // them. When their texts need more than the width, the grid scrolls.
    void setSpaltenFüllen(bool füllen);
    bool spaltenFüllen() const { return m_füllen; }

    void setCaption(const QString& text);
    QString caption() const;

    int zeilen() const;
    QString zellText(int zeile, int spalte) const;
    // The row the grid shows as current (-1: none).
    int Row() const;

    QTableView* ansicht() const { return m_ansicht; }

    // The user moved the current row (click, keys).
    std::function<void()> beiZeilenwechsel;
    // The grid received the focus.
    std::function<void()> beiFokus;

    // Standard value text of the grid (regional numbers, Null empty).
    static QString standardText(const QVariant& v);

private:
    friend class GitterModell;
    void quelleMeldet(int ereignis);
    void zeileAnzeigen();
    QVariant anzeige(int zeile, int spalte, int rolle) const;
    DatenSteuerung* m_quelle = nullptr;
    int m_beobachterId = 0;
    QStringList m_felder;
    QStringList m_köpfe;
    std::vector<Qt::Alignment> m_ausrichtung;
    std::vector<std::function<QString(const QVariant&)>> m_formate;
    QLabel* m_caption = nullptr;
    QTableView* m_ansicht = nullptr;
    GitterModell* m_modell = nullptr;
    bool m_folgt = false;   // the grid is following the data control: no move back
    bool m_füllen = false;
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Builds a grid named `name` (the name tests and the text tables use).
DatenGitter* fnc_Gitter(QWidget* eltern, const char* name);
