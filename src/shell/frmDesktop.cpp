/*
 * Builds the program's main window and runs its lifetime. The constructor creates the menus, the
 * selection frame, the lever-arm bar, the running-in frame and the command column, and connects
 * every button and menu command to its handler through a member pointer. Form_Load installs the
 * window as the DesktopZugriff target and sets the hooks other windows call. It then reads the
 * port-1 settings and runs the remaining load steps in order. Form_Activate runs the pending next
 * step once and clears it. SystemEnde and BeendenBestätigt set flags that Form_QueryUnload reads
 * to decide on questions and on the motor, and Form_Unload closes the database and every window.
 */
#include "shell/frmDesktop.h"
#include "shell/frmMotorDrehR.h"
#include "calibration/frmKalibrierung.h"
#include "calibration/frmStatMessen.h"
#include "calibration/uebergabe.h"
#include "inspection/frmEndprüf.h"
#include "measurement/frmMessen.h"
#include "maintenance/frmDeleteExtended.h"
#include "reports/erweitertesloeschen.h"
#include "texts/fehlertexte.h"
#include "texts/meldungen_shell.h"
#include "texts/meldungen_devices.h"
#include "platform/ui/controls.h"
#include "devices/rigports.h"
#include "devices/ui/rigdisplay.h"
#include "kernel/errorreport.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "shell/availability.h"
#include "shell/dbconnection.h"
#include "shell/desktoplogic.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "shell/ui/programmende.h"
#include "shell/ui/runningin.h"
#include "devices/modcom.h"
#include "shell/ui/settexts_shell.h"
#include "platform/database.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Creates a field through fnc_Feld and disables it, so the inspector cannot edit the selection;
// only code fills it, here or through setText from other windows.
QLineEdit* anzeigeFeld(QWidget* parent, const char* name)
{
    QLineEdit* t = fnc_Feld(parent, name);
    t->setEnabled(false);   // read-only display
    return t;
}

// Creates a button and sets its tooltip; pbEndprüf and pbReset pass an empty tip, so they show
// none.
QPushButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    QPushButton* b = fnc_Knopf(parent, name, text);
    b->setToolTip(tip);
    return b;
}

// Adds an item to a drop-down menu and gives the action the same object name as the member it is
// stored in.
QAction* eintrag(QMenu* menu, const char* name, const QString& text)
{
    auto* a = menu->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

// Adds an action straight to the menu bar, so it runs its command at once with no drop-down; TKE,
// Kalibrierung and ? are built this way.
QAction* befehl(QMenuBar* bar, const char* name, const QString& text)
{
    auto* a = bar->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

// Names both the menu and its title action; the title gets the suffix "_Titel" so the two never
// share an object name, e.g. "mnuDatei" and "mnuDatei_Titel".
QMenu* menü(QMenuBar* bar, const char* name, const QString& text)
{
    auto* m = bar->addMenu(text);
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name) + QStringLiteral("_Titel"));
    return m;
}

}  // namespace

// Builds and connects the controls only; no database or port is touched here, and the displayed
// data arrives in Form_Load.
frmDesktop::frmDesktop()
{
    setObjectName("frmDesktop");
    setWindowTitle(QStringLiteral("Tamrix 408"));
    setWindowFlags(Qt::Window);
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));   // light blue
        setPalette(p);
    }

    // ---- Menus ----
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    mnuDatei = menü(menuBar, "mnuDatei", QStringLiteral("&Datei"));
    mnuProtokoll = eintrag(mnuDatei, "mnuProtokoll", QStringLiteral("&Protokoll"));
    mnuBeenden = eintrag(mnuDatei, "mnuBeenden", QStringLiteral("&Beenden"));
    mnuSettings = menü(menuBar, "mnuSettings", QStringLiteral("&Einstellungen"));
    mnuPDF = eintrag(mnuSettings, "mnuPDF", QStringLiteral("PDF-Drucker"));
    mnuSSParameter = eintrag(mnuSettings, "mnuSSParameter", QStringLiteral("Schnittstellen&parameter"));
    mnuEinlaufen = eintrag(mnuSettings, "mnuEinlaufen", QStringLiteral("Einlaufen"));
    mnuStammdaten = menü(menuBar, "mnuStammdaten", QStringLiteral("Sta&mmdaten"));
    mnuKunden = eintrag(mnuStammdaten, "mnuKunden", QStringLiteral("&Kundendaten"));
    mnuGerät = eintrag(mnuStammdaten, "mnuGerät", QStringLiteral("&Gerätedaten"));
    mnuRezept = eintrag(mnuStammdaten, "mnuRezept", QStringLiteral("&Rezeptdaten"));
    mnuVerwaltung = menü(menuBar, "mnuVerwaltung", QStringLiteral("&Verwaltung"));
    mnuProtVerw = eintrag(mnuVerwaltung, "mnuProtVerw", QStringLiteral("&Protokolle"));
    mnuToleranzen = eintrag(mnuVerwaltung, "mnuToleranzen", QStringLiteral("&Spezifikation KE"));
    mnuRezepte = eintrag(mnuVerwaltung, "mnuRezepte", QStringLiteral("&Rezepteditor"));
    mnuStartMessen = befehl(menuBar, "mnuStartMessen", QStringLiteral("&TKE"));
    mnuKalibrierung = befehl(menuBar, "mnuKalibrierung", QStringLiteral("&Kalibrierung"));
    mnuSprache = menü(menuBar, "mnuSprache", QStringLiteral("S&prache"));
    mnuDeutsch = eintrag(mnuSprache, "mnuDeutsch", QStringLiteral("&Deutsch"));
    mnuEnglisch = eintrag(mnuSprache, "mnuEnglisch", QStringLiteral("&Englisch"));
    mnuExtras = menü(menuBar, "mnuExtras", QStringLiteral("&Extras"));
    mnuRoute = eintrag(mnuExtras, "mnuRoute", QStringLiteral("Kundendatenbank"));
    mnuUpdate = eintrag(mnuExtras, "mnuUpdate", QStringLiteral("Datenbank-Update"));
    mnuHelp = befehl(menuBar, "mnuHelp", QStringLiteral("&?"));
    // These start disabled like their buttons pbGerät and pbMessen; DesktopButton_Freigeben
    // enables each pair together from the selection boxes.
    mnuGerät->setEnabled(false);
    mnuStartMessen->setEnabled(false);

    // ---- Selection frame ----
    fraAuswahl = new QGroupBox(QStringLiteral("Ausgewählt"), this);
    fraAuswahl->setObjectName("fraAuswahl");
    Label1 = fnc_Label(fraAuswahl, "Label1", QStringLiteral("Prüfer"));
    txtPrüfer = anzeigeFeld(fraAuswahl, "txtPrüfer");
    Label2 = fnc_Label(fraAuswahl, "Label2", QStringLiteral("Kunde"));
    txtKunde = anzeigeFeld(fraAuswahl, "txtKunde");
    Label3 = fnc_Label(fraAuswahl, "Label3", QStringLiteral("Gerät"));
    txtGerät = anzeigeFeld(fraAuswahl, "txtGerät");
    Label4 = fnc_Label(fraAuswahl, "Label4", QStringLiteral("Geräte-Ident-Nr."));
    txtGerätID = anzeigeFeld(fraAuswahl, "txtGerätID");
    Label8 = fnc_Label(fraAuswahl, "Label8", QStringLiteral("Datum"));
    txtDatum = anzeigeFeld(fraAuswahl, "txtDatum");
    Label7 = fnc_Label(fraAuswahl, "Label7", QStringLiteral("Rezept"));
    txtRezept = anzeigeFeld(fraAuswahl, "txtRezept");
    Label6 = fnc_Label(fraAuswahl, "Label6", QStringLiteral("Normal"));
    txtNormal = anzeigeFeld(fraAuswahl, "txtNormal");
    // txtRezName is a QLabel despite its name; it labels txtKalDat in the last grid row.
    txtRezName = fnc_Label(fraAuswahl, "txtRezName", QStringLiteral("kalibriert bis"));
    txtKalDat = anzeigeFeld(fraAuswahl, "txtKalDat");
    {
        auto* g = new QGridLayout(fraAuswahl);
        int zeile = 0;
        // Each call puts a label in column 0 and its field in column 1 of the next row, so rows
        // follow the call order: Prüfer in row 0, kalibriert bis in row 7.
        auto paar = [&](QLabel* l, QLineEdit* t) {
            l->setBuddy(t);
            g->addWidget(l, zeile, 0);
            g->addWidget(t, zeile, 1);
            ++zeile;
        };
        paar(Label1, txtPrüfer);
        paar(Label2, txtKunde);
        paar(Label3, txtGerät);
        paar(Label4, txtGerätID);
        paar(Label8, txtDatum);
        paar(Label7, txtRezept);
        paar(Label6, txtNormal);
        paar(txtRezName, txtKalDat);
    }

    // ---- Lever-arm frame ----
    FrHebelarm = new QGroupBox(QStringLiteral("Nächste Hebelarmkalibrierung fällig"), this);
    FrHebelarm->setObjectName("FrHebelarm");
    ProgressBar1 = new QProgressBar(FrHebelarm);
    ProgressBar1->setObjectName("ProgressBar1");
    // The bar shows 0 to 100; load step 9 and hebelarmAnzeigen write the rounded value from
    // fnc_HebelarmStand.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    (new QVBoxLayout(FrHebelarm))->addWidget(ProgressBar1);

    // ---- Texts ----
    Label12 = fnc_Label(this, "Label12", QStringLiteral("Tamrix 408"));
    {
        QFont f = Label12->font();
        f.setBold(true);
        f.setItalic(true);
        // The title is 1.6 times the default size, e.g. 9 pt becomes 14.4 pt.
        f.setPointSizeF(f.pointSizeF() * 1.6);
        Label12->setFont(f);
    }
    Label11 = fnc_Label(this, "Label11",
                           QStringLiteral("gestattet die Prüfung, Justage und messtechnische Kontrolle an "
                                          "Tretkurbelergometern."));
    Label13 = fnc_Label(this, "Label13",
                           QStringLiteral("Treffen Sie alle notwendigen Vorbereitungen zur Messung und beachten Sie "
                                          "die Bedienanleitung."));
    Label14 = fnc_Label(this, "Label14", QStringLiteral("Achtung!"));
    {
        QPalette p = Label14->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        Label14->setPalette(p);
        QFont f = Label14->font();
        f.setBold(true);
        Label14->setFont(f);
    }
    Label15 = fnc_Label(this, "Label15",
                           QStringLiteral("Während der Messung darf sich niemand im Bereich rotierender Teile "
                                          "aufhalten."));
    // Only the three long texts wrap; the title and the warning word keep one line.
    for (QLabel* l : {Label11, Label13, Label15})
        l->setWordWrap(true);

    // ---- Running-in frame ----
    Frame1 = new QGroupBox(QStringLiteral("Einlaufen von Normal und Ergometer"), this);
    Frame1->setObjectName("Frame1");
    pbDrehR = knopf(Frame1, "pbDrehR", QStringLiteral("Dre&hrichtung"), QStringLiteral("Zum Wählen der Motordrehrichtung"));
    pbMotein = knopf(Frame1, "pbMotein", QStringLiteral("Motor &EIN"), QStringLiteral("Zum Einschalten des Motors"));
    pbMotaus = knopf(Frame1, "pbMotaus", QStringLiteral("Motor &AUS"), QStringLiteral("Zum Ausschalten des Motors"));
    pbMotein->setEnabled(false);
    pbMotaus->setEnabled(false);
    Label17 = fnc_Label(Frame1, "Label17", QStringLiteral("Drehrichtung des Motors"));
    // Label16 carries no text of its own: it is the yellow boxed frame that holds lbDrehrichtung
    // through its own layout below.
    Label16 = fnc_Label(Frame1, "Label16", QString());
    Label16->setFrameShape(QFrame::Box);
    Label16->setAutoFillBackground(true);
    {
        QPalette p = Label16->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));   // light yellow
        Label16->setPalette(p);
    }
    lbDrehrichtung = fnc_Label(Label16, "lbDrehrichtung", QString());
    lbDrehrichtung->setAlignment(Qt::AlignCenter);
    Label5 = fnc_Label(Frame1, "Label5", QStringLiteral("Einlaufzeit"));
    lbEinlauf = fnc_Label(Frame1, "lbEinlauf", QString());
    lbEinlauf->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {lbDrehrichtung, lbEinlauf}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.8);
        l->setFont(f);
        // A minimum height of one line plus 8 pixels keeps the frame from jumping when the text is
        // set or cleared; a 20-pixel line gives 28, and Label16 adds another 8 on top of that for
        // 36.
        l->setMinimumHeight(QFontMetrics(f).height() + 8);
    }
    Label9 = fnc_Label(Frame1, "Label9", QStringLiteral("Timer1"));
    Label10 = fnc_Label(Frame1, "Label10", QStringLiteral("tiDrehzahl"));
    // These two labels stay hidden; they only carry their texts in the grid's last row.
    Label9->setVisible(false);
    Label10->setVisible(false);
    {
        auto* l = new QVBoxLayout(Label16);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(lbDrehrichtung);
        Label16->setMinimumHeight(lbDrehrichtung->minimumHeight() + 8);
    }
    for (QPushButton* b : {pbDrehR, pbMotein, pbMotaus})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Direction Of Rotation")) + 24);
    {
        auto* g = new QGridLayout(Frame1);
        g->addWidget(pbDrehR, 0, 0);
        g->addWidget(pbMotein, 1, 0);
        g->addWidget(pbMotaus, 2, 0);
        g->addWidget(Label17, 0, 1);
        g->addWidget(Label16, 1, 1);
        g->addWidget(Label5, 0, 2);
        g->addWidget(lbEinlauf, 1, 2);
        g->addWidget(Label9, 3, 0);
        g->addWidget(Label10, 3, 1);
        // The two display columns share the spare width equally, and the button column keeps its
        // own width.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
    }

    tiEinlauf = new QTimer(this);
    tiEinlauf->setObjectName("tiEinlauf");
    // Ticks once a second by default; einlaufTimerStarten sets its own interval before each start.
    tiEinlauf->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    // The serial-number reply is read on this timer's tick, 2000 ms after the query.
    Timer2->setInterval(2000);
    Timer2->setTimerType(Qt::PreciseTimer);   // the serial number's wait never ends early

    // ---- Commands ----
    pbKunde = knopf(this, "pbKunde", QStringLiteral("&Kunde"), QStringLiteral("Zum Wählen und Bearbeiten der Kundendaten"));
    pbGerät = knopf(this, "pbGerät", QStringLiteral("&Gerät"),
                    QStringLiteral("Zum Wählen und Bearbeiten der Gerätedaten des gewählten Kunden"));
    pbRezept = knopf(this, "pbRezept", QStringLiteral("Re&zept"), QStringLiteral("Zum Wählen eines Rezeptes"));
    pbEndprüf = knopf(this, "pbEndprüf", QStringLiteral("&Endprüfung"), QString());
    pbSecControl = knopf(this, "pbSecControl", QStringLiteral("&STK"),
                         QStringLiteral("Erfassen des Protokolls \"Sicherheitstechnische Kontrolle\""));
    pbBlutdruck = knopf(this, "pbBlutdruck", QStringLiteral("B&lutdruck"),
                        QStringLiteral("Erfassen des Blutdruck-Protokolls"));
    pbMessen = knopf(this, "pbMessen", QStringLiteral("&TKE"), QStringLiteral("Zum Starten der Sechs-Runden-Messung"));
    pbProtokoll = knopf(this, "pbProtokoll", QStringLiteral("&Protokoll"), QStringLiteral("Zum Drucken der Protokolle"));
    pbReset = knopf(this, "pbReset", QStringLiteral("&Reset"), QString());
    pbBeenden = knopf(this, "pbBeenden", QStringLiteral("&Beenden"), QStringLiteral("Zum Beenden des Programms"));
    laInfo = fnc_Label(this, "laInfo", QString());
    // The selection decides these, so they stay off until DesktopButton_Freigeben runs; pbEndprüf,
    // pbReset and laInfo start hidden.
    pbGerät->setEnabled(false);
    pbSecControl->setEnabled(false);
    pbBlutdruck->setEnabled(false);
    pbMessen->setEnabled(false);
    pbEndprüf->setVisible(false);
    pbReset->setVisible(false);
    laInfo->setVisible(false);

    // ---- Layout ----
    auto* haupt = new QGridLayout(this);
    haupt->setMenuBar(menuBar);
    auto* links = new QVBoxLayout;
    links->addWidget(Label12);
    links->addWidget(Label11);
    links->addWidget(Label13);
    links->addWidget(fraAuswahl);
    links->addWidget(FrHebelarm);
    links->addWidget(Frame1);
    auto* warnung = new QHBoxLayout;
    warnung->addWidget(Label14);
    warnung->addWidget(Label15, 1);
    links->addLayout(warnung);
    auto* rechts = new QVBoxLayout;
    // The column is kept so a variant of the window can reorder its buttons.
    m_befehlsSpalte = rechts;
    // The buttons stack in this order, and the stretch pushes laInfo to the bottom of the column.
    for (QWidget* w : std::initializer_list<QWidget*>{pbKunde, pbGerät, pbRezept, pbEndprüf, pbSecControl, pbBlutdruck,
                                                      pbMessen, pbProtokoll, pbReset, pbBeenden})
        rechts->addWidget(w);
    rechts->addStretch();
    rechts->addWidget(laInfo);
    haupt->addLayout(links, 0, 0);
    haupt->addLayout(rechts, 0, 1);
    haupt->setColumnStretch(0, 1);
    resize(820, 640);

    // ---- Events ----
    auto klick = [this](QPushButton* b, void (frmDesktop::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
    };
    auto wahl = [this](QAction* a, void (frmDesktop::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { (this->*h)(); });
    };
    klick(pbKunde, &frmDesktop::pbKunde_Click);
    klick(pbGerät, &frmDesktop::pbGerät_Click);
    klick(pbRezept, &frmDesktop::pbRezept_Click);
    klick(pbEndprüf, &frmDesktop::pbEndprüf_Click);
    klick(pbSecControl, &frmDesktop::pbSecControl_Click);
    klick(pbBlutdruck, &frmDesktop::pbBlutdruck_Click);
    klick(pbMessen, &frmDesktop::pbMessen_Click);
    klick(pbProtokoll, &frmDesktop::pbProtokoll_Click);
    klick(pbReset, &frmDesktop::pbReset_Click);
    klick(pbBeenden, &frmDesktop::pbBeenden_Click);
    klick(pbDrehR, &frmDesktop::pbDrehR_Click);
    klick(pbMotein, &frmDesktop::pbMotein_Click);
    klick(pbMotaus, &frmDesktop::pbMotaus_Click);
    wahl(mnuProtokoll, &frmDesktop::mnuProtokoll_Click);
    wahl(mnuBeenden, &frmDesktop::mnuBeenden_Click);
    wahl(mnuPDF, &frmDesktop::mnuPDF_Click);
    wahl(mnuSSParameter, &frmDesktop::mnuSSParameter_Click);
    wahl(mnuEinlaufen, &frmDesktop::mnuEinlaufen_Click);
    wahl(mnuKunden, &frmDesktop::mnuKunden_Click);
    wahl(mnuGerät, &frmDesktop::mnuGerät_Click);
    wahl(mnuRezept, &frmDesktop::mnuRezept_Click);
    wahl(mnuProtVerw, &frmDesktop::mnuProtVerw_Click);
    wahl(mnuToleranzen, &frmDesktop::mnuToleranzen_Click);
    wahl(mnuRezepte, &frmDesktop::mnuRezepte_Click);
    wahl(mnuStartMessen, &frmDesktop::mnuStartMessen_Click);
    wahl(mnuKalibrierung, &frmDesktop::mnuKalibrierung_Click);
    wahl(mnuDeutsch, &frmDesktop::mnuDeutsch_Click);
    wahl(mnuEnglisch, &frmDesktop::mnuEnglisch_Click);
    wahl(mnuRoute, &frmDesktop::mnuRoute_Click);
    wahl(mnuUpdate, &frmDesktop::mnuUpdate_Click);
    wahl(mnuHelp, &frmDesktop::mnuHelp_Click);
    // The timers connect last, after the handlers they call can reach every control.
    connect(tiEinlauf, &QTimer::timeout, this, [this] { tiEinlauf_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    // The motor-off command tells by its result whether the motor is off.
    motorAusBeimBeenden = [] { return fnc_pbMotaus_Click() && gMotorEin == kFalsch; };

    // The controller reset stays invisible in this edition.
    pbReset->setEnabled(false);
}

// Removes the window from the access point and clears the calibration hook, whose lambda captures
// this, so no caller reaches a destroyed window through it. The direction-dialog hook captures
// nothing.
frmDesktop::~frmDesktop()
{
    fnc_DesktopEntfernen(this);
    fnc_KalibrierungBeendet() = nullptr;
    fnc_KalDrehrichtungDialog() = nullptr;
}

// ---- Load --------------------------------------------------------------------------------

void frmDesktop::ladeFehler(const AppError& e)
{
    // Every load step reports under the same number D_6002, with German and English headings;
    // which step failed shows only in the error itself.
    fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler D_6002 - "), QStringLiteral("!! Achtung Fehler !!"),
                                 QStringLiteral("ERROR D_6002 - "), QStringLiteral(" !! Attention !!")},
                      e);
}

// Without port-1 settings every rig routine is dead: the inspector is told so
// (in German unless English is chosen, since the window would otherwise look
// usable) and the load goes on.
void frmDesktop::interfaceFehler(const AppError& e)
{
    // The globals are set before the notice, so code running while it is open already sees the
    // interface as missing.
    gFehlerText = e.beschreibung();
    gFehlerNr = e.nummer();
    gInterfaceVorhanden = kFalsch;
    const MeldungZeile& z = meldungsZeile(MeldungShell::SchnittstelleNichtLesbar);
    // The notice text is the error number with its sign, a space, and the error's text for that
    // message line.
    fnc_Meldung(z, {fnc_ZahlMitVorzeichen(e.nummer()) + QLatin1Char(' ') + fnc_FehlerTextFür(z, e)});
}

// Hooks come first so later steps may already use them; the port settings then run in their own
// try, so their failure does not stop the remaining steps.
void frmDesktop::Form_Load()
{
    // From here on other windows reach this one, and the rig routines show
    // what they do in its motor buttons.
    fnc_DesktopInstallieren(this);
    // Once the program's end has begun no window starts work of its own,
    // whatever activates it meanwhile (a click, a notice that closes).
    Fenster::setAktivierungsSperre([] { return gEndeBegonnen; });
    // A passed static correction hands the test over to the measuring window.
    fnc_MessfensterÖffnerSetzen([] { fnc_MessenZeigen(); });
    // The extended-delete window is opened by whoever calls this hook, not by this window.
    fnc_ErweitertesLöschenÖffnerSetzen([] { fnc_DeleteExtendedZeigen(); });
    // These connect the rig routines' displays to this window's direction and running-in controls.
    fnc_RigAnzeigenVerbinden();
    fnc_RigAnzeigenEndprüfung();
    // The lever-arm calibration asks for a direction through the same dialog.
    fnc_KalDrehrichtungDialog() = [] { form<frmMotorDrehR>().Show(); };
    // The final-inspection window asks for a direction through the same dialog.
    fnc_EPDrehrichtungsDialog() = [] { form<frmMotorDrehR>().Show(); };
    // A calibration just stored shows as the last one (and its due date).
    fnc_KalibrierungBeendet() = [this] {
        // Errors from reloading are reported here under 6008, so they never leave the hook toward
        // the code that stored the calibration.
        try {
            fnc_ShowHebelarmkalibrierung();
        } catch (const AppError& e) {
            fnc_Fehlermeldung(QStringLiteral("6008"), e);
        }
    };

    // 1. Port-1 settings; the port itself is opened by the routines that use it.
    try {
        // A missing database becomes an AppError, so it is reported through interfaceFehler like
        // an unreadable table.
        if (!gDatenbank)
            throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
        Recordset rs = gDatenbank->openSnapshot(QStringLiteral("SELECT * FROM Interface"));
        // Only the first row of Interface is used: field 0 holds the port number and field 1 the
        // settings string.
        rs.MoveFirst();
        const QVariant nr = rs.field(0);
        const QVariant settings = rs.field(1);
        if (nr.isNull() || settings.isNull())
            throw AppError(fehler::kUngueltigeNutzungNull, QStringLiteral("Invalid use of Null"));
        bool ok = false;
        const int port = nr.toInt(&ok);
        // The number must parse and fit a 16-bit signed value; 40000 or "abc" is raised as a type
        // mismatch.
        if (!ok || port < -32768 || port > 32767)
            throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
        // An open port is closed before the number and settings change, so both apply to a closed
        // port; it stays closed here.
        if (MSComm1().PortOpen())
            MSComm1().setPortOpen(false);
        MSComm1().setCommPort(port);
        MSComm1().setSettings(settings.toString());
        rs.Close();
    } catch (const AppError& e) {
        interfaceFehler(e);
    }

    // The steps run in the listed order through fnc_SchritteAusführen; an error it returns is
    // reported once through ladeFehler.
    const std::vector<std::function<void()>> schritte = {
        // 2. Caption and product name.
        [this] {
            setWindowTitle(gProduktName);
            Label12->setText(gProduktName);
        },
        // 3. The window is alive; nothing runs yet.
        [] {
            // These reset the running state: no motor on, no calibration step, nothing run in.
            gAppAktiv = kWahr;
            gMotorEin = kFalsch;
            gKalibrierSchritt = kKalibrierSchrittKeiner;
            gEingelaufen = kFalsch;
        },
        // 4. Inspector.
        [this] { txtPrüfer->setText(gPrüfer); },
        // 5.
        [] {
            gEPModus = kFalsch;
            gDatenbankUpdate = kFalsch;
        },
        // 6. Working standard (an installation without one shows empty fields).
        [] {
            // Same guard as for the port settings, raised into the step runner.
            if (!gDatenbank)
                throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
            fnc_NormalkalibrierdatenLaden(*gDatenbank);
        },
        // 7.
        [this] {
            txtKalDat->setText(fnc_KalibriertBisText());
            txtDatum->setText(fnc_RegionalDatum(heute()));
        },
        // 8. Last lever-arm calibration and its due date.
        [] {
            if (!gDatenbank)
                throw AppError(fehler::kDatenbankNichtGeoeffnet, QStringLiteral("Database not open"));
            fnc_HebelarmkalibrierungLaden(*gDatenbank);
        },
        // 9. Bar.
        [this] {
            // Steps 9 and 11 each compute the state anew from gHebelarmKalDatum and today, with
            // step 10's texts between them.
            const HebelarmStand s = fnc_HebelarmStand(gHebelarmKalDatum, heute());
            ProgressBar1->setValue(qRound(s.wert));
        },
        // 10. Texts (they also build txtNormal and the lever-arm caption).
        [] { fnc_SetTexts_frmDesktop(); },
        // 11. Overdue: red caption.
        [this] {
            const HebelarmStand s = fnc_HebelarmStand(gHebelarmKalDatum, heute());
            QPalette p = FrHebelarm->palette();
            // The window's own text colour is used when the calibration is not overdue, so a
            // caption that was red turns back.
            p.setColor(QPalette::WindowText, s.überfällig ? QColor(Qt::red) : palette().color(QPalette::WindowText));
            FrHebelarm->setPalette(p);
        },
        // 12.
        [] {
            // An invalid QDateTime together with zero minutes and seconds means no running-in has
            // started.
            gEinlaufStart = QDateTime();
            gEinlaufMin = 0;
            gEinlaufSek = 0;
        },
    };
    if (auto e = fnc_SchritteAusführen(schritte))
        ladeFehler(*e);
}

// Repeats load steps 9 to 11 in the same order (bar, texts, caption colour) for a refresh outside
// loading.
void frmDesktop::hebelarmAnzeigen()
{
    const HebelarmStand s = fnc_HebelarmStand(gHebelarmKalDatum, heute());
    ProgressBar1->setValue(qRound(s.wert));
    fnc_SetTexts_frmDesktop();
    QPalette p = FrHebelarm->palette();
    p.setColor(QPalette::WindowText, s.überfällig ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    FrHebelarm->setPalette(p);
}

// ---- Activate: the next-step dispatcher -----------------------------------------------------

void frmDesktop::Form_Activate()
{
    // After a measurement ends or fails, the direction button is enabled again.
    if (gMessZustand == kMessZustandBeenden || gMessZustand == kMessZustandFehler)
        pbDrehR->setEnabled(true);

    // The pending step runs here, when the window becomes active again, for example after a child
    // window closes.
    switch (fnc_NächsterSchrittNehmen(gNächsterSchritt)) {
    case DesktopSchritt::Gerät:
        mnuGerät_Click();
        break;
    case DesktopSchritt::Rezept:
        mnuRezept_Click();
        break;
    case DesktopSchritt::StatMessen:
        // Static measuring starts at its first stage each time it is opened from here.
        gStatMessStufe = kStatMessStufeStart;
        form<frmStatMessen>().Show();
        break;
    case DesktopSchritt::Messen:
        mnuStartMessen_Click();
        break;
    case DesktopSchritt::Bericht:
        mnuProtokoll_Click();
        break;
    case DesktopSchritt::Keiner:
        break;
    }

    // Both globals are cleared after dispatch, so the next activation, e.g. when the window just
    // opened closes, does not repeat the step.
    gKalibrierSchritt = kKalibrierSchrittKeiner;
    gNächsterSchritt = kSchrittKeiner;

    // After a database update the program exits at the next activation; a variant can clear
    // m_beendenNachUpdate to keep running.
    if (m_beendenNachUpdate && gDatenbankUpdate == kWahr)
        pbBeenden_Click();
}

// ---- Availability -----------------------------------------------------------------------------

void frmDesktop::DesktopButton_Freigeben()
{
    // Availability comes only from the four selection texts; each button and its menu twin take
    // the same flag, so the two never disagree.
    const DesktopFreigabe f =
        fnc_DesktopFreigabe({txtKunde->text(), txtGerät->text(), txtGerätID->text(), txtRezept->text()});
    freigeben(pbGerät, f.gerät);
    freigeben(mnuGerät, f.gerät);
    freigeben(pbSecControl, f.secControl);
    freigeben(pbBlutdruck, f.blutdruck);
    freigeben(pbMessen, f.messen);
    freigeben(mnuStartMessen, f.messen);
}

// QPushButton and QAction share no enable call, so qobject_cast picks the type; any other object,
// or nullptr, is ignored.
void frmDesktop::freigeben(QObject* befehl, bool an)
{
    if (auto* b = qobject_cast<QPushButton*>(befehl))
        b->setEnabled(an);
    else if (auto* a = qobject_cast<QAction*>(befehl))
        a->setEnabled(an);
}

// ---- What other windows touch ----------------------------------------------------------------

QLineEdit* frmDesktop::feldControl(DesktopFeld f) const
{
    // Maps each field value to its control; a value outside these cases yields nullptr.
    switch (f) {
    case DesktopFeld::txtKunde: return txtKunde;
    case DesktopFeld::txtGerät: return txtGerät;
    case DesktopFeld::txtGerätID: return txtGerätID;
    case DesktopFeld::txtRezept: return txtRezept;
    case DesktopFeld::txtPrüfer: return txtPrüfer;
    }
    return nullptr;
}

QObject* frmDesktop::befehlControl(DesktopBefehl b) const
{
    // Only these ten commands are reachable by other windows; a value outside the cases yields
    // nullptr, which freigeben then ignores.
    switch (b) {
    case DesktopBefehl::pbGerät: return pbGerät;
    case DesktopBefehl::mnuGerät: return mnuGerät;
    case DesktopBefehl::pbSecControl: return pbSecControl;
    case DesktopBefehl::pbBlutdruck: return pbBlutdruck;
    case DesktopBefehl::pbMessen: return pbMessen;
    case DesktopBefehl::mnuStartMessen: return mnuStartMessen;
    case DesktopBefehl::pbDrehR: return pbDrehR;
    case DesktopBefehl::pbMotein: return pbMotein;
    case DesktopBefehl::pbMotaus: return pbMotaus;
    case DesktopBefehl::pbProtokoll: return pbProtokoll;
    }
    return nullptr;
}

QString frmDesktop::text(DesktopFeld f) const { return feldControl(f)->text(); }
void frmDesktop::setText(DesktopFeld f, const QString& text) { feldControl(f)->setText(text); }
void frmDesktop::befehlFreigeben(DesktopBefehl b, bool an) { freigeben(befehlControl(b), an); }
// Disabling the window also disables its children, including the menu bar.
void frmDesktop::fensterFreigeben(bool an) { setEnabled(an); }

QLabel* frmDesktop::anzeigeControl(DesktopAnzeige a) const
{
    switch (a) {
    case DesktopAnzeige::lbDrehrichtung: return lbDrehrichtung;
    case DesktopAnzeige::lbEinlauf: return lbEinlauf;
    }
    // Any value outside the two cases falls back to lbEinlauf.
    return lbEinlauf;
}

void frmDesktop::setAnzeige(DesktopAnzeige anzeige, const QString& text)
{
    anzeigeControl(anzeige)->setText(text);
}

QString frmDesktop::anzeige(DesktopAnzeige a) const { return anzeigeControl(a)->text(); }

void frmDesktop::fokusAuf(DesktopBefehl b)
{
    // Menu actions are not widgets, so the cast gives null and nothing gets focus; a disabled or
    // hidden button is skipped too.
    if (auto* w = qobject_cast<QWidget*>(befehlControl(b)); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void frmDesktop::einlaufTimerStarten(int intervallMs)
{
    // The interval is set before start, and start restarts a timer that is already running.
    tiEinlauf->setInterval(intervallMs);
    tiEinlauf->start();
}

void frmDesktop::einlaufTimerStoppen() { tiEinlauf->stop(); }

// ---- Shut-down -------------------------------------------------------------------------------------

bool frmDesktop::SystemEnde()
{
    // gEndeBegonnen is set before Unload, so the activation lock from Form_Load holds while the
    // close runs; the result is Unload's.
    gEndeBegonnen = true;
    m_systemEnde = true;
    return Unload();
}

bool frmDesktop::BeendenBestätigt()
{
    // The flag covers only this Unload: if the window is still loaded afterwards, it is cleared so
    // a later plain close asks the exit question again.
    m_beendenBestätigt = true;
    const bool zu = Unload();
    if (istGeladen<frmDesktop>())
        m_beendenBestätigt = false;
    return zu;
}

void frmDesktop::Form_QueryUnload(bool& cancel)
{
    // On the system's end a running motor is switched off if possible; a failure is only logged
    // and never cancels the close.
    if (m_systemEnde) {
        // Ended by the system: nobody answers a question now.
        EndeMotorAus ende;
        if (gMotorEin != kFalsch && !(motorAusBeimBeenden && motorAusBeimBeenden()))
            qWarning("tamrix408: the motor could not be switched off at the end of the program");
        return;
    }
    if (!m_beendenBestätigt) {
        // A zero answer leaves the earlier gAntwortBeenden in place, so the decision below can
        // rest on a prior answer.
        if (const int antwort = fnc_Meldung(MeldungShell::ProgrammBeenden))
            gAntwortBeenden = antwort;
        if (gAntwortBeenden == mb::No) {
            cancel = true;
            return;
        }
    }
    // From here on the program is ending: nothing starts any more.
    gEndeBegonnen = true;
    // When busy, gEndeBegonnen stays true after the cancel, so no window starts new work until the
    // close is retried.
    if (!fnc_ProgrammInRuhe()) {
        // A routine of the program is at work below this click (a value
        // stream's loop holds the rig): it ends first, as at the system's
        // end, and the close comes again once it has unwound.
        cancel = true;
        fnc_BeendenNachRuhe();
        return;
    }
    motorBeimBeendenFragen(cancel);
    // Only the motor question can still cancel here; then the end flag is lifted and the program
    // keeps running normally.
    if (cancel)
        gEndeBegonnen = false;   // the inspector keeps the program after all
}

void frmDesktop::motorBeimBeendenFragen(bool& cancel)
{
    // With the motor off there is nothing to switch and no question.
    if (gMotorEin == kFalsch)
        return;
    {
        // What the motor-off command would show of its failure (no echo, a
        // port that is gone, "Fehler") goes to the log: the one message of
        // the failure is the question below.
        MeldungenNurProtokoll still;
        // The braces end MeldungenNurProtokoll before the question below, so that question shows
        // normally.
        EndeMotorAus ende;
        if (motorAusBeimBeenden && motorAusBeimBeenden())
            return;
    }
    // The motor may still be turning: the inspector decides whether the
    // program ends all the same (asked in German unless English is chosen).
    if (fnc_Meldung(MeldungShell::MotorLäuftVielleichtNoch) != mb::Yes)
        cancel = true;
}

void frmDesktop::Form_Unload(bool&)
{
    // The timers stop before the database closes, so no tick reaches closed data;
    // Fenster::unloadAll comes last, after the database is handled.
    fnc_DesktopEntfernen(this);
    gAppAktiv = kFalsch;
    tiEinlauf->stop();
    Timer2->stop();
    fnc_CloseDatabase();
    fnc_DatenbankTausch();
    // The program ends at once: every window still open goes with this one.
    Fenster::unloadAll();
}
