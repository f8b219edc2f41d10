/*
 * Builds the standard frame shared by both check windows, converts between the stored short date
 * text and the date picker, and carries PrüfFenster's life cycle. The chooser must call
 * fnc_ProtokollZuweisen first; until then mProtokoll is empty, and the exit rule and the delete
 * command do nothing. The exit rule, fnc_PrüfungVerlassen, succeeds at most once per opening,
 * guarded by mExitGelaufen. It runs whether the window is left by its exit button or is unloaded
 * unsaved.
 */
#include "protocols/ui/pruefmaske.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "kernel/meldung.h"
#include "platform/ui/controls.h"
#include "platform/ui/datumsfeld.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

NormalRahmen fnc_NormalRahmen(QWidget* eltern, const char* lbNormalName)
{
    NormalRahmen r{};
    r.Frame1 = new QGroupBox(QStringLiteral("Verwendetes Normal"), eltern);
    r.Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(r.Frame1);
    r.lbNormal = fnc_Label(r.Frame1, lbNormalName, QStringLiteral("Normal"));
    r.Label20 = fnc_Label(r.Frame1, "Label20", QStringLiteral("Kenn-Nr."));
    r.Label21 = fnc_Label(r.Frame1, "Label21", QStringLiteral("kalibriert von"));
    r.Label22 = fnc_Label(r.Frame1, "Label22", QStringLiteral("kalibriert bis"));
    r.Label23 = fnc_Label(r.Frame1, "Label23", QStringLiteral("Kalibrierschein-Nr."));
    r.txtNormalNr = fnc_Feld(r.Frame1, "txtNormalNr");
    r.txtKennNr = fnc_Feld(r.Frame1, "txtKennNr");
    r.txtkalibriertVon = fnc_Feld(r.Frame1, "txtkalibriertVon");
    // Month and day names in the UI language, the date in the user's short
    // date format (what is stored stays dd.MM.yyyy, fnc_DatumText). A typed
    // date is taken whole or refused with a message.
    DatumsFeld* bis = fnc_DatumsFeld(r.Frame1, "dtpkalibriertBis", gSprache);
    // The message shows the refused text together with the date the picker keeps, in the regional
    // format.
    bis->beiUngültig = [bis](const QString& getippt) {
        fnc_Meldung(MeldungProtokolle::DatumUngültig, getippt, fnc_RegionalDatum(bis->date()));
    };
    r.dtpkalibriertBis = bis;
    r.txtKalScheinNr = fnc_Feld(r.Frame1, "txtKalScheinNr");
    // Each label goes into row 0 and its field below it into row 1, one column per pair from left
    // to right.
    int spalte = 0;
    for (auto [kopf, feld] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {r.lbNormal, r.txtNormalNr}, {r.Label20, r.txtKennNr}, {r.Label21, r.txtkalibriertVon},
             {r.Label22, r.dtpkalibriertBis}, {r.Label23, r.txtKalScheinNr}}) {
        g->addWidget(kopf, 0, spalte);
        g->addWidget(feld, 1, spalte);
        ++spalte;
    }
    return r;
}

void fnc_DatumAnzeigen(QDateEdit* dtp, const QString& text)
{
    // An invalid or empty text leaves the picker's current date unchanged.
    const QDate d = leseDatum(text);
    if (d.isValid())
        dtp->setDate(d);
}

QString fnc_DatumText(const QDateEdit* dtp) { return kurzDatum(dtp->date()); }

FehlerForm fnc_PrüfFehlerForm(const QString& code)
{
    return FehlerForm{QStringLiteral("Fehler ") + code + QStringLiteral("- "), QStringLiteral("!! Achtung Fehler !!"),
                      QStringLiteral("ERROR ") + code + QStringLiteral(" - "), QStringLiteral(" !! Attention !!")};
}

PrüfFenster::PrüfFenster(Prüfart art) : mArt(art) {}

void PrüfFenster::fnc_ProtokollZuweisen(int32_t protokollID, bool vorhanden)
{
    mProtokoll = protokollID;
    mVorhanden = vorhanden;
    // Reset so that a new opening of the same window runs the exit rule again.
    mExitGelaufen = false;
}

bool PrüfFenster::exitRegel()
{
    // Nothing to do without a protocol or after a successful run. mExitGelaufen is set only after
    // success, so a failed rule is tried again on the next exit or unload.
    if (mExitGelaufen || !mProtokoll)
        return true;
    try {
        fnc_PrüfungVerlassen(*gDatenbank, mArt, *mProtokoll, mVorhanden);
        mExitGelaufen = true;
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(fehlerExit(), e);
        return false;
    }
}

void PrüfFenster::pbexit_Click()
{
    if (!exitRegel())
        return;
    // Once the rule has succeeded, any later exitRegel returns at once, since mExitGelaufen is now
    // set.
    mGespeichert = false;
    Unload();
}

void PrüfFenster::Form_Unload(bool&)
{
    // A failing rule is reported; the window closes all the same.
    if (!mGespeichert)
        exitRegel();
}

void PrüfFenster::löschenUndSchließen(const FehlerForm& fehlerForm, MeldungProtokolle meldung)
{
    // Without a protocol the command does nothing. A failed delete is reported and the window
    // stays open; a successful one closes the window before the confirmation.
    if (!mProtokoll)
        return;
    try {
        fnc_PrüfungLöschen(*gDatenbank, mArt, *mProtokoll);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(fehlerForm, e);
        return;
    }
    Unload();
    fnc_Meldung(meldung);
}
