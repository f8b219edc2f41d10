/*
 * A hand-test window for the ergometer on port 2. The constructor builds and lays out the controls
 * and wires each button to its handler. Form_Load opens the port. Send expands the typed command
 * with fnc_Transformation and writes it. "Antwort" reads whatever has arrived, shows it as hex and
 * runs it through ErgoAntwortParser. The two power buttons send fixed commands through
 * fnc_ErgometerSenden. Send and "Antwort" use the port only while their ErgometerSperre is free.
 */
#include "devices/frmTest.h"
#include "platform/ui/controls.h"
#include "devices/ergometer.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "kernel/state.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmTest::frmTest()
{
    setObjectName("frmTest");
    setWindowTitle(QStringLiteral("Form1"));
    txtSSCode = fnc_Feld(this, "txtSSCode");
    pbSend = fnc_Knopf(this, "pbSend", QStringLiteral("send"));
    pbSave = fnc_Knopf(this, "pbSave", QStringLiteral("Antwort"));
    pbok = fnc_Knopf(this, "pbok", QStringLiteral("Command1"));
    pbexit = fnc_Knopf(this, "pbexit", QStringLiteral("exit"));
    pbLeistung = fnc_Knopf(this, "pbLeistung", QStringLiteral("Leistung 200 senden"));
    pbNullLeistung = fnc_Knopf(this, "pbNullLeistung", QStringLiteral("Nulleistung senden"));
    // A frame without caption around the two reply labels.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = fnc_Label(Frame1, "Label1", QString());
    lbSSCode = fnc_Label(Frame1, "lbSSCode", QString());
    lbSSCode->setStyleSheet(QStringLiteral("color: purple;"));
    auto* fv = new QVBoxLayout(Frame1);
    fv->addWidget(lbSSCode);
    fv->addWidget(Label1);
    Label2 = fnc_Label(this, "Label2");
    DBGrid1 = new QTableWidget(this);   // bound to nothing
    DBGrid1->setObjectName("DBGrid1");
    menu = new QMenuBar(this);
    QMenu* ergometer = menu->addMenu(QStringLiteral("Ergometer"));
    QMenu* typ = ergometer->addMenu(QStringLiteral("Typ"));
    typ->addAction(QStringLiteral("Standard"));   // does nothing
    auto* g = new QGridLayout(this);
    g->setMenuBar(menu);
    g->addWidget(txtSSCode, 0, 0, 1, 2);
    g->addWidget(pbSend, 1, 0);
    g->addWidget(pbSave, 1, 1);
    g->addWidget(pbLeistung, 2, 0);
    g->addWidget(pbNullLeistung, 2, 1);
    g->addWidget(Frame1, 3, 0, 1, 2);
    g->addWidget(Label2, 4, 0);
    g->addWidget(DBGrid1, 5, 0, 1, 2);
    g->addWidget(pbok, 6, 0);
    g->addWidget(pbexit, 6, 1);
    connect(pbSend, &QPushButton::clicked, this, [this] { pbSend_Click(); });
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbok, &QPushButton::clicked, this, [this] { pbok_Click(); });
    connect(pbexit, &QPushButton::clicked, this, [this] { pbexit_Click(); });
    connect(pbLeistung, &QPushButton::clicked, this, [this] { pbLeistung_Click(); });
    connect(pbNullLeistung, &QPushButton::clicked, this, [this] { pbNullLeistung_Click(); });
}

// If the port is not there (kUngueltigerPort), the window still opens and nothing is reported; any
// other error is reported as "1002".
void frmTest::Form_Load()
{
    try {
        if (!MSComm2().PortOpen())
            MSComm2().setPortOpen(true);
    } catch (const AppError& e) {
        if (e.nummer() != fehler::kUngueltigerPort)
            fnc_Fehlermeldung(QStringLiteral("1002"), e);
    }
}

// Because an error is reported here and turned into "", a caller only has to check for an empty
// result to know that nothing should be sent.
QString frmTest::fnc_Transformation(const QString& text)
{
    try {
        return fnc_TransformationText(text);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1003"), e);
        return QString();
    }
}

void frmTest::pbSend_Click()
{
    // If another user holds the ergometer lock, the click does nothing at all.
    ErgometerSperre sperre;
    if (!sperre.frei())
        return;
    try {
        // The "[13]" code is added to the typed command before it is expanded. If the expansion
        // fails, the text is empty, so the port is still opened and cleared but nothing is
        // written.
        const QString text = fnc_Transformation(txtSSCode->text() + QStringLiteral("[13]"));
        if (!MSComm2().PortOpen())
            MSComm2().setPortOpen(true);
        MSComm2().discardInput();
        if (!text.isEmpty())
            MSComm2().Output(text);
        MSComm2().discardInput();
    } catch (const AppError& e) {
        // An invalid port only marks port 2 as absent (gSecondInterfaceVorhanden), with no
        // message. Every other error is reported as "mSI 1".
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return;
        }
        fnc_Fehlermeldung(QStringLiteral("mSI 1"), e);
    }
}

void frmTest::pbSave_Click()
{
    ErgometerSperre sperre;
    if (!sperre.frei())
        return;
    try {
        // Either the port is closed or nothing has been received yet. In both cases only the
        // message appears, and the boxes keep their old contents.
        if (!MSComm2().PortOpen() || MSComm2().InBufferCount() == 0) {
            MsgBox(QStringLiteral("Keine Kommunikation mit dem Ergometer!!"), mb::Critical,
                   QStringLiteral("Fehlermeldung"));
            return;
        }
        const QByteArray block = MSComm2().Input();
        // The raw block is shown in hex before parsing, so the bytes can be seen even when parsing
        // rejects them.
        Label1->setText(fnc_BytesToHex(block));
        // The window reads the reply as far as it has come, and leaves out
        // its last byte (the line end the ergometer sends).
        ErgoAntwortParser p;
        // Worked example: a 6-byte block feeds bytes 0 to 4 to the parser. A 1-byte block still
        // feeds its single byte, because of the max with 1. Feeding stops at the first state that
        // is no longer Offen.
        const int ende = std::max<int>(1, int(block.size()) - 1);
        for (int i = 0; i < ende; ++i)
            if (p.feed(uint8_t(block[i])) != ErgoAntwortParser::Offen)
                break;
        // The 'n' check looks at the raw first byte, independent of how the parser judged the
        // reply.
        if (block.at(0) == 'n')
            lbSSCode->setText(QStringLiteral("Drehzahl angekommen"));
        // With Falsch, the message is shown but the parser's partial text is still written to
        // txtSSCode.
        if (p.stand() == ErgoAntwortParser::Falsch || p.stand() == ErgoAntwortParser::Fehler) {
            MsgBox(QStringLiteral("Fehler bei Übertragung der Drehzahl!"), mb::Critical,
                   QStringLiteral("Übertragungsfehler"));
            // A letter in place of a digit gives no number at all.
            if (p.stand() == ErgoAntwortParser::Fehler)
                return;
        }
        txtSSCode->setText(p.text());
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("1002"), e);
    }
}

void frmTest::pbok_Click()
{
    // Val reads the typed text as a number, which is then shown in the user's regional number
    // format.
    Label1->setText(fnc_RegionalText(Val(txtSSCode->text())));
}

void frmTest::pbexit_Click() { Unload(); }

// Both power buttons go through fnc_ErgometerSenden, not through this window's own
// fnc_Transformation.
void frmTest::pbLeistung_Click() { fnc_ErgometerSenden(QStringLiteral("W200[13]")); }

void frmTest::pbNullLeistung_Click() { fnc_ErgometerSenden(QStringLiteral("W000[13]")); }
