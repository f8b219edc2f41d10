#pragma once
// The measuring window: runs the recipe step by step (motor to the step's
// speed, the rig's live values, the ergometer's speed as typed), judges and
// stores each step into the protocol, and puts the motor to speed 0 at the
// end. Its cycle is driven by gMessZustand and the window's activation
// (measurement/messzyklus.h): one cycle at a time.
#include "devices/aktualitaet.h"
#include "measurement/messzyklus.h"
#include "measurement/speicherregel.h"
#include "texts/meldungen_measurement.h"
#include "platform/datensteuerung.h"
#include "platform/ui/window.h"
#include <QVariant>
#include <memory>

class DatenGitter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RigPortEinmalMelden;

// What the final inspection adds to the measuring window (its store, its
// ergometer boxes, its report at closing); empty until the final inspection
// is part of the program.
struct EndprüfungAnbindung {
    std::function<void()> storeEPPrüfschritt;
    std::function<void()> schließenMitDaten;   // the report preview at closing
    std::function<void()> drehrichtungFreigeben;   // its direction button, after the motor stopped
    std::function<QString()> rezeptName, drehrichtungText, seriennummer;
    // For the older final-inspection window's closing: whether the protocol
    // has stored steps, its empty protocol removed, the report window shown,
    // the final-inspection window enabled again.
    std::function<bool()> hatMesswerte;
    std::function<void()> messwerteLöschen, berichtZeigen, endprüfFreigeben;
};
EndprüfungAnbindung& fnc_EndprüfungAnbindung();

// The two configurations of the measuring window: the measuring window of
// every test (with its final-inspection mode), and the older final-inspection
// window frmMessenEP (German only, its own chart band, torque limit and
// closing question; every store through the final inspection).
enum class Messfensterart { Messen, EndprüfungAlt };

class frmMessen : public Fenster {
public:
    frmMessen();
    ~frmMessen() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    // The cycle and its parts.
    void fnc_RunPrüfschritt();   // one activation's worth (the cycle rule decides)
    void fnc_ClearMesswerte();
    void fnc_ClearEPMesswerte();   // the live values and the reading count of the final inspection
    void fnc_EnableNavigation();
    void fnc_LoadPrüfschritt();
    void fnc_LockSollwerte();
    void fnc_SetMotorDrehzahl();
    virtual bool fnc_CheckDrehmoment();
    void fnc_CheckToleranz(double prozent, double watt, int grenzAbw);
    void fnc_StorePrüfschritt();
    void fnc_RefreshMesswerte();
    virtual void fnc_SetEPLayout();
    virtual void fnc_SetChartGrenzen();

    // Commands.
    void pbSpeichern_Click();
    void pbAbbrechen_Click();
    void pbDynMess_Click();
    void pbMessen_Click();
    void pbDrehzNull_Click();
    void pbMessenStart_Click();
    void pbAusführen_Click();
    void pbÜbernehmen_Click();
    void pbPlus_Click();
    void pbMinus_Click();
    void pbFirst_Click();
    void pbPrevious_Click();
    void pbNext_Click();
    void pbLast_Click();
    void pbFreieEing_Click();
    void fnc_StartFreieEingabe();
    void fnc_SollDrehzahlPlus();
    void fnc_SollDrehzahlMinus();

    // The kind of a free step.
    void cmbMessArt_KeyPress(QKeyEvent* k);
    void cmbMessArt_Change();
    void cmbMessArt_Click();

    // The set-point boxes.
    void txtSoll_n_GotFocus();
    void txtSoll_P_GotFocus();
    void txtSoll_n_LostFocus();
    void txtSoll_P_LostFocus();
    // Returns true when the key was taken (the trim keys "+" and "-").
    bool txtSoll_n_KeyPress(QKeyEvent* k);
    void txtSoll_P_KeyPress(QKeyEvent* k);
    void Timer1_6R_Timer();
    void Timer2_6R_Timer();
    void ti_nSSTwo_Timer();
    void pbSave_Click();
    void fnc_ShowErgometerAntwort();

    // Live boxes.
    void liveBox_Change(LiveBox box);
    void txtIST_n_ergom_KeyPress(QKeyEvent* k);
    void txtIST_n_ergom_LostFocus();

    // Controls.
    QLabel *label3, *Label1, *laRezName, *laDrehR;
    QLineEdit* txtToleranz;
    QGroupBox *Frame1, *Frame2, *fraMesswerte, *fraAnzeigen;
    QLabel *laPrSchritt, *lbDrehzahl, *Label2, *lbLeistung, *Label4, *lbPrArt, *laKorrF;
    QLineEdit *txtSoll_n, *txtSoll_P, *txtMessArt;
    QComboBox* cmbMessArt;
    QPushButton *pbPlus, *pbMinus, *pbÜbernehmen;
    QPushButton *pbFirst, *pbPrevious, *pbNext, *pbLast;
    QPushButton *pbAbbrechen, *pbDrehzNull, *pbFreieEing, *pbAusführen, *pbMessen, *pbDynMess, *pbSpeichern,
        *pbMessenStart, *pbSave;
    QLabel *Label5, *Label13, *Label6, *Label14, *Label7, *Label15, *Label8, *Label17, *Label16, *Label22,
        *lblMessSchritte;
    QLineEdit *txtIST_n_tamrix, *txtIST_D_tamrix, *txtIST_P_tamrix, *txtIST_n_ergom;
    QLabel *Label10, *Label9, *Label11, *Label12, *Label18, *Label19, *Label20, *Label21;
    DatenGitter *DBGrid1, *DBGrid2;
    QTimer *Timer1_6R, *Timer2_6R, *ti_nSSTwo;

    // Data controls.
    DatenSteuerung dataRezept;
    DatenSteuerung dataMesswerte;

    // Form-level values.
    QString mMessArtTaste;
    int mMessArtGetippt = 0;
    QString mSollNVorher, mSollPVorher;
    QVariant mDrehzahlRezept;
    double mKorrekturfaktor = 1.0;
    QString mRezeptSQL;
    int mDrehzahlNull = 0;
    int mErgebnisOhneMU = 0;
    QString mErgebnisMitMU;
    QVariant mMUProzent;
    double mTolProzent = 0, mTolWatt = 0;
    int mTolGrenzAbw = 0;
    int mRezeptAbgearbeitet = 0;
    int mMessenGestartet = 0;
    QString mSSCode;

    Messzyklus& zyklus() { return *m_zyklus; }
    Messfensterart art() const { return m_art; }
    // Whether set-points wait to be executed (pbAusführen light blue).
    bool sollwerteWarten() const;
    // Whether the live values are current (devices/aktualitaet.h): what the
    // greying, Speichern and the final inspection's automatic store ask.
    const Aktualität& aktualität() const { return m_aktualität; }

protected:
    explicit frmMessen(Messfensterart art);
    // An unload while the window's cycle is on the stack (Beenden after the
    // recipe's end, clicked during a wait of the cycle): the window is
    // deleted once the cycle has unwound, never under it.
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void löschenWennAufgeschoben();
    virtual void ersteAktivierung();
    // Shows the message of the measuring window, or its German-only twin in
    // the older final-inspection window.
    template <typename Alt>
    int meldung(MeldungMessen m, Alt alt) const
    {
        return m_art == Messfensterart::EndprüfungAlt ? fnc_Meldung(alt) : fnc_Meldung(m);
    }
    bool alt() const { return m_art == Messfensterart::EndprüfungAlt; }
    // The end of every load: correction factor 1, the protocol choice open,
    // the measuring state after an end or error, else ready.
    void ladenAbschließen();
    // The recipe's name and the direction, from the final inspection or the main window.
    void kopfZeigen();

private:
    void bauen();
    bool einrichten();
    void empfangen(const std::function<bool()>& abbrechen);
    void endeAktionen();
    void schließen();
    // The closing's work on the rig and the protocol; touches no control, so
    // it may run after the window has gone.
    static void nachSchließen(Messfensterart art);
    void navigieren(int wohin, const char* code);
    void ausführenFreigebenWennVoll();
    // The range of both set-points before they are run; false (after its
    // message) when one is refused.
    bool sollwerteImBereich();
    void sollwertGeprüft(QLineEdit* box, const QString& vorher, bool drehzahl);
    void sollwertMeldung(bool drehzahl, bool keineZahl);
    void sollDrehzahlSchritt(double schritt);
    void speichernFarbe(bool freigeben);
    void ausführenFarbe(bool wartend);
    void fokusAufSpeichern();
    void schrittNotiz();
    // The rig's live values as old (grey, property "veraltet"), or the
    // ergometer's speed read over port 2.
    void werteAlsAlt(bool alt);
    void ergometerAlsAlt(bool alt);
    // Shows what the rule says now: old values grey and storing blocked;
    // values current again: the storing rule runs once more, and the values
    // turn old by themselves when the next frame is overdue.
    void aktualitätZeigen();
    // Asked by every store: false (storing blocked) when the values may not
    // be stored (fnc_WerteSpeicherbar).
    bool speichernErlaubt();
    // The step's kind and the live boxes, as the storing rule reads them.
    Schrittart schrittart() const;
    LiveWerte liveWerte() const;
    // A new cycle begins while the stream runs on (a store, Ausführen): the
    // values are old until a frame read from now on is taken.
    void neuerZyklus();
    // A frame was taken: the values are fresh; storing may be released again.
    void frameGenommen();
    // A port failed while the values were received: they are old; in normal
    // mode Ausführen opens the port anew and measures the step again.
    void portAusgefallen();
    // The headings above the grid over their column groups, each group wide
    // enough for its heading.
    void köpfeAusrichten();
    QWidget* m_kopfEinzug = nullptr;
    const Messfensterart m_art;
    std::unique_ptr<Messzyklus> m_zyklus;
    bool m_schliessendImZyklus = false;
    bool m_löschenAufgeschoben = false;
    int m_sollwertMeldungOffen = 0;   // a refused set-point's message is on its way
    Aktualität m_aktualität;
    bool m_warAktuell = false;
    QTimer* m_fristTimer = nullptr;      // the moment the next frame is overdue
    Wachfrist m_wachfrist;               // the 18 s watch's time, without the program's own boxes
    bool m_motorFehlerGemeldet = false;  // the motor command's port error was the one message
    // From the load to the first cycle's set-up (or the closing, when the
    // window closes before it): the rig's port that cannot be opened is told
    // once.
    std::unique_ptr<RigPortEinmalMelden> m_öffnenEinmal;
};

// The test's hand-over after the static correction: shows the measuring window.
void fnc_MessenZeigen();

// The measuring window loaded now (frmMessen, else the older final-inspection
// window), for the step notice, the dialogs and the final inspection that act
// on it; nullptr when none is loaded.
frmMessen* fnc_GeladenesMessfenster();
