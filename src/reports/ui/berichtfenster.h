#pragma once
// What the two report windows share: the protocol list, the five report-kind
// options, Vorschau and Komplett, Druck, Sichern and Beenden, the report runs
// and the PDF filing. The window for open protocols reads the working
// tables, the one for archived protocols the permanent ones; each gives its
// own error codes.
//  - List items carry their protocol number (item data); a text counts as a
//    protocol only when it is an item, letter for letter.
//  - A run fills its work table (one transaction) and draws its report from
//    it; a fill that failed is reported and that kind is not put out.
//  - Destinations: Vorschau ticked the print preview, clear the program's
//    current printer; Sichern writes the files itself into the protocol's
//    folder below the PDF folder, each followed by the box that says so, and
//    at the end names the folder when it wrote any.
#include "platform/ui/window.h"
#include "reports/berichte.h"
#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QTextDocument;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

struct BerichtFehlercodes {
    QString fill1, fill2, fill3, fill4, gKlasse, ok, optionen, liste;
};

class BerichtFenster : public Fenster {
public:
    QLabel* Label1;
    QComboBox* cmbBericht;
    QGroupBox* fraDruck;
    QRadioButton* rbDruck1;
    QRadioButton* rbDruck2[2];
    QRadioButton* rbDruck3;
    QRadioButton* rbDruck4;
    QCheckBox* cbVorschau;
    QCheckBox* cbKomplett;
    QPushButton* OKButton;
    QPushButton* pbSichern;
    QPushButton* CancelButton;

    int mSichern = 0;
    int mGKlasse = 0;

    void cbVorschau_Click() {}
    void OKButton_Click();
    void pbSichern_Click();
    void CancelButton_Click() { Unload(); }

    // Mode 1 reads the PDF settings into gDruckerPDF, gPDFOrdner and
    // gPreviousPrinter and makes the PDF printer the program's printer;
    // mode 2 puts the earlier printer back. The system's default printer is
    // never touched. The folder is taken whether or not a printer is named
    // (the program writes the files itself). Errors are reported (1085); a
    // mode 1 that could not read the settings switches nothing and returns
    // false, so that no mode 2 follows it.
    bool fnc_PrintPDF(int modus);
    void fnc_EnableDruckOptionen();

    // One run of one kind; false when the click should end (no printer, a
    // file that could not be written).
    bool fnc_PrintDeckblatt() { return lauf(BerichtArt::Deckblatt); }
    bool fnc_PrintMessergebnisse() { return lauf(BerichtArt::Messergebnisse); }
    bool fnc_PrintBlutdruck() { return lauf(BerichtArt::Blutdruck); }
    bool fnc_PrintSecControl() { return lauf(BerichtArt::SecControl); }

    // Files the report as <PDF folder>/PDF/<n>/<n><kind suffix> and then says
    // so in its box; the folders on the way are made when missing. A file of
    // an earlier save is replaced only when the inspector agrees (false:
    // kept, nothing written). A folder that cannot be made or a file that
    // cannot be written is reported with its path and the system's reason;
    // false then.
    bool fnc_SavePDF(QTextDocument& doc, BerichtArt art, const QString& titel, bool& geschrieben);

    // The item whose text is exactly the list's text; -1 when none.
    int eintragIndex() const;

protected:
    BerichtFenster(const char* name, BerichtQuelle quelle, BerichtFehlercodes codes);

    // The protocol the list's text names: an item's number; for a text that
    // is no item the window decides (0: none).
    virtual int32_t nummerDesTexts() const;
    // Called after a report went out.
    virtual void nachLauf(BerichtArt) {}
    // Whether a protocol with measured values preselects the results with conformity.
    virtual bool vorauswahlBeiMesswerten() const { return true; }

    // Puts the entries into the protocol list (cmbBericht), no item chosen
    // and the text empty.
    static void einträgeSetzen(QComboBox* c, std::vector<ProtokollEintrag> liste);

    QVBoxLayout* m_oben;   // the rows above the options (the archive window puts its customers here)
    BerichtQuelle m_quelle;
    BerichtFehlercodes m_codes;

private:
    bool lauf(BerichtArt art);
    void füllen(BerichtArt art);
    bool m_ordnerWarnung = false;
    bool m_pdfGeschrieben = false;   // this click's save wrote a file
};
