/*
 * Binds the final inspection to the measuring window and the inspection window through hooks, so
 * the step store and the closing logic work without including those windows directly.
 * MessfensterEP reads and writes the measuring window's boxes and its two data cursors for the
 * step store. fnc_EndprüfungAnbinden fills the EndprüfungAnbindung hooks with lambdas that check
 * first whether the windows and the database are there. At the measuring window's closing, the
 * report is built from the stored steps of gEP_ID, or the protocol is emptied and reported as
 * holding no data.
 */
#include "inspection/ui/ep_anbindung.h"
#include "inspection/endpruef.h"
#include "inspection/frmEndprüf.h"
#include "inspection/ui/bericht_ep.h"
#include "devices/modcom.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessen.h"
#include "reports/frmBericht.h"
#include "platform/ui/datengitter.h"
#include "texts/meldungen_inspection.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MessfensterEP final : public EPMessfenster {
public:
    // The loaded measuring window (either configuration); the store runs
    // only while one is.
    frmMessen& f() const
    {
        // The window is looked up on each access and never kept, so a closed and reopened window
        // is always the one used; with none loaded, the AppError stops the step store.
        frmMessen* m = fnc_GeladenesMessfenster();
        if (!m)
            throw AppError(fehler::kElementNichtGefunden, QStringLiteral("Kein Messfenster geladen"));
        return *m;
    }
    QString prSchritt() const override { return f().laPrSchritt->text(); }
    QString sollN() const override { return f().txtSoll_n->text(); }
    QString sollP() const override { return f().txtSoll_P->text(); }
    QString istN() const override { return f().txtIST_n_tamrix->text(); }
    QString istD() const override { return f().txtIST_D_tamrix->text(); }
    QString istP() const override { return f().txtIST_P_tamrix->text(); }
    QString istErgom() const override { return f().txtIST_n_ergom->text(); }
    QString messArt() const override { return f().txtMessArt->text(); }
    void setIstErgom(const QString& t) override { f().txtIST_n_ergom->setText(t); }
    void anzeigeLeeren() override
    {
        // The window's own reset: boxes and counter emptied, then Speichern
        // and the dynamic measurement disabled (after the boxes' change handling).
        f().fnc_ClearEPMesswerte();
    }
    void messwerteZeigen(const QString& sql, const Params& params, const QString& schritt) override
    {
        // The step grid's source is replaced and reloaded, then its cursor is set to the first row
        // whose Prüfschritt equals the given step.
        frmMessen& m = f();
        m.dataMesswerte.setRecordSource(sql, params);
        m.dataMesswerte.Refresh();
        m.dataMesswerte.FindFirst(QStringLiteral("Prüfschritt"), schritt);
    }
    void rezeptWeiter() override { f().dataRezept.MoveNext(); }
    bool rezeptEnde() const override { return f().dataRezept.EOF_(); }
    void rezeptZurück() override { f().dataRezept.MovePrevious(); }
    void meldungZeigen() override { form<frmMeldung>().Show(); }
};

// The report at the measuring window's closing: with stored steps the buffer
// is refilled and the report put out, else the protocol is reported empty.
void schließenMitDaten()
{
    // An AppError from the database calls is shown under code 3020 and is not passed on to the
    // closing window.
    try {
        // Re-enabled before the database checks, so the inspection window is usable again even
        // when no database is open or an error follows.
        if (fnc_EndprüfGeladen())
            fnc_Endprüf().setEnabled(true);
        if (!gDatenbank)
            return;
        if (fnc_EPHatMesswerte(*gDatenbank, gEP_ID)) {
            fnc_EPBerichtFüllen(*gDatenbank, gEP_ID);
            fnc_EPBerichtAusgeben();
        } else {
            // Without stored steps the protocol's step rows are deleted for gEP_ID before the
            // message is shown.
            fnc_EPMesswerteLöschen(*gDatenbank, gEP_ID);
            fnc_Meldung(MeldungEndprüfung::ProtokollOhneDaten);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3020"), e);
    }
}

}  // namespace

EPMessfenster& fnc_EPMessfenster()
{
    // One shared adapter, created on first use; it holds no state of its own, so all callers see
    // the same window.
    static MessfensterEP m;
    return m;
}

void fnc_EndprüfungAnbinden()
{
    EndprüfungAnbindung& a = fnc_EndprüfungAnbindung();
    a.storeEPPrüfschritt = [] { fnc_StoreEPPrüfschritt(fnc_EPMessfenster()); };
    a.schließenMitDaten = [] { schließenMitDaten(); };
    a.drehrichtungFreigeben = [] {
        if (fnc_EndprüfGeladen())
            fnc_Endprüf().pbDrehR->setEnabled(true);
    };
    // These three return empty text when the inspection window is not loaded, so callers need no
    // check of their own.
    a.rezeptName = [] { return fnc_EndprüfGeladen() ? fnc_Endprüf().cmbRezName->currentText() : QString(); };
    a.drehrichtungText = [] { return fnc_EndprüfGeladen() ? fnc_Endprüf().lbDrehrichtung->text() : QString(); };
    a.seriennummer = [] { return fnc_EndprüfGeladen() ? fnc_Endprüf().txtSerNr->text() : QString(); };
    a.hatMesswerte = [] { return gDatenbank && fnc_EPHatMesswerte(*gDatenbank, gEP_ID); };
    a.messwerteLöschen = [] {
        if (gDatenbank)
            fnc_EPMesswerteLöschen(*gDatenbank, gEP_ID);
    };
    a.berichtZeigen = [] { form<frmBericht>().Show(); };
    a.endprüfFreigeben = [] {
        if (fnc_EndprüfGeladen())
            fnc_Endprüf().setEnabled(true);
    };
    // The ergometer's speed read over port 2 after each batch of rig data
    // goes into the measuring window's ergometer box.
    if (!rigAnzeige().ergometerDrehzahl)
        rigAnzeige().ergometerDrehzahl = [](const QString& text) {
            // Written only while a measuring window is loaded and the program is in
            // final-inspection mode.
            if (frmMessen* m = fnc_GeladenesMessfenster(); m && gEPModus == kWahr)
                m->txtIST_n_ergom->setText(text);
        };
}

bool fnc_EPBerichtAusgeben()
{
    if (!gDatenbank)
        return false;
    // Without a database it reports false; otherwise the report is built in the program's current
    // language.
    return fnc_EPBerichtZeigen(*gDatenbank, gSprache);
}
