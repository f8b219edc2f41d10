/*
 * Runs the static zero-point and gain correction. Form_Load fixes whether the correction serves a
 * measurement or a calibration, connects the correction routine's display callbacks to this
 * window's controls and reads the working standard. Each activation asks fnc_StatMessPlan for the
 * next stage, runs the preparation or the measurement, and then lets fnc_StatMessDanach choose
 * between cancel, finish or nothing. The preparation and tolerance dialogs are opened through the
 * callbacks; when they close, this window is activated again. While m_beschäftigt is set,
 * activations return at once, and Abbrechen or a close request only sets m_abbruchAngefordert,
 * which is acted on after the wait. Form_Unload sets the measuring state and detaches the
 * callbacks.
 */
#include "calibration/frmStatMessen.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmVorStatNPK.h"
#include "calibration/statmessen.h"
#include "calibration/ui/driftskala.h"
#include "calibration/ui/settexts_calibration.h"
#include "calibration/zahltext.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "platform/database.h"
#include "platform/ui/controls.h"
#include "texts/meldungen_calibration.h"
#include "texts/tables_calibration.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>


frmStatMessen::frmStatMessen()
{
    setObjectName("frmStatMessen");
    setWindowTitle(QStringLiteral("Statische Nullpunktkorrektur und Verstärkungskontrolle"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(p);

    Label3 = fnc_Label(this, "Label3", QStringLiteral("Referenzwert"));
    Label4 = fnc_Label(this, "Label4", QStringLiteral("Messwert"));
    Label5 = fnc_Label(this, "Label5", QStringLiteral("Differenz"));
    Label1 = fnc_Label(this, "Label1", QStringLiteral("in N m"));
    Label7 = fnc_Label(this, "Label7", QStringLiteral("in N m"));
    Label9 = fnc_Label(this, "Label9", QStringLiteral("in N m"));
    Label8 = fnc_Label(this, "Label8", QStringLiteral("Offset-Drift"));
    Label2 = fnc_Label(this, "Label2", QStringLiteral("Gain-Drift"));
    // The offset row's reference is always zero, shown as the drifts are.
    txtOffset1 = fnc_AnzeigeFeld(this, "txtOffset1", fnc_ZahlRegional(0.0, QStringLiteral("0.000")));
    txtOffset2 = fnc_AnzeigeFeld(this, "txtOffset2");
    lblOffsetDiff = fnc_Label(this, "lblOffsetDiff", QString());
    txtGain1 = fnc_AnzeigeFeld(this, "txtGain1");
    txtGain2 = fnc_AnzeigeFeld(this, "txtGain2");
    lblGainDiff = fnc_Label(this, "lblGainDiff", QString());

    Frame1 = new QGroupBox(QStringLiteral("Offset-Drift"), this);
    Frame1->setObjectName("Frame1");
    skalaOffset = new DriftSkala(Frame1, "AnzWert_O", 150);
    (new QVBoxLayout(Frame1))->addWidget(skalaOffset);
    Frame2 = new QGroupBox(QStringLiteral("Gain-Drift"), this);
    Frame2->setObjectName("Frame2");
    skalaGain = new DriftSkala(Frame2, "AnzWert_G", 150);
    (new QVBoxLayout(Frame2))->addWidget(skalaGain);

    laMeldung = fnc_Label(this, "laMeldung", QStringLiteral("Statische Nullpunkt-Korrektur beendet"));
    laMeldung->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; border: 1px solid black; }"));
    laMeldung->setAlignment(Qt::AlignCenter);
    // The red banner stays hidden until the routine reports the end through the fertig callback.
    laMeldung->setVisible(false);
    laInfo = fnc_Label(this, "laInfo", QString());
    pbWeiter = fnc_Knopf(this, "pbWeiter", QStringLiteral("&Weiter"));
    // Weiter stays disabled until the fertig callback enables it.
    pbWeiter->setEnabled(false);
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    pbReset = fnc_Knopf(this, "pbReset", QStringLiteral("&Reset"));
    pbReset->setVisible(false);

    auto* g = new QGridLayout;
    g->addWidget(Label3, 0, 1);
    g->addWidget(Label4, 0, 2);
    g->addWidget(Label5, 0, 3);
    g->addWidget(Label1, 1, 1);
    g->addWidget(Label7, 1, 2);
    g->addWidget(Label9, 1, 3);
    g->addWidget(Label8, 2, 0);
    g->addWidget(txtOffset1, 2, 1);
    g->addWidget(txtOffset2, 2, 2);
    g->addWidget(lblOffsetDiff, 2, 3);
    g->addWidget(Label2, 3, 0);
    g->addWidget(txtGain1, 3, 1);
    g->addWidget(txtGain2, 3, 2);
    g->addWidget(lblGainDiff, 3, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addWidget(laMeldung);
    auto* h = new QHBoxLayout;
    h->addWidget(laInfo, 1);
    h->addWidget(pbReset);
    h->addWidget(pbWeiter);
    h->addWidget(pbAbbrechen);
    v->addLayout(h);

    connect(pbWeiter, &QPushButton::clicked, this, [this] { pbWeiter_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
}

void frmStatMessen::anzeigeVerbinden()
{
    // The routine reaches this window only through these callbacks, and Form_Unload resets them.
    StatMessAnzeige& a = statMessAnzeige();
    a.info = [this](const QString& t) { laInfo->setText(t); };
    a.offset = [this](double d) {
        // The offset reference is zero, so the measured value and the difference are the same
        // number d.
        txtOffset2->setText(fnc_ZahlRegional(d, QStringLiteral("0.000")));
        lblOffsetDiff->setText(fnc_ZahlRegional(d, QStringLiteral("0.000")));
        // The drift is scaled by 1000 before it is mapped to a bar, so a drift of 0.012 is passed
        // as 12.
        const DriftBalken b = fnc_DriftBalken(d * 1000.0);
        skalaOffset->setzeBalken(b.links, b.breite);
        // Nothing here sets the red state back, so once a bar turns red it stays red for the rest
        // of the run.
        if (b.rot)
            skalaOffset->setzeRot(true);
    };
    a.gain = [this](const GainDrift& g) {
        txtGain1->setText(fnc_ZahlRegional(g.referenz, QStringLiteral("0.000")));
        txtGain2->setText(fnc_ZahlRegional(g.gemessen, QStringLiteral("0.000")));
        lblGainDiff->setText(fnc_ZahlRegional(g.differenz(), QStringLiteral("0.000")));
        const DriftBalken b = fnc_DriftBalken(g.differenz() * 1000.0);
        skalaGain->setzeBalken(b.links, b.breite);
        if (b.rot)
            skalaGain->setzeRot(true);
    };
    // The preparation dialog's OK marks the stage as ready and closes it, which makes this window
    // active again and starts the measurement.
    a.vorbereitungZeigen = [] { form<frmVorStatNPK>().Show(); };
    a.toleranzZeigen = [] {
        frmNachStatNPK& d = form<frmNachStatNPK>();
        const DialogText t = fnc_TextToleranz(gSprache);
        d.setzeText(t.caption, t.titel);
        d.Show();
    };
    // This is the only place that enables Weiter.
    a.fertig = [this] {
        laMeldung->setVisible(true);
        laInfo->clear();
        pbWeiter->setEnabled(true);
        pbWeiter->setFocus();
    };
    a.abgebrochen = [this] {
        // Focus is moved only while this window is active, so a cancel does not take the focus
        // from another window.
        if (Fenster::activeWindow() == this) {
            pbWeiter->setEnabled(false);
            pbAbbrechen->setFocus();
        }
    };
    // The routine polls this flag during its waits to stop early.
    a.abbruchGewünscht = [this] { return m_abbruchAngefordert; };
    // The motor routine's standstill status goes into the status line too.
    rigAnzeige().statMessenInfo = [this](const QString& t) { laInfo->setText(t); };
}

void frmStatMessen::Form_Load()
{
    // The flags are reset on every load because the same window object can serve several runs.
    m_beschäftigt = false;
    m_abbruchAngefordert = false;
    m_abgebrochen = false;
    // Whom this correction serves, fixed for its whole run.
    gStatMessAuftrag = gKalibrierSchritt == kKalibrierSchrittKeiner ? kStatMessFürMessen : kStatMessFürKalibrierung;
    anzeigeVerbinden();
    try {
        fnc_SetTexts_frmStatMessen();
        // A missing database goes through the same error path as a failed read.
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        // The reference values are read for the current direction of rotation.
        const Normalwerte n = fnc_NormalwerteLesen(*gDatenbank, gDrehrichtung);
        gNormalOffset = n.offset;
        gNormalGain = n.gain;
        gNormalVK1 = n.vk1;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4041"), e);
        // Without a working standard nothing may be measured or sent: the
        // first activation stops the motor and cancels.
        gMessZustand = kMessZustandFehler;
    }
}

void frmStatMessen::Form_Activate()
{
    // An activation during a wait, for example when a dialog closes while measuring, or after a
    // cancel must not start a stage again.
    if (m_beschäftigt || m_abgebrochen)
        return;
    try {
        // The plan is given the busy flag, and the stage it returns is stored back for the next
        // activation.
        const StatMessPlan plan = fnc_StatMessPlan(gStatMessStufe, m_beschäftigt);
        gStatMessStufe = plan.stufe;
        if (plan.arbeit == StatMessArbeit::Vorbereiten) {
            if (sprachGesetzt())
                laInfo->setText(tr2("Motor wird ausgeschaltet", "Motor is switched off."));
            // The rollback restores false when the block ends, even when an exception is thrown.
            QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
            fnc_PrepareStatMessen();
        } else if (plan.arbeit == StatMessArbeit::Messen) {
            QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
            fnc_RunStatMessen();
        }
        // A cancel requested during the wait is carried out only now, after the routine has
        // returned.
        if (m_abbruchAngefordert) {
            abbruchNachWarten();
            return;
        }
        switch (fnc_StatMessDanach(gStatMessStufe, gMessZustand)) {
        case StatMessDanach::Abbrechen:
            pbAbbrechen_Click();
            break;
        case StatMessDanach::Abschliessen: {
            QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
            fnc_FinishStatMessen();
            break;
        }
        case StatMessDanach::Nichts:
            break;
        }
        // Finishing is a wait too, so a cancel requested during it is checked again here.
        if (m_abbruchAngefordert)
            abbruchNachWarten();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4040"), e);
    }
}

void frmStatMessen::abbruchNachWarten()
{
    // The request is cleared so that it acts only once. By now m_beschäftigt is false again, so
    // pbAbbrechen_Click takes the real cancel path.
    m_abbruchAngefordert = false;
    pbAbbrechen_Click();
}

void frmStatMessen::pbWeiter_Click()
{
    // A second click during the pause is ignored.
    if (m_beschäftigt)
        return;
    try {
        {
            QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
            RigSperre sperre;
            // The early return also restores m_beschäftigt through the rollback.
            if (!sperre.frei())
                return;
            fnc_OpenRigPort();
            // The same command is sent twice with a long pause between the two sends.
            MSComm1().Output(QStringLiteral("-"));
            fnc_LangePause();
            MSComm1().Output(QStringLiteral("-"));
        }
        if (m_abbruchAngefordert) {
            abbruchNachWarten();
            return;
        }
        // For a calibration the window closes and the step moves to mounting. For a measurement
        // the window stays open and shows the dialog for coupling the shaft again.
        if (gStatMessAuftrag == kStatMessFürKalibrierung) {
            gKalibrierSchritt = kKalibrierSchrittMontage;
            Unload();
            return;
        }
        fnc_Beep();
        form<frmNachStatNPK>().Show();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4043"), e);
    }
}

void frmStatMessen::pbAbbrechen_Click()
{
    // During a wait, closing would leave the routine running, so only the request is recorded.
    if (m_beschäftigt) {
        // Acts once the running wait has ended (the stream is stopped first).
        m_abbruchAngefordert = true;
        return;
    }
    // From here on, activations that arrive while the window closes do nothing.
    m_abgebrochen = true;
    fnc_Meldung(MeldungKalibrierung::NullpunktAbgebrochen);
    // The error state makes Form_Unload disable the desktop's commands for starting a measurement.
    gMessZustand = kMessZustandFehler;
    gKalibrierSchritt = kKalibrierSchrittAbgebrochen;
    Unload();
}

void frmStatMessen::Form_QueryUnload(bool& cancel)
{
    if (m_beschäftigt) {
        // No window goes while its wait runs: the request stops the stream
        // and then acts as the cancel.
        m_abbruchAngefordert = true;
        cancel = true;
        return;
    }
    // On every permitted close, measuring is first marked inactive. Form_Unload turns it on again
    // only for an error-free measurement run.
    gMessenAktiv = kFalsch;
}

void frmStatMessen::Form_Unload(bool&)
{
    try {
        // Only a correction made for a measurement that ended without error hands over to
        // measuring.
        if (gStatMessAuftrag == kStatMessFürMessen && gMessZustand != kMessZustandFehler) {
            gMessenAktiv = kWahr;
            gMessZustand = kMessZustandMessen;
        }
        // After an error, both the button and the menu entry for starting a measurement are
        // disabled.
        if (gMessZustand == kMessZustandFehler) {
            fnc_Desktop().befehlFreigeben(DesktopBefehl::pbMessen, false);
            fnc_Desktop().befehlFreigeben(DesktopBefehl::mnuStartMessen, false);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4042"), e);
    }
    // Detaching the callbacks keeps the routines from writing to controls of a window that has
    // closed.
    statMessAnzeige() = StatMessAnzeige{};
    rigAnzeige().statMessenInfo = nullptr;
}
