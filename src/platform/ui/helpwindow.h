#pragma once
// The program's help: HTML pages shipped with the program (help/de, help/en),
// shown in a help window of its own. F1 anywhere in the program opens the page
// that belongs to the active window; the main window's "?" menu opens the
// contents page.
#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;
class QPushButton;

class HilfeFenster : public QWidget {
public:
    HilfeFenster();
    void zeige(const QString& datei, int sprache);
    QTextBrowser* browser;
    QPushButton* pbZurück;
    QPushButton* pbInhalt;
};

// Opens (or brings forward) the help window with a page in the language
// `sprache` (English for 2, German otherwise; the program passes its gSprache).
// A page missing in English is shown in German. When the help is not
// installed, says so in a message.
void fnc_HilfeZeigen(int sprache, const QString& seite = QStringLiteral("index.html"));
// The help window while it is open, else nullptr.
HilfeFenster* fnc_HilfeFenster();
// Makes F1 open the help everywhere in the program (once, after the
// application object exists). `sprache` tells the language each time F1 is
// pressed; a later call may hand in another one.
void fnc_HilfeTasteEinrichten(std::function<int()> sprache);
// The page that belongs to a window (by its object name); index.html for others.
QString fnc_HilfeSeiteFür(const QString& fensterName);
// The folder of the help pages of a language ("de" or "en"), or an empty text
// when none is found. Looked for next to the program (help/, ../help,
// ../share/tamrix408/help), then in the source tree the program was built from.
QString fnc_HilfeVerzeichnis(const QString& sprache);
