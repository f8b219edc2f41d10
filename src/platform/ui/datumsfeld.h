#pragma once
// The date picker of every window: a date field with a calendar that drops
// down, showing its date in the user's short date format with month and day
// names in the UI language.
//  - A typed date is taken whole, once typing ends (Enter, Tab, the focus
//    leaving the field, an arrow key stepping it): in the user's short date
//    form with a four-digit year, or as yyyy-MM-dd. Typing is free text; no
//    part of it is dropped or moved to another part of the date on the way.
//  - A typed text that is no such date is refused: the field shows its
//    earlier date again and, once the event that ended the typing is over,
//    `beiUngültig` is told the refused text (the window shows its message
//    there).
//  - The date changes (dateChanged) once per taken date, never digit by digit.
#include <QDateEdit>
#include <functional>

class DatumsFeld : public QDateEdit {
public:
    explicit DatumsFeld(QWidget* eltern = nullptr);

    // Told the refused text after the field has its earlier date back.
    std::function<void(const QString& getippt)> beiUngültig;

    // Takes what was typed since typing began (as Enter does); false when it
    // was refused. Nothing typed: true.
    bool übernehmen();
    // Whether text has been typed that is not yet taken.
    bool tippt() const { return m_tippen; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    void tippenBeenden();
    void textDesDatums();   // the field's text is its date's again
    bool m_tippen = false;
};

// Builds a picker named `name`, as the windows' date fields are built.
DatumsFeld* fnc_DatumsFeld(QWidget* eltern, const char* name, int sprache);
