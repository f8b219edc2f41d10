/*
 * Dialogs that choose and test the serial ports: port 1 for the rig and port 2 for the ergometer.
 * SchnittstellenDialog provides the shared grid layout, the number bar, the filling of the boxes
 * from stored settings and the green/red status line. Each subclass adds its own load, bar
 * handling, OK, Cancel and a button that opens the other dialog. Moving the bar switches the port
 * and runs the presence test at once; OK saves the choice. The globals gInterfaceVorhanden,
 * gSecondInterfaceVorhanden, gFehlerText and gFehlerNr carry results between these steps.
 */
#include "devices/frmInterface.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_devices.h"
#include "platform/ui/controls.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/schnittstelle.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "kernel/state.h"
#include "devices/ui/settexts_devices.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
QComboBox* combo(QWidget* p, const char* name)
{
    QComboBox* c = fnc_Liste(p, name);
    fnc_EditierbareListe(c);
    return c;
}

void setzeText(QComboBox* c, const QString& t) { c->setEditText(t); }

// The load's own message form: code, description, "(", number, ")".
void ladeFehler(const AppError& e)
{
    const MeldungZeile& z = meldungsZeile(MeldungGeräte::PortFehlerI1001);
    // Example: an AppError numbered 380 gives its description text followed by "(380)".
    fnc_Meldung(z, {fnc_FehlerTextFür(z, e) + QStringLiteral("(") + QString::number(e.nummer())
                    + QStringLiteral(")")});
}

// Port 2's error report.
void fehler1005(const AppError& e)
{
    // Port 2's report has no icon.
    fnc_Fehlermeldung(QStringLiteral("1005"), e, mb::OKOnly);
}

// Moves a port to another number; a refused number is kept as the last error
// and the presence test that follows tells the result.
void portUmstellen(CommPort& port, int nummer)
{
    try {
        if (port.PortOpen())
            port.setPortOpen(false);
        port.setCommPort(nummer);
    } catch (const AppError& e) {
        // Only the description and number are kept; no message is shown here.
        gFehlerText = e.beschreibung();
        gFehlerNr = e.nummer();
    }
}

void motorLäuftMeldung()
{
    fnc_Meldung(MeldungGeräte::MotorLäuftPortFest);
}
}  // namespace

// Wraps a vertical scroll bar whose range and value are negated, so the up arrow (which lowers a
// Qt scroll bar's value) raises the number. Example: range 1..100 becomes bar range -100..-1, and
// a bar value of -5 reads as 5.
NummernLeiste::NummernLeiste(QWidget* parent) : QWidget(parent), m_bar(new QScrollBar(Qt::Vertical, this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_bar);
    setSizePolicy(m_bar->sizePolicy());
    setFocusProxy(m_bar);
    // Every change of value, including one made by setValue, calls the stored handler when there
    // is one.
    connect(m_bar, &QScrollBar::valueChanged, this, [this] {
        if (m_change)
            m_change();
    });
}

int NummernLeiste::value() const { return -m_bar->value(); }
void NummernLeiste::setValue(int nummer) { m_bar->setValue(-nummer); }
void NummernLeiste::setRange(int min, int max) { m_bar->setRange(-max, -min); }
int NummernLeiste::minimum() const { return -m_bar->maximum(); }
int NummernLeiste::maximum() const { return -m_bar->minimum(); }

void NummernLeiste::loslassen()
{
    // The bar's own release handling ends the press and stops its repeat.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(-1, -1), m_bar->mapToGlobal(QPointF(-1, -1)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_bar, &los);
}

SchnittstellenDialog::SchnittstellenDialog(int portIndex)
{
    setWindowTitle(QStringLiteral("Schnittstellenparameter einstellen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Label3 = fnc_Label(this, "Label3", QStringLiteral("Schnittstelle %1").arg(portIndex));
    lbBaud = fnc_Label(this, "lbBaud", QStringLiteral("Baud:"));
    lbDatenbits = fnc_Label(this, "lbDatenbits", QStringLiteral("Datenbits:"));
    lbParitaet = fnc_Label(this, "lbParitaet", QStringLiteral("Parität:"));
    lbStopbits = fnc_Label(this, "lbStopbits", QStringLiteral("Stoppbits:"));
    cmbBaud = combo(this, "cmbBaud");
    cmbDatenbits = combo(this, "cmbDatenbits");
    cmbParitaet = combo(this, "cmbParitaet");
    cmbStoppbits = combo(this, "cmbStoppbits");
    Label1 = fnc_Label(this, "Label1", QStringLiteral("COM"));
    txtCOM = fnc_Feld(this, "txtCOM", QStringLiteral("2"));
    txtCOM->setAlignment(Qt::AlignCenter);
    SbCOM = new NummernLeiste(this);
    SbCOM->setObjectName("SbCOM");
    // Port 1 starts at 1 and port 2 at 2, both up to 100; nummerBegrenzen then caps the number at
    // 16.
    SbCOM->setRange(portIndex == 1 ? 1 : 2, 100);
    SbCOM->setValue(portIndex == 1 ? 1 : 2);
    Label2 = fnc_Label(this, "Label2", QString());
    Label2->setAlignment(Qt::AlignCenter);
    pbOK = fnc_Knopf(this, "pbOK", QStringLiteral("&OK"));
    pbExit = fnc_Knopf(this, "pbExit", QStringLiteral("&Abbrechen"));
    setCancelButton(pbExit);

    auto* g = new QGridLayout(this);
    g->addWidget(Label3, 0, 0, 1, 4);
    g->addWidget(lbBaud, 1, 0);
    g->addWidget(cmbBaud, 1, 1);
    g->addWidget(lbDatenbits, 2, 0);
    g->addWidget(cmbDatenbits, 2, 1);
    g->addWidget(lbParitaet, 3, 0);
    g->addWidget(cmbParitaet, 3, 1);
    g->addWidget(lbStopbits, 4, 0);
    g->addWidget(cmbStoppbits, 4, 1);
    g->addWidget(Label1, 1, 2);
    g->addWidget(txtCOM, 2, 2);
    g->addWidget(SbCOM, 1, 3, 3, 1);
    g->addWidget(Label2, 5, 0, 1, 4);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(pbOK);
    h->addWidget(pbExit);
    // Rows 6 and 8 stay free for frmSecondInterface's warning label and switch button.
    g->addLayout(h, 7, 0, 1, 4);

    SbCOM->onChange([this] {
        // m_ohneHandler lets barOhneHandler move the bar without running the dialog's change
        // handler.
        if (!m_ohneHandler)
            SbCOM_Change();
    });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
}

// Returns true when the change is fully handled here. Example: moving to 17 calls setValue(16),
// whose signal re-enters the change handler, which treats it as a move to 16; afterwards this call
// only writes 16 into the field. An empty field is filled with the value instead.
bool SchnittstellenDialog::nummerBegrenzen(int wert)
{
    if (wert > 16) {
        SbCOM->setValue(16);
        txtCOM->setText(QStringLiteral("16"));
        return true;
    }
    if (txtCOM->text().isEmpty()) {
        txtCOM->setText(QString::number(wert));
        return true;
    }
    return false;
}

// Only the parts that fnc_SettingsZerlegen found are written; a missing part leaves that box's
// text unchanged.
void SchnittstellenDialog::felderSetzen(const QString& parameter)
{
    const SettingsFelder f = fnc_SettingsZerlegen(parameter);
    if (f.baud)
        setzeText(cmbBaud, *f.baud);
    if (f.paritätWort)
        setzeText(cmbParitaet, *f.paritätWort);
    if (f.datenbits)
        setzeText(cmbDatenbits, *f.datenbits);
    if (f.stoppbits)
        setzeText(cmbStoppbits, *f.stoppbits);
}

void SchnittstellenDialog::statusZeigen(bool vorhanden, const char* fehltEnglisch)
{
    if (vorhanden) {
        // The colour is always set, but the text changes only when sprachGesetzt() holds.
        Label2->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
        if (sprachGesetzt())
            Label2->setText(tr2("Vorhanden.", "Existing"));
    } else {
        Label2->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
        if (sprachGesetzt())
            Label2->setText(tr2("Nicht vorhanden!", fehltEnglisch));
    }
}

void SchnittstellenDialog::barOhneHandler(int wert)
{
    // The flag is raised around setValue so that the change signal it causes is ignored.
    m_ohneHandler = true;
    SbCOM->setValue(wert);
    m_ohneHandler = false;
}

// ---- Port 1 -----------------------------------------------------------------------------

void fnc_FillCmbBaud() { form<frmInterface>().cmbBaud->addItems(fnc_BaudListe()); }
void fnc_FillCmbDatenbits() { form<frmInterface>().cmbDatenbits->addItems(fnc_DatenbitsListe()); }
void fnc_FillCmbParitaet() { form<frmInterface>().cmbParitaet->addItems(fnc_ParitätListe()); }
void fnc_FillCmbStoppbits() { form<frmInterface>().cmbStoppbits->addItems(fnc_StoppbitsListe()); }

frmInterface::frmInterface() : SchnittstellenDialog(1)
{
    setObjectName("frmInterface");
    // Port 1's number can be changed only through the bar.
    txtCOM->setReadOnly(true);
    Label2->setStyleSheet(QStringLiteral("color: rgb(0,255,0);"));
    pbSS2 = fnc_Knopf(this, "pbSS2", QStringLiteral("Schnittstelle &2"));
    // The port-2 switch button is created hidden and is never added to the layout.
    pbSS2->setVisible(false);
    connect(pbSS2, &QPushButton::clicked, this, [this] { pbSS2_Click(); });
}

void fnc_LoadInterface()
{
    frmInterface& f = form<frmInterface>();
    const InterfaceZeile z = fnc_InterfaceLesen(QStringLiteral("Interface"));
    // The bar's setValue fires the change handler when the stored number differs from the bar's
    // current one.
    f.txtCOM->setText(QString::number(z.portNr));
    f.SbCOM->setValue(z.portNr);
    f.felderSetzen(z.parameter);
}

void frmInterface::Form_Load()
{
    try {
        // The lists are filled before the stored settings are written into the boxes' text; any
        // AppError along the way goes to ladeFehler.
        fnc_SetTexts_frmInterface();
        fnc_FillCmbBaud();
        fnc_FillCmbDatenbits();
        fnc_FillCmbParitaet();
        fnc_FillCmbStoppbits();
        fnc_LoadInterface();
    } catch (const AppError& e) {
        ladeFehler(e);
    }
}

void frmInterface::SbCOM_Change()
{
    const int wert = SbCOM->value();
    if (nummerBegrenzen(wert))
        return;
    // The rig's port stays while the motor runs or a rig exchange waits: the
    // number goes back, then one message. A held arrow is let go first, or its
    // repeat would change the number again under the message box, and again.
    if (wert != MSComm1().CommPort_() && (gMotorEin != 0 || RigSperre::belegt())) {
        // The bar goes back to the current port number without another pass through this handler,
        // and the field follows it.
        barOhneHandler(MSComm1().CommPort_());
        txtCOM->setText(QString::number(MSComm1().CommPort_()));
        SbCOM->loslassen();
        motorLäuftMeldung();
        return;
    }
    // Otherwise the port moves and fnc_TestInterface runs at once, so the status line shows the
    // result for the new number.
    portUmstellen(MSComm1(), wert);
    fnc_TestInterface();
    txtCOM->setText(QString::number(wert));
    statusZeigen(gInterfaceVorhanden == kWahr);
}

void frmInterface::pbok_Click()
{
    try {
        fnc_TestInterface();
        if (gInterfaceVorhanden == kWahr) {
            // Saving happens only after a passing test; a save that does not report Gespeichert
            // keeps the dialog open.
            const Speichern s = fnc_SaveInterface(txtCOM->text(), cmbBaud->currentText(), cmbDatenbits->currentText(),
                                                  cmbParitaet->currentText(), cmbStoppbits->currentText());
            if (s != Speichern::Gespeichert)
                return;
            // The port takes its settings from what was just stored, not from the boxes.
            MSComm1().setSettings(fnc_InterfaceLesen(QStringLiteral("Interface")).parameter);
            Unload();
            return;
        }
        fnc_Meldung(MeldungGeräte::SchnittstelleFehlt);
    } catch (const AppError& e) {
        // An invalid port number is kept as the last error and marks port 1 absent, without a
        // message.
        if (e.nummer() == fehler::kUngueltigerPort) {
            gFehlerText = e.beschreibung();
            gFehlerNr = e.nummer();
            gInterfaceVorhanden = kFalsch;
            return;
        }
        fnc_Fehlermeldung(QStringLiteral("I_1003"), e);
    }
}

void frmInterface::pbexit_Click()
{
    try {
        // Cancel undoes bar moves: the port returns to the stored number when it differs from the
        // current one.
        const int nr = fnc_InterfaceLesen(QStringLiteral("Interface")).portNr;
        if (nr != MSComm1().CommPort_()) {
            if (MSComm1().PortOpen())
                MSComm1().setPortOpen(false);
            MSComm1().setCommPort(nr);
        }
        Unload();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("I_1002"), e);
    }
}

void frmInterface::closeEvent(QCloseEvent* e)
{
    // Closing the window runs Cancel, so the stored number is restored in the same way.
    e->ignore();
    pbexit_Click();
}

void frmInterface::pbSS2_Click()
{
    form<frmSecondInterface>().Show();
    Unload();
}

// ---- Port 2 -----------------------------------------------------------------------------

frmSecondInterface::frmSecondInterface() : SchnittstellenDialog(2)
{
    setObjectName("frmSecondInterface");
    Label4 = fnc_Label(this, "Label4", QStringLiteral("Keine automatische Messung möglich!"));
    pbSS1 = fnc_Knopf(this, "pbSS1", QStringLiteral("Schnittstelle &1"));
    if (auto* g = qobject_cast<QGridLayout*>(layout())) {
        // The two widgets go into the rows the shared grid leaves free; without a grid layout they
        // stay unplaced.
        g->addWidget(Label4, 6, 0, 1, 4);
        g->addWidget(pbSS1, 8, 0, 1, 2);
    }
    connect(pbSS1, &QPushButton::clicked, this, [this] { pbSS1_Click(); });
}

void fnc_FillCmbBaudSecond() { form<frmSecondInterface>().cmbBaud->addItems(fnc_BaudListe()); }
void fnc_FillCmbDatenbitsSecond() { form<frmSecondInterface>().cmbDatenbits->addItems(fnc_DatenbitsListe()); }
void fnc_FillCmbParitaetSecond() { form<frmSecondInterface>().cmbParitaet->addItems(fnc_ParitätListe()); }
void fnc_FillCmbStoppbitsSecond() { form<frmSecondInterface>().cmbStoppbits->addItems(fnc_StoppbitsListe()); }

void fnc_LoadSecondInterface()
{
    form<frmSecondInterface>().felderSetzen(fnc_InterfaceLesen(QStringLiteral("SecondInterface")).parameter);
}

void frmSecondInterface::Form_Load()
{
    try {
        fnc_FillCmbBaudSecond();
        fnc_FillCmbDatenbitsSecond();
        fnc_FillCmbParitaetSecond();
        fnc_FillCmbStoppbitsSecond();
        fnc_LoadSecondInterface();
        // When port 2 holds port 1's number, the bar opens at 2.
        const int nr = MSComm2().CommPort_() == MSComm1().CommPort_() ? 2 : MSComm2().CommPort_();
        // m_startNummer is set before setValue because the handler fired by it can reset the bar
        // to m_startNummer. Afterwards it takes the bar's actual value, which the range or that
        // handler may have changed.
        m_startNummer = nr;
        SbCOM->setValue(nr);
        m_startNummer = SbCOM->value();
        txtCOM->setText(QString::number(MSComm2().CommPort_()));
        // Status and warning label follow the last presence result stored for port 2.
        statusZeigen(gSecondInterfaceVorhanden != 0);
        Label4->setVisible(gSecondInterfaceVorhanden == 0);
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return;
        }
        fehler1005(e);
    }
}

void frmSecondInterface::SbCOM_Change()
{
    const int wert = SbCOM->value();
    // Port 1's number is refused before the limit check. The bar goes back to its opening number,
    // and that setValue re-enters this handler with it.
    if (wert == MSComm1().CommPort_()) {
        // A held arrow must not run on under the message.
        SbCOM->loslassen();
        fnc_Meldung(MeldungGeräte::SchnittstelleReserviert, QString::number(wert));
        SbCOM->setValue(m_startNummer);
        return;
    }
    if (nummerBegrenzen(wert))
        return;
    portUmstellen(MSComm2(), wert);
    fnc_TestSecondInterface();
    txtCOM->setText(QString::number(wert));
    statusZeigen(gSecondInterfaceVorhanden == kWahr);
    // The warning that no automatic measurement is possible shows whenever port 2 is not present.
    Label4->setVisible(gSecondInterfaceVorhanden != kWahr);
}

void frmSecondInterface::pbok_Click()
{
    try {
        // Port 2 is saved first and tested afterwards. When it is missing, answering Yes returns
        // to the settings; any other answer unloads with the saved values.
        const Speichern s = fnc_SaveSecondInterface(txtCOM->text(), cmbBaud->currentText(),
                                                    cmbDatenbits->currentText(), cmbParitaet->currentText(),
                                                    cmbStoppbits->currentText());
        if (s != Speichern::Gespeichert)
            return;
        fnc_TestSecondInterface();
        if (gSecondInterfaceVorhanden == kWahr) {
            Unload();
            return;
        }
        if (sprachGesetzt())
            Label2->setText(tr2("Nicht vorhanden!", "Unavailable!"));
        if (fnc_Meldung(MeldungGeräte::SchnittstelleFehltÄndern) == mb::Yes) {
            cmbBaud->setFocus();
            return;
        }
        Unload();
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return;
        }
        fehler1005(e);
    }
}

// Cancel only unloads; port 2 keeps the number the bar last set.
void frmSecondInterface::pbexit_Click() { Unload(); }

void frmSecondInterface::pbSS1_Click()
{
    form<frmInterface>().Show();
    Unload();
}
