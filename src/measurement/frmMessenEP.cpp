/*
 * Sets up the older final-inspection window as a second configuration of the measuring window. The
 * constructor deletes the controls it lacks, gives its one grid the final-inspection columns and
 * German labels, and stops the timers. Loading and first activation choose between
 * final-inspection mode, where measuring starts without a protocol dialog, and normal mode, which
 * opens the protocol dialog. The overrides replace the chart band and the torque check. The free
 * functions do the protocol work at closing and find whichever measuring window is loaded.
 */
#include "measurement/frmMessenEP.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/endpruefmodus.h"
#include "measurement/frmProtokollNr.h"
#include "measurement/messwerte.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/datengitter.h"
#include "recipes/schritte.h"
#include "texts/meldungen_measurement.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// The widths that keep the verdict column out of sight (8835 and 9100 twips).
constexpr int kGitterSchmal = 589;
constexpr int kRahmenSchmal = 607;

// Deleting the widget also removes it from its parent; the member is then set to null so it no
// longer points at freed memory.
template <class T>
void entfernen(T*& w)
{
    delete w;
    w = nullptr;
}
}  // namespace

frmMessenEP::frmMessenEP() : frmMessen(Messfensterart::EndprüfungAlt)
{
    // What the older window does not have.
    entfernen(pbDrehzNull);
    entfernen(pbMessenStart);
    entfernen(pbSave);
    entfernen(DBGrid2);
    entfernen(lblMessSchritte);
    entfernen(Label22);
    entfernen(Label9);
    entfernen(Label11);
    entfernen(Label12);
    // Its one grid has the final-inspection layout, the rig's torque shown.
    DBGrid1->setSpalten({"Prüfschritt", "Soll_n", "Soll_P", "IST_n_tamrix", "IST_D_tamrix", "IST_P_tamrix",
                         "IST_n_ergom", "Toleranz"});
    // Index 4 is IST_D_tamrix in the column list above; it is shown explicitly so the rig's torque
    // appears in this grid.
    DBGrid1->ansicht()->setColumnHidden(4, false);
    for (QLabel* l : {Label10, Label18, Label20, Label19})
        l->show();
    Label1->setText(QStringLiteral("Toleranz:"));
    Label5->setText(QStringLiteral("Drehzahl in 1/min"));
    Label6->setText(QStringLiteral("Drehmoment in Nm"));
    Label7->setText(QStringLiteral("Leistung in W"));
    Label17->setText(QStringLiteral("Ergometer Drehzahl in 1/min"));
    for (QLabel* l : {Label13, Label14, Label15, Label16, Label8})
        l->hide();
    // Its speed timer is enabled but has no interval: it never fires.
    ti_nSSTwo->stop();
    Timer1_6R->stop();
    Timer2_6R->stop();
}

void frmMessenEP::Form_Load()
{
    // No motor command and no text procedure: the window keeps its German
    // design texts, its caption included.
    try {
        // The final-inspection layout and the caption with the serial number are applied only in
        // final-inspection mode; normal mode keeps the design texts.
        if (gEPModus == kWahr) {
            fnc_SetEPLayout();
            const auto& ep = fnc_EndprüfungAnbindung();
            // The serial number is asked only when the binding provides it; otherwise an empty
            // string goes into the caption.
            setWindowTitle(fnc_EPFensterTitel(1, ep.seriennummer ? ep.seriennummer() : QString()));
        }
        // The recipe-end flag of an earlier run is cleared before ladenAbschließen settles the
        // load's measuring state.
        gRezeptEnde = 0;
        ladenAbschließen();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3019"), e);
    }
}

void frmMessenEP::ersteAktivierung()
{
    try {
        kopfZeigen();
        // The class is shown as it is; no tolerance table is read.
        txtToleranz->setText(gRezeptToleranz);
        // The recipe source and its key follow the mode: the final inspection's recipe ID in
        // final-inspection mode, the main recipe ID otherwise.
        mRezeptSQL = fnc_RezeptQuelle(gEPModus == kWahr);
        dataRezept.setRecordSource(mRezeptSQL, {gEPModus == kWahr ? gEPRezeptID : gRezeptID});
        dataRezept.Refresh();
        if (gRezeptToleranz == QStringLiteral("ohne Toleranzen")) {
            // Without a class there is no verdict to show.
            DBGrid1->ansicht()->setColumnHidden(7, true);
            DBGrid1->setMaximumWidth(kGitterSchmal);
            fraAnzeigen->setMaximumWidth(kRahmenSchmal);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3029"), e);
    }
    // This runs even when the block above failed. In final-inspection mode no protocol is chosen
    // here and measuring is set at once; otherwise the protocol dialog is shown and its closing
    // sets gMessZustand.
    if (gEPModus == kWahr) {
        gProtokollWahl = 0;
        gMessZustand = kMessZustandMessen;
        return;
    }
    form<frmProtokollNr>().Show();
}

void frmMessenEP::Form_Unload(bool& /*cancel*/)
{
    try {
        if (gEPModus == kWahr) {
            // The callback may be unset, so it is called only when present.
            if (fnc_EndprüfungAnbindung().endprüfFreigeben)
                fnc_EndprüfungAnbindung().endprüfFreigeben();
        } else {
            fnc_Desktop().fensterFreigeben(true);
        }
    } catch (const AppError&) {
        // A failure here is skipped: the window closes.
    }
    // Cleared after the try block, so the motor flag drops even when re-enabling a window fails.
    gMotorEin = 0;
}

void frmMessenEP::fnc_SetEPLayout()
{
    // Frame2 is in both lists, so it ends up hidden as well as disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, pbPlus, pbMinus, cmbMessArt, lbPrArt, txtMessArt})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, cmbMessArt, pbFirst, pbPrevious, pbNext, pbLast,
                                                      pbFreieEing, pbAusführen, pbSpeichern, pbMessen, pbDynMess})
        w->setEnabled(false);
}

void frmMessenEP::fnc_SetChartGrenzen()
{
    ::fnc_SetChartGrenzen(fnc_ChartGrenzenEP(txtSoll_n->text(), txtSoll_P->text(), gRezeptToleranz));
}

bool frmMessenEP::fnc_CheckDrehmoment()
{
    try {
        // The comparison is strict: a computed torque of exactly 70 N m passes and 71 N m is
        // refused, after which focus returns to the speed box.
        if (fnc_Drehmoment(txtSoll_n->text(), txtSoll_P->text()) > kDrehmomentGrenzeEPAlt) {
            fnc_Meldung(MeldungMessenEP::DrehmomentÜberschritten);
            txtSoll_n->setFocus();
            return false;
        }
        return true;
    } catch (const AppError& e) {
        // An error counts as a refusal, so the caller does not run the set-points.
        fnc_Fehlermeldung(QStringLiteral("3017"), e);
        return false;
    }
}

void fnc_AbschlussEPAlt()
{
    try {
        auto& ep = fnc_EndprüfungAnbindung();
        const bool endprüfung = gEPModus == kWahr;
        bool daten = false;
        // In final-inspection mode the stored values are judged by the binding; a missing callback
        // counts as no data.
        if (endprüfung) {
            daten = ep.hatMesswerte && ep.hatMesswerte();
        } else {
            if (!gDatenbank)
                return;
            // In normal mode the protocol's content decides. Without a database nothing is done at
            // all.
            const ProtokollBeimSchließen p = fnc_ProtokollBeimSchließen(*gDatenbank, gProtokollID);
            if (p == ProtokollBeimSchließen::MitPrüfungen)
                return;   // the protocol holds checks: it stays, and nothing is said
            daten = p == ProtokollBeimSchließen::MitMesswerten;
        }
        // With data the print question is asked. Yes makes the report window the next step, and in
        // final-inspection mode it is also shown at once.
        if (daten) {
            gDruckAntwort = fnc_Meldung(MeldungMessenEP::DruckenFrage);
            if (gDruckAntwort == mb::Yes) {
                gNächsterSchritt = kSchrittBericht;
                if (endprüfung && ep.berichtZeigen)
                    ep.berichtZeigen();
            }
            return;
        }
        // Without data, only final-inspection mode removes stored values here; both modes then
        // show the notice.
        if (endprüfung && ep.messwerteLöschen)
            ep.messwerteLöschen();
        fnc_Meldung(MeldungMessenEP::ProtokollLeerGelöscht);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3020"), e);
    }
}

frmMessen* fnc_GeladenesMessfenster()
{
    // frmMessen is checked first, so it is the one returned when both windows are loaded.
    if (istGeladen<frmMessen>())
        return &form<frmMessen>();
    if (istGeladen<frmMessenEP>())
        return &form<frmMessenEP>();
    return nullptr;
}
