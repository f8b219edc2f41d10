#pragma once
// What the two check windows share: the protocol the chooser gives them, the
// saved flag, the frame of the working standard used, the exit rule and the
// placing of the values the chooser reads for them.
#include "protocols/pruefprotokolle.h"
#include "kernel/errorreport.h"
#include "platform/ui/window.h"
#include "texts/meldungen_protocols.h"
#include <QString>
#include <cstdint>
#include <optional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The frame "Verwendetes Normal": Normal, Kenn-Nr., kalibriert von, kalibriert
// bis, Kalibrierschein-Nr., left to right.
struct NormalRahmen {
    QGroupBox* Frame1;
    QLabel *lbNormal, *Label20, *Label21, *Label22, *Label23;
    QLineEdit *txtNormalNr, *txtKennNr, *txtkalibriertVon, *txtKalScheinNr;
    QDateEdit* dtpkalibriertBis;
};
// lbNormalName: the head of the standard's own number ("Normal").
NormalRahmen fnc_NormalRahmen(QWidget* eltern, const char* lbNormalName);
// The date picker shows a stored text: the short date it holds; a text that is
// no date leaves the picker as it is.
void fnc_DatumAnzeigen(QDateEdit* dtp, const QString& text);
// The picker's date as it is stored: the short date text.
QString fnc_DatumText(const QDateEdit* dtp);

class PrüfFenster : public Fenster {
public:
    explicit PrüfFenster(Prüfart art);

    // The protocol of this opening, from the chooser's OK: its number and
    // whether it was an existing protocol. Kept until the window closes,
    // whatever other windows write into gProtokollID afterwards.
    void fnc_ProtokollZuweisen(int32_t protokollID, bool vorhanden);
    std::optional<int32_t> protokoll() const { return mProtokoll; }
    bool vorhanden() const { return mVorhanden; }
    bool gespeichert() const { return mGespeichert; }
    Prüfart art() const { return mArt; }

    // A value read by the chooser into its control.
    virtual void fnc_WertSetzen(const Zuweisung& z) = 0;

    void Form_Unload(bool& cancel) override;
    // The exit command: the exit rule, then the window closes. A failing rule
    // is reported and the window stays open.
    void pbexit_Click();

    QPushButton* pbDelete = nullptr;

protected:
    // The delete command: the check goes (with its protocol, when nothing else
    // hangs on it), the window closes, then the confirmation.
    void löschenUndSchließen(const FehlerForm& fehlerForm, MeldungProtokolle meldung);
    // Runs the exit rule once per opening; reports a failure. True when done.
    bool exitRegel();

    virtual FehlerForm fehlerExit() const = 0;
    virtual FehlerForm fehlerOk() const = 0;

    bool mGespeichert = false;

private:
    Prüfart mArt;
    std::optional<int32_t> mProtokoll;
    bool mVorhanden = false;
    bool mExitGelaufen = false;
};

// The common error form of the check windows: "Fehler 9901- " / "ERROR 9901 - ".
FehlerForm fnc_PrüfFehlerForm(const QString& code);
