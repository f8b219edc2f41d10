/*
 * Runs the torque check of the lever-arm calibration. Each activation flagged by m_prüfen measures
 * one side through fnc_MeasureHebelarm, whose HebelarmAnzeige callbacks write progress and fill
 * that side's row and drift scale. fnc_PrüfungVermerken records each outcome in m_stand, and
 * fnc_ZuWiederholendeSeite and fnc_Speicherbar decide whether Wechseln or Beenden may be pressed.
 * Wechseln and Wiederholen open the mounting dialog, whose closing brings the next check; Beenden
 * stores the record and closes. m_beschäftigt covers the measuring wait, and cancel or close
 * requests made during it run when it ends.
 */
#include "calibration/frmMomentKal.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmNachStatNPK.h"
#include "calibration/frmStatMessen.h"
#include "calibration/ui/driftskala.h"
#include "calibration/ui/settexts_calibration.h"
#include "calibration/zahltext.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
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

frmMomentKal::frmMomentKal()
{
    setObjectName("frmMomentKal");
    setWindowTitle(QStringLiteral("Hebelarmkalibrierung"));
    Label8 = fnc_Label(this, "Label8", QStringLiteral("Moment"));
    Label7 = fnc_Label(this, "Label7", QStringLiteral("Rechts"));
    Label1 = fnc_Label(this, "Label1", QStringLiteral("Links"));
    Label3 = fnc_Label(this, "Label3", QStringLiteral("Referenzwert"));
    Label9 = fnc_Label(this, "Label9", QStringLiteral("Messwert"));
    Label11 = fnc_Label(this, "Label11", QStringLiteral("Differenz"));
    laStreu = fnc_Label(this, "laStreu", QStringLiteral("Streubreite"));
    Label10 = fnc_Label(this, "Label10", QStringLiteral("in N m"));
    Label22 = fnc_Label(this, "Label22", QStringLiteral("in N m"));
    Label44 = fnc_Label(this, "Label44", QStringLiteral("in N m"));
    Label55 = fnc_Label(this, "Label55", QStringLiteral("in N m"));
    txtOffset1_R = fnc_AnzeigeFeld(this, "txtOffset1_R");
    txtOffset1_L = fnc_AnzeigeFeld(this, "txtOffset1_L");
    txtOffset2_R = fnc_AnzeigeFeld(this, "txtOffset2_R");
    txtOffset2_L = fnc_AnzeigeFeld(this, "txtOffset2_L");
    laOffsetDiff_R = fnc_Label(this, "laOffsetDiff_R", QString());
    laOffsetDiff_L = fnc_Label(this, "laOffsetDiff_L", QString());
    laStreu_R = fnc_Label(this, "laStreu_R", QString());
    laStreu_L = fnc_Label(this, "laStreu_L", QString());
    Frame1 = new QGroupBox(QStringLiteral("Relative Abweichung Rechts"), this);
    Frame1->setObjectName("Frame1");
    skalaR = new DriftSkala(Frame1, "AnzWert_R", 100);
    (new QVBoxLayout(Frame1))->addWidget(skalaR);
    Frame2 = new QGroupBox(QStringLiteral("Relative Abweichung Links"), this);
    Frame2->setObjectName("Frame2");
    skalaL = new DriftSkala(Frame2, "AnzWert_L", 100);
    (new QVBoxLayout(Frame2))->addWidget(skalaL);
    lainfo = fnc_Label(this, "lainfo", QString());
    lainfo->setWordWrap(true);
    pbWeiter = fnc_Knopf(this, "pbWeiter", QStringLiteral("&Wechseln"));
    // Stays disabled until a check is accepted. txtOffset2_Change switches its caption between
    // Wechseln and Beenden.
    pbWeiter->setEnabled(false);
    pbWiederholen = fnc_Knopf(this, "pbWiederholen", QStringLiteral("Wieder&holen"));
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Abbrechen"));
    pbReset = fnc_Knopf(this, "pbReset", QStringLiteral("&Reset"));
    pbReset->setVisible(false);

    // Rows 2 and 3 hold, per side, the reference value, the measured mean, their difference and
    // the spread, under the headings and units of rows 0 and 1.
    auto* g = new QGridLayout;
    g->addWidget(Label8, 0, 0);
    g->addWidget(Label3, 0, 1);
    g->addWidget(Label9, 0, 2);
    g->addWidget(Label11, 0, 3);
    g->addWidget(laStreu, 0, 4);
    g->addWidget(Label10, 1, 1);
    g->addWidget(Label22, 1, 2);
    g->addWidget(Label44, 1, 3);
    g->addWidget(Label55, 1, 4);
    g->addWidget(Label7, 2, 0);
    g->addWidget(txtOffset1_R, 2, 1);
    g->addWidget(txtOffset2_R, 2, 2);
    g->addWidget(laOffsetDiff_R, 2, 3);
    g->addWidget(laStreu_R, 2, 4);
    g->addWidget(Label1, 3, 0);
    g->addWidget(txtOffset1_L, 3, 1);
    g->addWidget(txtOffset2_L, 3, 2);
    g->addWidget(laOffsetDiff_L, 3, 3);
    g->addWidget(laStreu_L, 3, 4);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addWidget(lainfo);
    auto* h = new QHBoxLayout;
    h->addWidget(pbReset);
    h->addStretch();
    h->addWidget(pbWeiter);
    h->addWidget(pbWiederholen);
    h->addWidget(pbAbbrechen);
    v->addLayout(h);

    connect(pbWeiter, &QPushButton::clicked, this, [this] { pbWeiter_Click(); });
    connect(pbWiederholen, &QPushButton::clicked, this, [this] { pbWiederholen_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
    // Both measured fields drive the caption, so it updates whenever either side is filled or
    // cleared.
    connect(txtOffset2_R, &QLineEdit::textChanged, this, [this] { txtOffset2_Change(); });
    connect(txtOffset2_L, &QLineEdit::textChanged, this, [this] { txtOffset2_Change(); });
}

void frmMomentKal::Form_Load()
{
    // Each load starts with an empty state. m_prüfen is true, so the activation that follows the
    // show measures.
    m_stand = MomentKalStand{};
    m_prüfen = true;   // the first showing checks
    m_beschäftigt = false;
    m_schliessenAngefordert = false;
    m_abbrechenAngefordert = false;
    fnc_SetTexts_frmMomentKal();
    // Shows the reference torques, which frmKalibrierung::betriebsart placed in globals, with
    // three decimals in regional format.
    txtOffset1_R->setText(fnc_ZahlRegional(gReferenzRechts, QStringLiteral("0.000")));
    txtOffset1_L->setText(fnc_ZahlRegional(gReferenzLinks, QStringLiteral("0.000")));
    txtOffset2_R->clear();
    txtOffset2_L->clear();
}

void frmMomentKal::txtOffset2_Change()
{
    if (!sprachGesetzt())
        return;
    // Beenden once both sides hold a value, Wechseln while either is empty. For example, right
    // filled and left empty gives Wechseln, which leads to mounting the second side. Without a set
    // language the caption is left unchanged.
    const bool beide = !txtOffset2_R->text().isEmpty() && !txtOffset2_L->text().isEmpty();
    pbWeiter->setText(beide ? tr2("&Beenden", "&Terminate") : tr2("&Wechseln", "&Change"));
}

void frmMomentKal::Form_Activate()
{
    // Only a showing that asks for a check measures: the first one and the
    // return from the mounting dialog; any other hand-back does nothing.
    if (m_beschäftigt || !m_prüfen)
        return;
    // Cleared before measuring, so activations during the wait, or after other dialogs close,
    // start no second check. Only montageDialog sets it again.
    m_prüfen = false;
    try {
        HebelarmAnzeige anzeige;
        anzeige.info = [this](const QString& t) { lainfo->setText(t); };
        // The correction's status line only while that window is there.
        anzeige.statMessenInfo = [](const QString& t) {
            if (istGeladen<frmStatMessen>())
                form<frmStatMessen>().laInfo->setText(t);
        };
        // seite stays -1 unless seiteFüllen ran, so fnc_PrüfungVermerken receives -1 when no side
        // was recognised.
        int seite = -1;
        anzeige.seiteFüllen = [this, &seite](const HebelarmErgebnis& e) {
            // The side comes from the measurement's judgement, not from the step. The mean and the
            // difference are shown with three decimals and the spread with four.
            const bool rechts = e.urteil.seite == HebelarmUrteil::Rechts;
            seite = rechts ? kSeiteRechts : kSeiteLinks;
            (rechts ? txtOffset2_R : txtOffset2_L)->setText(fnc_ZahlRegional(e.mittel, QStringLiteral("0.000")));
            (rechts ? laStreu_R : laStreu_L)->setText(fnc_ZahlRegional(e.streu, QStringLiteral("0.0000")));
            (rechts ? laOffsetDiff_R : laOffsetDiff_L)
                ->setText(fnc_ZahlRegional(e.urteil.differenz, QStringLiteral("0.000")));
            DriftSkala* s = rechts ? skalaR : skalaL;
            s->setzeBalken(e.urteil.balkenLinks, e.urteil.balkenBreite);
            s->setzeRot(e.urteil.rot);
        };
        HebelarmErgebnis erg;
        {
            QScopedValueRollback<bool> b(m_beschäftigt, true);   // set for the time of the wait
            fnc_OpenRigPort();   // open since the correction; opened again should it have gone
            erg = fnc_MeasureHebelarm(anzeige);
        }
        // Recorded for every outcome, before the branches below, including aborts and limits
        // exceeded.
        fnc_PrüfungVermerken(m_stand, seite, erg.code);
        if (erg.code == kHebelarmFertig) {
            if (sprachGesetzt())
                lainfo->setText(tr2("Ist die Messung in Ordnung, drücken Sie bitte auf WECHSELN bzw. BEENDEN oder "
                                    "wiederholen Sie die Messung!",
                                    "When measurement is o.k. then press the button 'CHANGE/TERMINATE' or repeat the "
                                    "measurement!"));
            // The step moves on by one for each accepted measurement.
            ++gKalibrierSchritt;
            const int zuWiederholen = fnc_ZuWiederholendeSeite(m_stand);
            if (zuWiederholen >= 0) {
                // Both sides hold a value, but one of them exceeded its limits:
                // Beenden could store nothing, so it stays disabled and the
                // status line names the side to measure again.
                txtOffset2_Change();
                pbWeiter->setEnabled(false);
                if (sprachGesetzt())
                    lainfo->setText(zuWiederholen == kSeiteRechts
                                        ? tr2("Die rechte Seite liegt außerhalb der Grenzen. Bitte wiederholen Sie die "
                                              "Messung der rechten Seite!",
                                              "The right-hand side is out of limits. Please repeat the measurement "
                                              "of the right-hand side!")
                                        : tr2("Die linke Seite liegt außerhalb der Grenzen. Bitte wiederholen Sie die "
                                              "Messung der linken Seite!",
                                              "The left-hand side is out of limits. Please repeat the measurement "
                                              "of the left-hand side!"));
                pbWiederholen->setFocus();
            } else if (!txtOffset2_R->text().isEmpty() || !txtOffset2_L->text().isEmpty()) {
                txtOffset2_Change();
                pbWeiter->setEnabled(true);
                pbWeiter->setFocus();
            } else {
                // No side is filled yet, so only a repeat makes sense.
                pbWeiter->setEnabled(false);
                pbWiederholen->setFocus();
            }
        } else if (erg.code == kHebelarmAbbruch) {
            pbWeiter->setEnabled(false);
            // A cancel asked for during the measurement wins over the error message and runs the
            // normal cancel instead.
            if (m_abbrechenAngefordert) {
                m_abbrechenAngefordert = false;
                pbAbbrechen_Click();
                return;
            }
            // A close requested during the wait ends quietly; otherwise the calibration error is
            // reported before the window closes.
            if (!m_schliessenAngefordert)
                fnc_Meldung(MeldungKalibrierung::KalibrierFehler);
            Unload();
            return;
        } else {
            // A limit exceeded, or no side recognised: no step, nothing to store.
            pbWeiter->setEnabled(false);
        }
        // Updates the sequence window's check marks: Label9 once either side is filled, Label10
        // once both are.
        if (istGeladen<frmKalibrierung>()) {
            frmKalibrierung& k = form<frmKalibrierung>();
            if (m_stand.seite[kSeiteRechts].gefüllt || m_stand.seite[kSeiteLinks].gefüllt)
                k.Label9->setVisible(true);
            if (m_stand.seite[kSeiteRechts].gefüllt && m_stand.seite[kSeiteLinks].gefüllt)
                k.Label10->setVisible(true);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4030"), e);
    }
    // Requests made during the wait are carried out here when the check ended normally, exceeded a
    // limit or threw. The abort branch has already returned.
    if (m_abbrechenAngefordert) {
        m_abbrechenAngefordert = false;
        pbAbbrechen_Click();
    } else if (m_schliessenAngefordert) {
        m_schliessenAngefordert = false;
        Unload();
    }
}

void frmMomentKal::montageDialog(bool wiederholen)
{
    fnc_Beep();
    m_prüfen = true;   // the return from the dialog checks the mounted side
    frmNachStatNPK& d = form<frmNachStatNPK>();
    if (wiederholen) {
        // The repeat text depends on the language in gSprache. It replaces the dialog text that
        // Form_Load of the dialog would choose from the step.
        const DialogText t = fnc_TextNachStatNPKWiederholen(gSprache);
        d.setzeText(t.caption, t.titel);
    }
    d.Show();
}

void frmMomentKal::pbWeiter_Click()
{
    if (m_beschäftigt)
        return;
    try {
        // With a side still empty the button acts as Wechseln: step ZweiteSeite and the mounting
        // dialog for the other side.
        if (txtOffset2_R->text().isEmpty() || txtOffset2_L->text().isEmpty()) {
            gKalibrierSchritt = kKalibrierSchrittZweiteSeite;
            montageDialog(false);
            return;
        }
        // A record that cannot be stored (a side out of its limits) does not
        // end the sequence: the step stays, and the side is named again.
        if (!mSpeicherbar()) {
            fnc_Beep();
            return;
        }
        // Set before storing, so the sequence window's next activation sees a finished
        // calibration.
        gKalibrierSchritt = kKalibrierSchrittFertig;
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        HebelarmDatensatz d;
        d.prüfer = gPrüfer;
        d.erdschwere = gErdschwere;
        // Values are read back from the displayed text, so the stored precision is the displayed
        // one: three decimals for the torques and four for the spreads.
        d.rechts = fnc_ZahlAusAnzeige(txtOffset2_R->text());
        d.links = fnc_ZahlAusAnzeige(txtOffset2_L->text());
        d.streuR = fnc_ZahlAusAnzeige(laStreu_R->text());
        d.streuL = fnc_ZahlAusAnzeige(laStreu_L->text());
        fnc_HebelarmSpeichern(*gDatenbank, d);
        if (istGeladen<frmKalibrierung>()) {
            form<frmKalibrierung>().Label9->setVisible(true);
            form<frmKalibrierung>().Label10->setVisible(true);
        }
        // Closing hands control back to the sequence window, which acts on the finished step.
        Unload();
    } catch (const AppError& e) {
        // Nothing stored: the window stays open at step 9.
        fnc_Fehlermeldung(QStringLiteral("4031"), e);
    }
}

void frmMomentKal::pbWiederholen_Click()
{
    if (m_beschäftigt)
        return;
    // With both sides filled, a repeat goes to ZweiteSeite; otherwise to Montage, which the
    // dialog's OK turns into Betriebsart, or Abgebrochen on a measurement error.
    const bool beide = !txtOffset2_R->text().isEmpty() && !txtOffset2_L->text().isEmpty();
    gKalibrierSchritt = beide ? kKalibrierSchrittZweiteSeite : kKalibrierSchrittMontage;
    montageDialog(true);
}

void frmMomentKal::pbAbbrechen_Click()
{
    if (m_beschäftigt) {
        // The cancel follows once the running check has ended.
        m_abbrechenAngefordert = true;
        return;
    }
    // Step Abgebrochen lets the sequence window show the cancelled state when it becomes active
    // again.
    gKalibrierSchritt = kKalibrierSchrittAbgebrochen;
    fnc_Meldung(MeldungKalibrierung::KalibrierungAbgebrochen);
    Unload();
}

void frmMomentKal::Form_QueryUnload(bool& cancel)
{
    // Outside a wait the close goes ahead without changing the step.
    if (m_beschäftigt) {
        // No window goes while its check runs; it closes when the check ends.
        m_schliessenAngefordert = true;
        cancel = true;
    }
}
