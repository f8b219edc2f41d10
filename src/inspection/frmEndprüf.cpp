/*
 * Window in which the inspector enters a final-inspection protocol header, picks its recipe, runs
 * in the ergometer motor and starts the measurement or the report. The box handlers keep four
 * flags current: mSerienNrOk, mPrüfDatOk, mKalDatOk and mRezeptGültig. fnc_EnableSpeichern
 * combines these flags to allow the save. The save inserts or overwrites the header, keeps its ID
 * in gEP_ID and enables Messen. If an overwritten protocol already held steps, alteMesswerte marks
 * them for deletion at the start. The motor buttons copy their state to the desktop commands.
 */
#include "inspection/frmEndprüf.h"
#include "calibration/frmStatMessen.h"
#include "devices/ergometer.h"
#include "devices/frmTest.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "inspection/ui/ep_anbindung.h"
#include "inspection/ui/settexts_inspection.h"
#include "kernel/language.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/ereignisse.h"
#include "platform/waits.h"
#include "recipes/frmEPRezepte.h"
#include "texts/meldungen_inspection.h"
#include <QComboBox>
#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's messages carry no icon and only OK (the report's excepted).
FehlerForm epForm(const QString& code)
{
    return FehlerForm{QStringLiteral("Fehler %1 - ").arg(code), QStringLiteral("!! Achtung Fehler !!"),
                      QStringLiteral("ERROR %1 - ").arg(code), QStringLiteral(" !! Attention !!")};
}

// The icon defaults to 0. Only the report path in pbProtokoll_Click passes another one.
void epFehler(const QString& code, const AppError& e, int icon = 0) { fnc_Fehlermeldung(epForm(code), e, icon); }

// Counts both the main Return key and the keypad Enter key as Enter.
bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Mirrors a button state to the matching command of the desktop window, so both windows offer the
// same motor actions.
void desktop(DesktopBefehl b, bool an) { fnc_Desktop().befehlFreigeben(b, an); }

// Raises AppError when gDatenbank is null. Every caller sits inside a try block and reports this
// under its own EP_ code.
Datenbank& db()
{
    if (!gDatenbank)
        throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
    return *gDatenbank;
}

}  // namespace

// A settable hook that stays empty until something assigns it. pbDrehR_Click calls it only when it
// has been set.
std::function<void()>& fnc_EPDrehrichtungsDialog()
{
    static std::function<void()> f;
    return f;
}

bool fnc_EndprüfGeladen() { return istGeladen<frmEndprüf>(); }
frmEndprüf& fnc_Endprüf() { return form<frmEndprüf>(); }

// Function-local static, so it keeps its value across window instances. fnc_UpdateEP sets it to -1
// when the overwritten protocol had stored steps, and pbMessen_Click then deletes them.
int& frmEndprüf::alteMesswerte()
{
    static int v = 0;
    return v;
}

// When this is -1, speichern ends by calling pbEingNeu_Click. pbEingNeu_Click resets it to 0 on
// entry.
int& frmEndprüf::speichernDannNeu()
{
    static int v = 0;
    return v;
}

frmEndprüf::frmEndprüf()
{
    setObjectName(QStringLiteral("frmEndprüf"));
    setWindowTitle(QStringLiteral("Endprüfprotokoll für Ergometer"));

    Frame1 = new QGroupBox(QStringLiteral("Endprüfprotokoll"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* kopfGitter = new QGridLayout;
    Label4 = fnc_Label(Frame1, "Label4", QStringLiteral("Gerätetyp"));
    Label3 = fnc_Label(Frame1, "Label3", QStringLiteral("Serien-Nr."));
    Label11 = fnc_Label(Frame1, "Label11", QStringLiteral("Messkopf-Nr."));
    lbKundenname = fnc_Label(Frame1, "lbKundenname", QStringLiteral("Kunde"));
    lbPrüfer = fnc_Label(Frame1, "lbPrüfer", QStringLiteral("Prüfer"));
    lbPrüDatum = fnc_Label(Frame1, "lbPrüDatum", QStringLiteral("Prüfdatum"));
    lbKalibriertBis = fnc_Label(Frame1, "lbKalibriertBis", QStringLiteral("kalibriert bis"));
    txtGerätetyp = fnc_Feld(Frame1, "txtGerätetyp");
    txtSerNr = fnc_Feld(Frame1, "txtSerNr");
    txtMesskopf = fnc_Feld(Frame1, "txtMesskopf");
    txtKundenName = fnc_Feld(Frame1, "txtKundenName");
    txtPrüfer = fnc_Feld(Frame1, "txtPrüfer");
    txtPrüfDat = fnc_Feld(Frame1, "txtPrüfDat");
    txtKalDat = fnc_Feld(Frame1, "txtKalDat");
    const std::pair<QLabel*, QLineEdit*> kopfPaare[] = {
        {Label4, txtGerätetyp}, {Label3, txtSerNr},   {Label11, txtMesskopf},       {lbKundenname, txtKundenName},
        {lbPrüfer, txtPrüfer},  {lbPrüDatum, txtPrüfDat}, {lbKalibriertBis, txtKalDat}};
    // Row counter for the header grid: each label goes in column 0 and its box in column 1.
    int r = 0;
    // The header boxes hold a date and a month with its year ("September
    // 2028") whole, and leave names room to be read; the frames beside them
    // take no more than their share.
    const QFontMetrics kopfFm = txtKalDat->fontMetrics();
    const int kopfBreite = std::max(kopfFm.horizontalAdvance(QStringLiteral("September 8888")),
                                    kopfFm.horizontalAdvance(QStringLiteral("88.88.8888")))
                           + 16;
    for (const auto& [l, t] : kopfPaare) {
        kopfGitter->addWidget(l, r, 0);
        kopfGitter->addWidget(t, r, 1);
        // Every header box gets the same minimum width, so the column lines up.
        t->setMinimumWidth(kopfBreite);
        ++r;
    }

    frBlutdruck = new QGroupBox(QStringLiteral("Blutdruckmesswerte"), Frame1);
    frBlutdruck->setObjectName(QStringLiteral("frBlutdruck"));
    auto* bd = new QGridLayout(frBlutdruck);
    Label7 = fnc_Label(frBlutdruck, "Label7", QStringLiteral("Anzeige des Prüflings [mmHg]"));
    Label8 = fnc_Label(frBlutdruck, "Label8", QStringLiteral("Messwerte"));
    Label9 = fnc_Label(frBlutdruck, "Label9", QStringLiteral("Anzeige des Normals [mmHg]"));
    // The two name arrays run in parallel. Index i is the level i*50, for example i=3 heads the
    // 150 box, covering 0 to 300 in steps of 50.
    const char* kopfNamen[] = {"Label10", "Label16", "Label15", "Label13", "Label12", "Label5", "Label6"};
    const char* boxNamen[] = {"txt0auf", "txt50auf", "txt100auf", "txt150auf", "txt200auf", "txt250auf", "txt300auf"};
    std::array<QLineEdit*, 7> boxen{};
    // Row 0 carries the level heads beside Label9 and row 2 the boxes beside Label7. Row 1 holds
    // only Label8.
    bd->addWidget(Label9, 0, 0);
    bd->addWidget(Label8, 1, 0);
    bd->addWidget(Label7, 2, 0);
    for (int i = 0; i < 7; ++i) {
        stufenKopf[size_t(i)] = fnc_Label(frBlutdruck, kopfNamen[i], QString::number(i * 50));
        boxen[size_t(i)] = fnc_Feld(frBlutdruck, boxNamen[i]);
        bd->addWidget(stufenKopf[size_t(i)], 0, i + 1);
        bd->addWidget(boxen[size_t(i)], 2, i + 1);
    }
    // The named members point at the same boxes. stufen() rebuilds this order, which matches the
    // level columns of kEPZusatzSpalten.
    txt0auf = boxen[0];
    txt50auf = boxen[1];
    txt100auf = boxen[2];
    txt150auf = boxen[3];
    txt200auf = boxen[4];
    txt250auf = boxen[5];
    txt300auf = boxen[6];
    lbAblass = fnc_Label(frBlutdruck, "lbAblass", QStringLiteral("Ablassrate [mmHg/sek]"));
    txtAblass = fnc_Feld(frBlutdruck, "txtAblass");
    // A level box holds a reading with its decimal ("888,8"), a safety box
    // a larger one.
    const int stufenBreite = kopfFm.horizontalAdvance(QStringLiteral("888,8")) + 16;
    for (QLineEdit* t : boxen)
        t->setMinimumWidth(stufenBreite);
    txtAblass->setMinimumWidth(stufenBreite);
    bd->addWidget(lbAblass, 3, 0);
    // The deflation-rate box spans two level columns in row 3.
    bd->addWidget(txtAblass, 3, 1, 1, 2);

    frSecControl = new QGroupBox(QStringLiteral("Sicherheitstechnische Kontrolle"), Frame1);
    frSecControl->setObjectName(QStringLiteral("frSecControl"));
    auto* sk = new QGridLayout(frSecControl);
    Label18 = fnc_Label(frSecControl, "Label18", QStringLiteral("Ableitstrom [µA]"));
    Label19 = fnc_Label(frSecControl, "Label19", QStringLiteral("Schutzleiterwiderstand [Ohm]"));
    Label17 = fnc_Label(frSecControl, "Label17", QStringLiteral("Patientenableitstrom [µA]"));
    txtMOhm = fnc_Feld(frSecControl, "txtMOhm");
    txtOhm = fnc_Feld(frSecControl, "txtOhm");
    txtµA = fnc_Feld(frSecControl, "txtµA");
    for (QLineEdit* t : {txtMOhm, txtOhm, txtµA})
        t->setMinimumWidth(kopfFm.horizontalAdvance(QStringLiteral("8888,88")) + 16);
    sk->addWidget(Label18, 0, 0);
    sk->addWidget(txtMOhm, 0, 1);
    sk->addWidget(Label19, 1, 0);
    sk->addWidget(txtOhm, 1, 1);
    sk->addWidget(Label17, 2, 0);
    sk->addWidget(txtµA, 2, 1);

    lbRezepte = fnc_Label(Frame1, "lbRezepte", QStringLiteral("Rezeptauswahl"));
    cmbRezName = fnc_Liste(Frame1, "cmbRezName");
    // The box is editable so a name can be typed. cmbRezName_Change and cmbRezName_LostFocus check
    // the typed text against the recipes.
    fnc_EditierbareListe(cmbRezName);
    pbOK = fnc_Knopf(Frame1, "pbOK", QStringLiteral("&Speichern"));
    pbEingNeu = fnc_Knopf(Frame1, "pbEingNeu", QStringLiteral("&Neue Eingabe"));

    auto* f1 = new QGridLayout(Frame1);
    // The header grid spans both rows of column 0, with the safety and level frames stacked in
    // column 1. Equal stretch gives each column half the width.
    f1->addLayout(kopfGitter, 0, 0, 2, 1);
    f1->addWidget(frSecControl, 0, 1);
    f1->addWidget(frBlutdruck, 1, 1);
    f1->setColumnStretch(0, 1);
    f1->setColumnStretch(1, 1);
    auto* rez = new QHBoxLayout;
    rez->addWidget(lbRezepte);
    rez->addWidget(cmbRezName, 1);
    rez->addWidget(pbOK);
    rez->addWidget(pbEingNeu);
    f1->addLayout(rez, 2, 0, 1, 2);

    Frame3 = new QGroupBox(QStringLiteral("Einlaufen von Normal und Ergometer"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(Frame3);
    Label2 = fnc_Label(Frame3, "Label2", QStringLiteral("Drehrichtung"));
    Label14 = fnc_Label(Frame3, "Label14", QStringLiteral("Einlaufzeit"));
    lbDrehrichtung = fnc_Label(Frame3, "lbDrehrichtung", QString());
    lbEinlauf = fnc_Label(Frame3, "lbEinlauf", QString());
    pbDrehR = fnc_Knopf(Frame3, "pbDrehR", QStringLiteral("&Drehrichtung"));
    pbMotein = fnc_Knopf(Frame3, "pbMotein", QStringLiteral("Motor &EIN"));
    pbMotaus = fnc_Knopf(Frame3, "pbMotaus", QStringLiteral("Motor &AUS"));
    f3->addWidget(pbDrehR, 0, 0);
    f3->addWidget(pbMotein, 0, 1);
    f3->addWidget(pbMotaus, 0, 2);
    f3->addWidget(Label2, 1, 0);
    f3->addWidget(lbDrehrichtung, 1, 1);
    f3->addWidget(Label14, 1, 2);
    f3->addWidget(lbEinlauf, 1, 3);

    pbRezept = fnc_Knopf(this, "pbRezept", QStringLiteral("Re&zepteditor"));
    pbProtokoll = fnc_Knopf(this, "pbProtokoll", QStringLiteral("&Protokolle"));
    pbMessen = fnc_Knopf(this, "pbMessen", QStringLiteral("&Messen"));
    pbBeenden = fnc_Knopf(this, "pbBeenden", QStringLiteral("&Beenden"));
    // Hidden test button. Its click shows frmTest.
    Command1 = fnc_Knopf(this, "Command1", QStringLiteral("Command1"));
    Command1->hide();

    auto* spalte = new QVBoxLayout;
    for (QPushButton* b : {pbRezept, pbProtokoll, pbMessen, pbBeenden, Command1})
        spalte->addWidget(b);
    spalte->addStretch();
    auto* links = new QVBoxLayout;
    links->addWidget(Frame1);
    links->addWidget(Frame3);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addLayout(spalte);

    // Buttons.
    const std::pair<QPushButton*, void (frmEndprüf::*)()> knöpfe[] = {
        {pbOK, &frmEndprüf::pbok_Click},           {pbEingNeu, &frmEndprüf::pbEingNeu_Click},
        {pbBeenden, &frmEndprüf::pbBeenden_Click}, {pbRezept, &frmEndprüf::pbRezept_Click},
        {pbDrehR, &frmEndprüf::pbDrehR_Click},     {pbMotein, &frmEndprüf::pbMotein_Click},
        {pbMotaus, &frmEndprüf::pbMotaus_Click},   {pbMessen, &frmEndprüf::pbMessen_Click},
        {pbProtokoll, &frmEndprüf::pbProtokoll_Click}, {Command1, &frmEndprüf::Command1_Click}};
    // Each button's handler is captured by value, so every lambda calls its own member function.
    for (const auto& [b, h] : knöpfe)
        connect(b, &QPushButton::clicked, this, [this, h = h] { (this->*h)(); });
    // Enter on the focused save button saves as well, through pbok_KeyPress.
    Ereignisse::an(pbOK)->keyPress = [this](QKeyEvent* k) { pbok_KeyPress(k); };

    // Header boxes: change, key and leave handling.
    connect(txtSerNr, &QLineEdit::textChanged, this, [this] {
        // The three change handlers keep their flags equal to "box has text", so clearing a box
        // blocks the save at once.
        mSerienNrOk = !txtSerNr->text().isEmpty();
        fnc_EnableSpeichern();
    });
    connect(txtPrüfDat, &QLineEdit::textChanged, this, [this] {
        mPrüfDatOk = !txtPrüfDat->text().isEmpty();
        fnc_EnableSpeichern();
    });
    connect(txtKalDat, &QLineEdit::textChanged, this, [this] {
        mKalDatOk = !txtKalDat->text().isEmpty();
        fnc_EnableSpeichern();
    });
    // These boxes do not gate the save. A change only re-runs the check so the button follows the
    // other flags.
    for (QLineEdit* t : {txtGerätetyp, txtMesskopf, txtKundenName, txtPrüfer, txtMOhm, txtOhm, txtµA, txt0auf, txt50auf,
                         txt100auf, txt150auf, txt200auf, txt250auf, txt300auf, txtAblass})
        connect(t, &QLineEdit::textChanged, this, [this] { fnc_EnableSpeichern(); });

    // Enter with text moves on to Messkopf. Any other key clears the flag until the change handler
    // or leaving the box sets it again from the text.
    Ereignisse::an(txtSerNr)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k)) {
            mSerienNrOk = !txtSerNr->text().isEmpty();
            if (mSerienNrOk)
                txtMesskopf->setFocus();
        } else {
            mSerienNrOk = false;
        }
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtSerNr)->lostFocus = [this] {
        mSerienNrOk = !txtSerNr->text().isEmpty();
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtMesskopf)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k)) {
            // Enter here sets mSerienNrOk from the Messkopf box's own text and then moves to the
            // customer box.
            mSerienNrOk = !txtMesskopf->text().isEmpty();
            if (mSerienNrOk)
                txtKundenName->setFocus();
        } else {
            mSerienNrOk = false;
        }
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtPrüfDat)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k)) {
            mPrüfDatOk = !txtPrüfDat->text().isEmpty();
            if (mPrüfDatOk)
                txtKalDat->setFocus();
        } else {
            mPrüfDatOk = false;
        }
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtPrüfDat)->lostFocus = [this] {
        // Leaving a filled test date recomputes calibrated-until. An unreadable date is replaced
        // by today inside fnc_SetKalibriertBis.
        if (txtPrüfDat->text().isEmpty()) {
            mPrüfDatOk = false;
        } else {
            mPrüfDatOk = true;
            fnc_SetKalibriertBis();
        }
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtKalDat)->keyPress = [this](QKeyEvent* k) {
        if (istEnter(k)) {
            // Enter marks the calibration date valid whatever the box holds. Focus goes to the
            // direction button only while it is enabled, that is, while the motor is off.
            mKalDatOk = true;
            if (pbDrehR->isEnabled())
                pbDrehR->setFocus();
        } else {
            mKalDatOk = false;
        }
        fnc_EnableSpeichern();
    };
    Ereignisse::an(txtKalDat)->lostFocus = [this] {
        mKalDatOk = !txtKalDat->text().isEmpty();
        fnc_EnableSpeichern();
    };
    // Boxes that only move the focus on Enter (some also re-check the save).
    const std::pair<QLineEdit*, QWidget*> kette[] = {
        {txtGerätetyp, txtSerNr}, {txtKundenName, txtMOhm}, {txtPrüfer, txtPrüfDat}, {txtMOhm, txtOhm},
        {txtOhm, txtµA},          {txtµA, txt0auf},         {txt0auf, txt50auf},     {txt50auf, txt100auf},
        {txt100auf, txt150auf},   {txt150auf, txt200auf},   {txt200auf, txt250auf},  {txt250auf, txt300auf},
        {txtAblass, cmbRezName}};
    // Enter moves the focus along the chain. Only the examiner and deflation-rate boxes also
    // re-check the save.
    for (const auto& [von, nach] : kette) {
        // The "nach = nach" capture copies each target into its own lambda.
        const bool prüfen = von == txtPrüfer || von == txtAblass;
        Ereignisse::an(von)->keyPress = [this, nach = nach, prüfen](QKeyEvent* k) {
            if (istEnter(k))
                nach->setFocus();
            if (prüfen)
                fnc_EnableSpeichern();
        };
    }
    // Leaving a safety or level box removes its points (commas stay).
    for (QLineEdit* t : {txtMOhm, txtOhm, txtµA, txt0auf, txt50auf, txt100auf, txt150auf, txt200auf, txt250auf,
                         txt300auf})
        Ereignisse::an(t)->lostFocus = [t] { t->setText(fnc_OhneGruppenpunkte(t->text())); };

    // The recipe box.
    connect(cmbRezName, &QComboBox::editTextChanged, this, [this] { cmbRezName_Change(); });
    connect(cmbRezName, &QComboBox::activated, this, [this] { cmbRezName_Click(); });
    Ereignisse::an(cmbRezName)->keyPress = [this](QKeyEvent* k) { cmbRezName_KeyPress(k); };
    Ereignisse::an(cmbRezName)->lostFocus = [this] { cmbRezName_LostFocus(); };

    // Initial size only. The minimum widths set above still apply.
    resize(980, 560);
}

// ---- Life of the window ------------------------------------------------------------

void frmEndprüf::Form_Load()
{
    // Desktop windows are locked while this window is open, and Form_Unload unlocks them again.
    fnc_Desktop().fensterFreigeben(false);
    fnc_SetTexts_frmEndprüf();
    lbDrehrichtung->setText(fnc_Desktop().anzeige(DesktopAnzeige::lbDrehrichtung));
    // Marks final-inspection mode. frmBerichtEP archives only when this is back to 0, which
    // Form_Unload does.
    gEPModus = kWahr;
    fnc_EndprüfungAnbinden();
    // An empty serial box clears the flag. A filled one leaves the flag as it was.
    if (txtSerNr->text().isEmpty())
        mSerienNrOk = false;
    txtPrüfer->setText(fnc_Desktop().text(DesktopFeld::txtPrüfer));
    // Each load starts on today's date with its calibrated-until text derived, so both date flags
    // start valid.
    txtPrüfDat->setText(fnc_HeuteText());
    mPrüfDatOk = true;
    fnc_SetKalibriertBis();
    mKalDatOk = true;
    fnc_FillCmbEPRezName();
    fnc_LoadLastGerätetyp();
    // Save, measure and both motor buttons stay disabled until the entries and Form_Activate
    // enable them.
    for (QPushButton* b : {pbOK, pbMessen, pbMotein, pbMotaus})
        b->setEnabled(false);
    for (QPushButton* b : {pbEingNeu, pbDrehR, pbRezept, pbProtokoll, pbBeenden})
        b->setEnabled(true);
}

void frmEndprüf::Form_Activate()
{
    // With the motor on, only Motor AUS is offered and the direction is locked. With the motor
    // off, Motor EIN needs a shown direction in this window, while the desktop command is enabled
    // regardless.
    if (gMotorEin == kWahr) {
        pbMotaus->setEnabled(true);
        pbMotein->setEnabled(false);
        pbDrehR->setEnabled(false);
    } else {
        pbMotaus->setEnabled(false);
        desktop(DesktopBefehl::pbMotaus, false);
        if (!lbDrehrichtung->text().isEmpty())
            pbMotein->setEnabled(true);
        desktop(DesktopBefehl::pbMotein, true);
        pbDrehR->setEnabled(true);
        desktop(DesktopBefehl::pbDrehR, true);
    }
    gKalibrierSchritt = kKalibrierSchrittKeiner;
    // Here a non-empty recipe text counts as valid without a database check.
    mRezeptGültig = cmbRezName->currentText().isEmpty() ? 0 : -1;
    fnc_EnableSpeichern();
}

void frmEndprüf::Form_Unload(bool&)
{
    gEPModus = kFalsch;
    fnc_Desktop().fensterFreigeben(true);
    // Hands the window's final motor button states back to the desktop commands.
    desktop(DesktopBefehl::pbMotein, pbMotein->isEnabled());
    desktop(DesktopBefehl::pbMotaus, pbMotaus->isEnabled());
    desktop(DesktopBefehl::pbDrehR, pbDrehR->isEnabled());
}

// ---- Header --------------------------------------------------------------------------

void frmEndprüf::fnc_LoadLastGerätetyp()
{
    try {
        if (const auto typ = fnc_LetzterGerätetyp(db()))
            txtGerätetyp->setText(*typ);
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_2"), e);
    }
}

void frmEndprüf::fnc_EnableSpeichern()
{
    // All four flags must hold, and mRezeptGültig uses -1 for valid. Enabling the save disables
    // Messen, so a measurement starts only after the header shown has been saved.
    if (mRezeptGültig == -1 && mKalDatOk && mPrüfDatOk && mSerienNrOk) {
        pbOK->setEnabled(true);
        pbMessen->setEnabled(false);
    } else {
        // A blocked save leaves Messen as it is.
        pbOK->setEnabled(false);
    }
}

void frmEndprüf::fnc_SetKalibriertBis()
{
    // For a test date in September of year Y, the calibrated-until text reads September followed
    // by Y+2.
    if (const auto t = fnc_KalibriertBisText(txtPrüfDat->text())) {
        txtKalDat->setText(*t);
        return;
    }
    // An unreadable date is replaced by today and gets the focus back. The calibrated-until box
    // keeps its old text until the next valid date.
    fnc_Meldung(MeldungEndprüfung::DatumFalsch);
    txtPrüfDat->setText(fnc_HeuteText());
    txtPrüfDat->setFocus();
}

std::array<QLineEdit*, 7> frmEndprüf::stufen() const
{
    return {txt0auf, txt50auf, txt100auf, txt150auf, txt200auf, txt250auf, txt300auf};
}

EPZusatz frmEndprüf::fnc_BuildEPZusatzSql() const
{
    std::array<QString, 7> s;
    const auto b = stufen();
    for (size_t i = 0; i < 7; ++i)
        s[i] = b[i]->text();
    // The free function fills the eleven optional parts in column order from these texts.
    return ::fnc_BuildEPZusatzSql(txtµA->text(), txtMOhm->text(), txtOhm->text(), s, txtAblass->text());
}

EPKopf frmEndprüf::kopf() const
{
    // Every value is taken exactly as typed. Only the optional parts are sorted into set and
    // unset.
    EPKopf k;
    k.serienNr = txtSerNr->text();
    k.prüfer = txtPrüfer->text();
    k.kalibriertBis = txtKalDat->text();
    k.prüfdatum = txtPrüfDat->text();
    k.messkopf = txtMesskopf->text();
    k.kunde = txtKundenName->text();
    k.gerätetyp = txtGerätetyp->text();
    k.zusatz = fnc_BuildEPZusatzSql();
    return k;
}

bool frmEndprüf::fnc_InsertEP()
{
    try {
        // The new header's ID becomes gEP_ID, which the start and the step deletion use later.
        gEP_ID = ::fnc_InsertEP(db(), kopf());
        return true;
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_4"), e);
        return false;
    }
}

bool frmEndprüf::fnc_UpdateEP()
{
    try {
        // Maps the returned "has steps" answer onto -1 or 0 for pbMessen_Click.
        alteMesswerte() = ::fnc_UpdateEP(db(), kopf(), gEP_ID) ? -1 : 0;
        return true;
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_5"), e);
        return false;
    }
}

void frmEndprüf::speichern(const QString& fehlerCode)
{
    // The recipe is taken over before the lookup, so gEPRezeptID and gRezeptToleranz follow the
    // box even when the overwrite is declined or fails.
    fnc_SetEPRezept();
    try {
        // An existing header for the serial number means overwrite; none means insert.
        const auto vorhanden = fnc_EPIDZuSerienNr(db(), txtSerNr->text());
        if (vorhanden) {
            // Only an OK answer overwrites. Any other answer keeps the stored header and disables
            // Messen.
            if (fnc_Meldung(MeldungEndprüfung::ÜberschreibenFrage) == mb::OK) {
                gEP_ID = *vorhanden;
                // Messen is enabled only when the write succeeded. Insert and update report their
                // own errors and return false.
                if (fnc_UpdateEP())
                    pbMessen->setEnabled(true);
                if (pbDrehR->isEnabled())
                    pbDrehR->setFocus();
            } else {
                pbMessen->setEnabled(false);
            }
        } else {
            if (fnc_InsertEP())
                pbMessen->setEnabled(true);
            if (pbDrehR->isEnabled())
                pbDrehR->setFocus();
        }
    } catch (const AppError& e) {
        epFehler(fehlerCode, e);
        // Only an error from the lookup lands here. The save button then stays enabled and no
        // clearing follows.
        return;
    }
    // After any handled outcome the save button is disabled until an entry changes.
    pbOK->setEnabled(false);
    if (speichernDannNeu() == -1)
        pbEingNeu_Click();
}

void frmEndprüf::pbok_Click() { speichern(QStringLiteral("EP_9")); }

void frmEndprüf::pbok_KeyPress(QKeyEvent* k)
{
    if (istEnter(k)) {
        // Accepting the event ends Enter here, so it does not also act as a click.
        k->accept();
        speichern(QStringLiteral("EP_10"));
    }
}

void frmEndprüf::kopfLeeren()
{
    txtSerNr->clear();
    mSerienNrOk = false;
    for (QLineEdit* t : stufen())
        t->clear();
    for (QLineEdit* t : {txtµA, txtOhm, txtMOhm, txtKundenName})
        t->clear();
    txtPrüfDat->setText(fnc_HeuteText());
    mPrüfDatOk = true;
    fnc_SetKalibriertBis();
    mKalDatOk = true;
    fnc_FillCmbEPRezName();
    fnc_LoadLastGerätetyp();
    pbMessen->setEnabled(false);
}

void frmEndprüf::pbEingNeu_Click()
{
    speichernDannNeu() = 0;
    int antwort = 0;
    // The question is asked only while a save is possible and sprachGesetzt() returns true.
    if (pbOK->isEnabled() && sprachGesetzt()) {
        antwort = fnc_Meldung(MeldungEndprüfung::SpeichernFrage);
        if (antwort == mb::Yes) {
            // The flag is set only after pbok_Click has returned, so that save does not call back
            // into this handler.
            pbok_Click();
            speichernDannNeu() = -1;
        }
    }
    // After a Yes the save normally disables pbOK, so the boxes are cleared here. With pbOK
    // enabled and no question asked, antwort stays 0 and the boxes keep their text.
    if (antwort == mb::No || !pbOK->isEnabled())
        kopfLeeren();
}

void frmEndprüf::pbBeenden_Click() { Unload(); }

void frmEndprüf::Command1_Click() { form<frmTest>().Show(); }

// ---- Recipe ------------------------------------------------------------------------------

void frmEndprüf::fnc_FillCmbEPRezName()
{
    try {
        fnc_ListeLeeren(cmbRezName);
        const EPRezeptWahl w = fnc_EPRezeptListe(db());
        fnc_ListeAnhängen(cmbRezName, w.namen);
        // An empty recipe table blocks the save. With recipes but no preselection, mRezeptGültig
        // keeps its value.
        if (w.namen.isEmpty())
            mRezeptGültig = 0;
        // A preselected recipe shows its name, becomes gEPRezeptID and counts as valid.
        if (w.rezeptID) {
            cmbRezName->setEditText(w.text);
            gEPRezeptID = *w.rezeptID;
            mRezeptGültig = -1;
        }
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_3"), e);
    }
}

void frmEndprüf::fnc_RefillEndprüfRezepte()
{
    // Runs when the recipe editor closes. The editor's caller hook may have disabled this window,
    // so it is enabled again first.
    setEnabled(true);
    try {
        fnc_ListeLeeren(cmbRezName);
        const EPRezeptWahl w = fnc_EPRezeptListe(db());
        fnc_ListeAnhängen(cmbRezName, w.namen);
        // Without a preselection, gEPRezeptID keeps its earlier value.
        if (w.rezeptID) {
            cmbRezName->setEditText(w.text);
            gEPRezeptID = *w.rezeptID;
        }
        // A run judges by its own recipe's class: the class may have been
        // changed in the editor.
        if (gEPRezeptID != 0)
            gRezeptToleranz = fnc_EPRezeptToleranz(db(), gEPRezeptID);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler ER_8 - "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR ER_8 - "), QStringLiteral(" !! Attention !!")},
                          e);
    }
}

void frmEndprüf::fnc_SetEPRezept()
{
    try {
        ::fnc_SetEPRezept(db(), cmbRezName->currentText(), gEPRezeptID, gRezeptToleranz);
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_1"), e);
    }
}

void frmEndprüf::cmbRezName_Change()
{
    try {
        const QString t = cmbRezName->currentText();
        // The typed text is matched as a pattern, so partial text can count as valid here. Leaving
        // the box then requires an exact name.
        mRezeptGültig = t.isEmpty() ? 0 : (fnc_EPRezeptPasst(db(), t) ? -1 : 0);
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_11"), e);
    }
    fnc_EnableSpeichern();
}

void frmEndprüf::cmbRezName_Click()
{
    // Picking any non-empty entry from the list counts as valid.
    mRezeptGültig = cmbRezName->currentText().isEmpty() ? 0 : -1;
    fnc_EnableSpeichern();
}

void frmEndprüf::cmbRezName_KeyPress(QKeyEvent* k)
{
    // Enter with text marks the recipe valid and moves the focus to the save button, or back to
    // the examiner box when the save is still blocked.
    if (istEnter(k) && !cmbRezName->currentText().isEmpty()) {
        mRezeptGültig = -1;
        fnc_EnableSpeichern();
        if (pbOK->isEnabled())
            pbOK->setFocus();
        else
            txtPrüfer->setFocus();
        return;
    }
    // Any other key marks the recipe invalid until the change or leave handler checks again.
    mRezeptGültig = 0;
}

void frmEndprüf::cmbRezName_LostFocus()
{
    try {
        const QString t = cmbRezName->currentText();
        if (t.isEmpty()) {
            mRezeptGültig = 0;
        } else if (fnc_EPRezeptIDZuName(db(), t)) {
            mRezeptGültig = -1;
        } else {
            cmbRezName->setEditText(QString());
            cmbRezName->setFocus();
            mRezeptGültig = 0;
        }
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_12"), e);
    }
    fnc_EnableSpeichern();
}

void frmEndprüf::pbRezept_Click()
{
    // Both hooks are installed before the editor opens, and each one checks that this window is
    // still loaded before touching it.
    fnc_EPRezepteAufruferFreigeben() = [](bool an) {
        if (fnc_EndprüfGeladen())
            fnc_Endprüf().setEnabled(an);
    };
    fnc_EPRezepteAbschluss() = [] {
        if (fnc_EndprüfGeladen())
            fnc_Endprüf().fnc_RefillEndprüfRezepte();
    };
    form<frmEPRezepte>().Show();
}

// ---- Direction and running-in ------------------------------------------------------------

void frmEndprüf::pbDrehR_Click()
{
    // Does nothing while no direction dialog has been installed.
    if (fnc_EPDrehrichtungsDialog())
        fnc_EPDrehrichtungsDialog()();
}

void frmEndprüf::pbMotein_Click()
{
    // Without a direction the motor is not switched on: the inspector
    // chooses one first, as at the main window.
    if (gDrehrichtung == kDrehrichtungKeine) {
        fnc_Meldung(MeldungEndprüfung::DrehrichtungWählen);
        pbDrehR_Click();
        return;
    }
    // The remaining running-in time starts from gEinlzeit2 in whole minutes, with seconds at zero.
    gEinlaufRestMin = int(CLng(gEinlzeit2));
    gEinlaufRestSek = 0;
    pbMotein->setEnabled(false);
    pbDrehR->setEnabled(false);
    desktop(DesktopBefehl::pbMotein, false);
    desktop(DesktopBefehl::pbDrehR, false);
    // The window is locked while the motor command runs and unlocked at the end on every outcome,
    // including an error.
    setEnabled(false);
    try {
        // "E" with the direction and "60" switches on. pbMotaus_Click sends "00" to switch off.
        if (fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60"))) {
            gMotorEin = kWahr;
            pbMotein->setEnabled(false);
            pbMotaus->setEnabled(true);
            desktop(DesktopBefehl::pbMotein, false);
            desktop(DesktopBefehl::pbMotaus, true);
            // The running-in timer ticks every scaled second. The load command follows only once
            // the motor is confirmed on.
            fnc_Desktop().einlaufTimerStarten(skaliert(1000));
            fnc_SendEinlaufLeistung();
        } else {
            // A failure already reported by the last call is not reported a second time.
            if (!fnc_LetzterAufrufGemeldet())
                fnc_Meldung(MeldungEndprüfung::MotorEinFehler);
            for (QPushButton* b : {pbMotein, pbDrehR})
                b->setEnabled(true);
            pbMotaus->setEnabled(false);
            desktop(DesktopBefehl::pbMotein, true);
            desktop(DesktopBefehl::pbDrehR, true);
            desktop(DesktopBefehl::pbMotaus, false);
            gMotorEin = kFalsch;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler EP_8- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EP_8 - "), QStringLiteral(" !! Attention !!")},
                          e, 0);
    }
    setEnabled(true);
}

void frmEndprüf::fnc_SendEinlaufLeistung()
{
    CommPort& p = MSComm2();
    // Opens the ergometer port when it is closed.
    if (!p.PortOpen())
        p.setPortOpen(true);
    // For example, 75.4 W gives "75" and the command "W075[13]". A load of 0 gives an empty text
    // and "W000[13]".
    const QString befehl = fnc_FormatLeistungBefehl(fnc_EinlaufLastText(gEinlW));
    // Pending input is discarded before the command is sent.
    p.discardInput();
    p.Output(fnc_Transformation(befehl));
}

void frmEndprüf::pbMotaus_Click()
{
    for (QPushButton* b : {pbMotein, pbDrehR, pbMotaus})
        b->setEnabled(false);
    desktop(DesktopBefehl::pbMotein, false);
    desktop(DesktopBefehl::pbDrehR, false);
    desktop(DesktopBefehl::pbMotaus, false);
    setEnabled(false);
    try {
        // The timer stops before the off command is sent, whether or not the command succeeds.
        fnc_Desktop().einlaufTimerStoppen();
        if (fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"))) {
            gMotorEin = kFalsch;
            pbMotein->setEnabled(true);
            pbDrehR->setEnabled(true);
            pbMotaus->setEnabled(false);
            desktop(DesktopBefehl::pbMotein, true);
            desktop(DesktopBefehl::pbDrehR, true);
            desktop(DesktopBefehl::pbMotaus, false);
            gMessZustand = kMessZustandBereit;
        } else {
            if (!fnc_LetzterAufrufGemeldet())
                fnc_Meldung(MeldungEndprüfung::MotorAusFehler);
            // On failure the motor counts as still running: only Motor AUS stays offered and
            // gMessZustand is not reset.
            pbMotein->setEnabled(false);
            pbMotaus->setEnabled(true);
            desktop(DesktopBefehl::pbMotein, false);
            desktop(DesktopBefehl::pbMotaus, true);
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler EP_7- "), QStringLiteral("!! Achtung Fehler !!"),
                                     QStringLiteral("ERROR EP_7 - "), QStringLiteral(" !! Attention !!")},
                          e, 0);
    }
    setEnabled(true);
}

// ---- Start and report ----------------------------------------------------------------------

void frmEndprüf::pbMessen_Click()
{
    // Device type, both dates and serial number must be filled. The first empty one stops the
    // start with a single message.
    for (QLineEdit* t : {txtGerätetyp, txtKalDat, txtPrüfDat, txtSerNr}) {
        if (t->text().isEmpty()) {
            fnc_Meldung(MeldungEndprüfung::DatenEintragen);
            return;
        }
    }
    try {
        pbOK->setEnabled(false);
        gMessenAktiv = kWahr;
        gMessZustand = kMessZustandBereit;
        if (gEingelaufen == kFalsch) {
            // Without a set language no question is asked and the start goes ahead as with Yes.
            int antwort = mb::Yes;
            if (sprachGesetzt())
                antwort = fnc_Meldung(MeldungEndprüfung::NichtEingelaufen);
            if (antwort == mb::No) {
                gMessenAktiv = kFalsch;
                return;
            }
        }
        // Without a direction there is no start, run in or not: the
        // inspector chooses one and starts again.
        if (gDrehrichtung == kDrehrichtungKeine) {
            fnc_Meldung(MeldungEndprüfung::DrehrichtungWählen);
            gMessenAktiv = kWahr;
            pbDrehR_Click();
            return;
        }
        // From here on the run counts as run in and the running-in timer stops.
        gStatMessStufe = kStatMessStufeStart;
        fnc_Desktop().einlaufTimerStoppen();
        gEingelaufen = kWahr;
        // Steps marked by the last overwrite are deleted before the new measurement writes its
        // own.
        if (alteMesswerte() == -1)
            fnc_EPMesswerteLöschen(db(), gEP_ID);
        form<frmStatMessen>().Show();
    } catch (const AppError& e) {
        epFehler(QStringLiteral("EP_6"), e);
    }
}

void frmEndprüf::pbProtokoll_Click()
{
    try {
        gBerichtProtokollName = txtSerNr->text();
        // With no header for the serial number, ID 0 is checked.
        const int32_t id = fnc_EPIDZuSerienNr(db(), gBerichtProtokollName).value_or(0);
        if (!fnc_EPHatMesswerte(db(), id)) {
            fnc_Meldung(MeldungEndprüfung::KeineBerichtsdaten);
            return;
        }
        fnc_EPBerichtFüllen(db(), id);
        fnc_EPBerichtAusgeben();
    } catch (const AppError& e) {
        // Unlike the window's other errors, this one is shown with the critical icon.
        epFehler(QStringLiteral("EP_66"), e, mb::Critical);
    }
}
