/*
 * Drives the lever-arm calibration as a sequence kept in the global gKalibrierSchritt. Each time
 * the window becomes active, it asks fnc_KalibrierAktion what the current step and situation
 * (busy, motor on, correction window open) call for. It then offers or runs the start, opens the
 * static correction or the mounting dialogs, queries the rig's mode or opens the torque window.
 * Child windows move the step on and close, and the activation that follows picks up the new step.
 * Three flags guard the blocking device calls, and two hooks installed from outside show the
 * direction dialog and react to the end of calibration.
 */
#include "calibration/frmKalibrierung.h"
#include "calibration/frmHistory.h"
#include "calibration/frmMomentKal.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmOberfl.h"
#include "calibration/frmStatMessen.h"
#include "calibration/kalibrierung.h"
#include "calibration/ui/settexts_calibration.h"
#include "devices/modcom.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/waits.h"
#include "texts/meldungen_calibration.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

// A function-local static, so the hook exists from its first use and stays empty until the shell
// assigns it; pbStart_Click checks for an empty hook before calling.
std::function<void()>& fnc_KalDrehrichtungDialog()
{
    static std::function<void()> f;
    return f;
}

namespace {

// Builds one hidden check mark of the progress frame. Label7 is shown on the zero-point step,
// Label8 on mounting, and Label9 and Label10 by the torque window as its sides fill.
QLabel* haken(QWidget* e, const char* name)
{
    QLabel* l = fnc_Label(e, name, QString(QChar(0x2714)));
    l->setVisible(false);
    return l;
}
}  // namespace

frmKalibrierung::frmKalibrierung()
{
    setObjectName("frmKalibrierung");
    setWindowTitle(QStringLiteral("Hebelarmkalibrierung"));
    laMitteilung = fnc_Label(this, "laMitteilung", QString());
    laMitteilung->setWordWrap(true);
    laMitteilung->setAlignment(Qt::AlignCenter);
    QFont fm = laMitteilung->font();
    fm.setPointSize(12);
    fm.setBold(true);
    laMitteilung->setFont(fm);

    Frame1 = new QGroupBox(QStringLiteral("Programmfortschritt"), this);
    Frame1->setObjectName("Frame1");
    Label2 = fnc_Label(Frame1, "Label2", QStringLiteral("Einlaufen"));
    Label3 = fnc_Label(Frame1, "Label3", QStringLiteral("Statische Nullpunkt-Korrektur"));
    Label4 = fnc_Label(Frame1, "Label4", QStringLiteral("Hebelarmkalibrierung 1. Seite"));
    Label6 = fnc_Label(Frame1, "Label6", QStringLiteral("Hebelarmkalibrierung 2. Seite"));
    Label7 = haken(Frame1, "Label7");
    Label8 = haken(Frame1, "Label8");
    Label9 = haken(Frame1, "Label9");
    Label10 = haken(Frame1, "Label10");
    // Column 0 holds the check marks and column 1 the stage names, one row per stage. The minimum
    // width keeps column 0 in place while all marks are still hidden.
    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label7, 0, 0);
    g->addWidget(Label2, 0, 1);
    g->addWidget(Label8, 1, 0);
    g->addWidget(Label3, 1, 1);
    g->addWidget(Label9, 2, 0);
    g->addWidget(Label4, 2, 1);
    g->addWidget(Label10, 3, 0);
    g->addWidget(Label6, 3, 1);
    g->setColumnMinimumWidth(0, 20);

    Label1 = fnc_Label(this, "Label1", QStringLiteral("Motor-Drehrichtung"));
    laDrehrichtung = fnc_Label(this, "laDrehrichtung", QString());
    laDrehrichtung->setFrameShape(QFrame::Box);
    QFont f24 = laDrehrichtung->font();
    f24.setPointSize(24);
    laDrehrichtung->setFont(f24);
    Label5 = fnc_Label(this, "Label5", QStringLiteral("Rest-Einlaufzeit"));
    lbEinlauf = fnc_Label(this, "lbEinlauf", QString());
    lbEinlauf->setFrameShape(QFrame::Box);
    // The 48-point label shows the remaining running-in time; betriebsart later reuses it for the
    // gravity value, after relabelling Label5.
    QFont f48 = lbEinlauf->font();
    f48.setPointSize(48);
    lbEinlauf->setFont(f48);
    laInfo = fnc_Label(this, "laInfo", QString());
    pbStart = fnc_Knopf(this, "pbStart", QStringLiteral("&Start"));
    // Start stays disabled until Form_Activate receives the StartAnbieten action.
    pbStart->setEnabled(false);
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    pbHistory = fnc_Knopf(this, "pbHistory", QStringLiteral("&Historie"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(laMitteilung);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(Frame1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label1);
    rechts->addWidget(laDrehrichtung);
    rechts->addWidget(Label5);
    rechts->addWidget(lbEinlauf);
    mitte->addLayout(rechts);
    v->addLayout(mitte);
    v->addWidget(laInfo);
    auto* h = new QHBoxLayout;
    h->addWidget(pbStart);
    h->addWidget(pbHistory);
    h->addStretch();
    h->addWidget(pbAbbrechen);
    v->addLayout(h);

    connect(pbStart, &QPushButton::clicked, this, [this] { pbStart_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
    connect(pbHistory, &QPushButton::clicked, this, [this] { pbHistory_Click(); });
}

void frmKalibrierung::Form_Load()
{
    // The guard flags are cleared on every load, so a close request left from an earlier run
    // cannot fire in this one.
    m_beschäftigt = false;
    m_schliessenAngefordert = false;
    m_abbruchLäuft = false;
    try {
        fnc_SetTexts_frmKalibrierung();
        if (sprachGesetzt()) {
            laMitteilung->setText(
                tr2("Dieses Programm gestattet Ihnen die turnusmäßige Überprüfung des Mess-Systems mittels "
                    "Momenteinleitung durch den Hebelarm.",
                    "This program permits you to inspect the measurement system at regular intervals by means of "
                    "moment initiation through the lever arm."));
            laDrehrichtung->setText(tr2("Rechtslauf", "Right-Handed Rotation"));
            fnc_Desktop().setAnzeige(DesktopAnzeige::lbDrehrichtung, tr2("Rechtslauf", "Right"));
        }
        // Right-hand rotation is the default, matching the texts set just above. The first
        // activation then sees step Bereit.
        gDrehrichtung = kDrehrichtungRechts;
        gKalibrierSchritt = kKalibrierSchrittBereit;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4021"), e);
    }
}

void frmKalibrierung::Form_Activate()
{
    try {
        KalLage lage;
        // m_abbruchLäuft counts as busy, so activations caused while the cancel path closes
        // windows start no step.
        lage.beschäftigt = m_beschäftigt || m_abbruchLäuft;
        lage.motorLäuft = gMotorEin == kWahr;
        lage.korrekturOffen = istGeladen<frmStatMessen>();
        switch (fnc_KalibrierAktion(gKalibrierSchritt, lage)) {
        case KalAktion::Keine:
            break;
        case KalAktion::StartAnbieten:
            pbStart->setEnabled(true);
            pbStart->setFocus();
            break;
        case KalAktion::Starten:
            // Starten runs the start handler directly, so the sequence continues without a second
            // press of Start.
            pbStart_Click();
            break;
        case KalAktion::Nullpunkt:
            Label7->setVisible(true);
            if (sprachGesetzt())
                laInfo->setText(tr2("Statische Nullpunkt-Korrektur", "Static Zero-Point Correction"));
            // The correction window's stage is set before it is shown, so it begins at its start
            // stage.
            gStatMessStufe = kStatMessStufeStart;
            form<frmStatMessen>().Show();
            break;
        case KalAktion::Montage:
            montage();
            break;
        case KalAktion::Betriebsart:
            betriebsart();
            break;
        case KalAktion::FokusAbbrechen:
            pbAbbrechen->setFocus();
            break;
        case KalAktion::Beenden:
            if (sprachGesetzt())
                pbAbbrechen->setText(tr2("&Beenden", "&Terminate"));
            pbAbbrechen->setFocus();
            break;
        case KalAktion::Abgebrochen:
            if (sprachGesetzt())
                laInfo->setText(tr2("Kalibrierung wurde abgebrochen!", "Calibration has been dicontinued!"));
            pbAbbrechen->setFocus();
            break;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4020"), e);
    }
    // A close requested during any wait is carried out here, after the step's work, and only once
    // nothing is waiting. The flag is cleared first so the cancel cannot trigger itself again.
    if (m_schliessenAngefordert && !m_beschäftigt) {
        m_schliessenAngefordert = false;
        pbAbbrechen_Click();
    }
}

void frmKalibrierung::montage()
{
    // Marks the mounting stage. The mounting dialog and the frmNachStatNPK dialog are both shown
    // here.
    Label8->setVisible(true);
    // Both open at once, the mounting dialog in front; the next step runs
    // when the last of the two has closed and control comes back here.
    form<frmOberfl>().Show();
    form<frmNachStatNPK>().Show();
}

void frmKalibrierung::betriebsart()
{
    if (sprachGesetzt()) {
        Label5->setText(tr2("Fallbeschleunigung in m/s²", "Survicial Gravity In m/s²"));
        laInfo->setText(tr2("Test der Betriebsart", "Testing The Mode Of Operation"));
    }
    // Shows the gravity value in regional format in the label that held the running-in time.
    lbEinlauf->setText(fnc_RegionalText(gErdschwere));
    int art = kBetriebsartKeineAntwort;
    {
        // QScopedValueRollback restores the flag when the block is left, including when the query
        // throws, so a failed query cannot leave the window marked busy.
        QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
        art = fnc_QueryBetriebsart();
    }
    // A close asked for during the query takes priority: no step is set, and the tail of
    // Form_Activate performs the cancel.
    if (m_schliessenAngefordert)
        return;
    // Only a lever-arm answer moves on to the first side. Any other answer, including no answer,
    // leads to a message and back to mounting.
    if (art == kBetriebsartHebelarm) {
        gKalibrierSchritt = kKalibrierSchrittErsteSeite;
        fnc_Beep();
        if (sprachGesetzt())
            laInfo->setText(tr2("Kalibrierung", "Calibration"));
        // The AppError reaches the catch in Form_Activate and is reported under 4020.
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        const Referenzmomente r = fnc_ReferenzLesen(*gDatenbank);   // 4020 without the row ID 1
        // The reference torques go into globals, and frmMomentKal::Form_Load shows them as the
        // reference column.
        gReferenzRechts = r.rechts;
        gReferenzLinks = r.links;
        form<frmMomentKal>().Show();
        return;
    }
    // Back to mounting. The OK of frmNachStatNPK then turns Montage into Betriebsart again, or
    // into Abgebrochen when the measurement state is an error.
    gKalibrierSchritt = kKalibrierSchrittMontage;
    fnc_Beep();
    fnc_Meldung(MeldungKalibrierung::FalscheBetriebsart);
    form<frmNachStatNPK>().Show();
}

void frmKalibrierung::pbStart_Click()
{
    // A second click during the motor command is dropped.
    if (m_beschäftigt)
        return;
    try {
        pbStart->setEnabled(false);
        gMessZustand = kMessZustandMessen;
        if (gDrehrichtung != kDrehrichtungKeine) {
            gKalibrierSchritt = kKalibrierSchrittEinlaufen;
            if (sprachGesetzt())
                laInfo->setText(tr2("Motor wird eingeschaltet", "Motor is switched on"));
            // The countdown starts at gKalEinlaufMin minutes and zero seconds. The desktop timer
            // started below counts it down.
            gEinlaufRestMin = gKalEinlaufMin;
            gEinlaufRestSek = 0;
            bool ok = false;
            {
                QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
                // Switches the motor on in gDrehrichtung. abbrechenOhneSchliessen sends the same
                // command with "00" to stop it.
                ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60"));
            }
            if (ok) {
                gMotorEin = kWahr;
                fnc_Desktop().einlaufTimerStarten(skaliert(1000));
                gEinlaufStart = jetzt();
                if (sprachGesetzt())
                    laInfo->setText(tr2("Motor ist eingeschaltet", "Motor is switched on"));
            } else {
                // A message is shown only if the failed call has not already reported itself, so
                // one failure yields one message.
                if (!fnc_LetzterAufrufGemeldet())
                    fnc_Meldung(MeldungKalibrierung::MotorNichtEin);
                gMotorEin = kFalsch;
                // The step falls back to Gewählt and the status line is cleared, with the motor
                // recorded as off.
                gKalibrierSchritt = kKalibrierSchrittGewählt;
                laInfo->clear();
            }
        } else {
            fnc_Meldung(MeldungKalibrierung::DrehrichtungZuerst);
            gKalibrierSchritt = kKalibrierSchrittGewählt;
            // The direction dialog: its OK sets step 3, its closing enables
            // this window, and the activation that follows starts again.
            setEnabled(false);
            // Without an installed hook the window is enabled again at once; otherwise it would
            // stay disabled with nothing left to enable it.
            if (fnc_KalDrehrichtungDialog())
                fnc_KalDrehrichtungDialog()();
            else
                setEnabled(true);
            return;
        }
        // Reached after both a successful and a failed motor command.
        setEnabled(true);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4023"), e);
    }
}

void frmKalibrierung::pbAbbrechen_Click()
{
    // During a wait only the request is noted; Form_Activate carries it out when the wait has
    // ended.
    if (m_beschäftigt) {
        m_schliessenAngefordert = true;
        return;
    }
    abbrechenOhneSchliessen();
    // abbrechenOhneSchliessen clears m_abbruchLäuft when it ends, so it is set again around
    // Unload. Form_QueryUnload then skips a second stop.
    m_abbruchLäuft = true;
    Unload();
    m_abbruchLäuft = false;
}

// Releases the desktop's windows, sets step Keiner and stops the motor only if it is recorded as
// on. If the stop command fails, the motor state and the countdown are left as they were.
void frmKalibrierung::abbrechenOhneSchliessen()
{
    // Set on entry so that Form_Activate and Form_QueryUnload, which can run during the motor
    // wait, see the cancel in progress.
    m_abbruchLäuft = true;
    try {
        fnc_Desktop().fensterFreigeben(true);
        gKalibrierSchritt = kKalibrierSchrittKeiner;
        if (gMotorEin == kWahr) {
            bool ok = false;
            {
                QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
                ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"));
            }
            if (ok) {
                gMotorEin = kFalsch;
                fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMotein, true);
                fnc_Desktop().einlaufTimerStoppen();
                if (sprachGesetzt())
                    laInfo->setText(tr2("Motor ist ausgeschaltet", "Motor is switched off"));
            }
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4022"), e);
    }
    m_abbruchLäuft = false;
}

void frmKalibrierung::Form_QueryUnload(bool& cancel)
{
    // The cancel path has already stopped the motor and reset the step, so the close goes ahead
    // unchanged.
    if (m_abbruchLäuft)
        return;
    // The close box runs the cancel: motor to speed 0, countdown stopped,
    // step 0. During a wait the close comes once the wait has ended.
    if (m_beschäftigt) {
        m_schliessenAngefordert = true;
        cancel = true;
        return;
    }
    // Without a wait, the close proceeds with the same cancel steps as the Abbrechen button.
    abbrechenOhneSchliessen();
}

std::function<void()>& fnc_KalibrierungBeendet()
{
    // The same first-use static as the direction hook. It is empty until the main window installs
    // it.
    static std::function<void()> f;
    return f;
}

void frmKalibrierung::Form_Unload(bool&)
{
    // Called on every unload, whether after success, cancel or the close box, and only if a
    // handler is installed.
    if (fnc_KalibrierungBeendet())
        fnc_KalibrierungBeendet()();
}

void frmKalibrierung::pbHistory_Click()
{
    // It disables this window and the main window while it is open.
    form<frmHistory>().Show();
}
