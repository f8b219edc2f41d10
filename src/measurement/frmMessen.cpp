#include "measurement/frmMessen.h"
#include "devices/ergometer.h"
#include "devices/messwerte.h"
#include "devices/modcom.h"
#include "devices/rigprotokoll.h"
#include "devices/rigports.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/dynmessung.h"
#include "measurement/endpruefmodus.h"
#include "measurement/ergometerantwort.h"
#include "measurement/frmGraphLite.h"
#include "measurement/frmMeldung.h"
#include "measurement/frmMessenEP.h"
#include "measurement/frmProtokollNr.h"
#include "measurement/messwerte.h"
#include "measurement/sollwerte.h"
#include "measurement/ui/settexts_measurement.h"
#include "measurement/urteil.h"
#include "platform/database.h"
#include "recipes/schritte.h"
#include "platform/numbers.h"
#include "platform/ui/bildschirm.h"
#include "platform/ui/controls.h"
#include "platform/ui/datengitter.h"
#include "platform/ui/ereignisse.h"
#include <utility>
#include "platform/waits.h"
#include "texts/meldungen_measurement.h"
#include "texts/texttable.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor kHellblau(192, 192, 255);
const QColor kHellorange(255, 224, 192);

// A control's back colour; no colour gives it the system's own back
// again (grey for a button), never an undefined, black one.
void farbe(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    const QPalette system = QApplication::palette(w);
    p.setColor(QPalette::Button, c.isValid() ? c : system.color(QPalette::Button));
    p.setColor(QPalette::Base, c.isValid() ? c : system.color(QPalette::Base));
    w->setPalette(p);
    w->setAutoFillBackground(c.isValid());
}

// Room for the widest text a box carries, frame and margins included.
void breiteFür(QWidget* w, const QStringList& texte, int zusatz = 0)
{
    int b = 0;
    for (const QString& t : texte)
        b = std::max(b, w->fontMetrics().horizontalAdvance(t));
    w->setMinimumWidth(b + 14 + zusatz);
}

// Keys of a box seen before the box sees them; a key the handler takes
// goes no further.
class TastenFilter : public QObject {
public:
    TastenFilter(QObject* eltern, std::function<bool(QKeyEvent*)> f) : QObject(eltern), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o == parent())
            return m_f(static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> m_f;
};

bool istEnter(QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Rig routines print their own errors; a failure of the rig's port while a
// window command runs is reported in the common form and ends nothing.
void sicher(const QString& code, const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(code, e);
    }
}
}  // namespace

EndprüfungAnbindung& fnc_EndprüfungAnbindung()
{
    static EndprüfungAnbindung a;
    return a;
}

namespace {
// The first activation failed before a protocol was chosen: the closing
// (which may run after the window has gone) keeps and deletes no protocol.
bool ohneProtokollSchließen = false;
}  // namespace

frmMessen::frmMessen() : frmMessen(Messfensterart::Messen) {}

frmMessen::frmMessen(Messfensterart art) : dataRezept(gDatenbank), dataMesswerte(gDatenbank), m_art(art)
{
    setObjectName(alt() ? "frmMessenEP" : "frmMessen");
    setWindowTitle(QStringLiteral("Sechs Runden - Messen"));
    bauen();
    Messzyklus::Aktionen a;
    a.schließen = [this] { schließen(); };
    a.ersteAktivierung = [this] {
        ersteAktivierung();
        return gProtokollWahl == 0;
    };
    a.einrichten = [this] { return einrichten(); };
    a.empfangen = [this](const std::function<bool()>& abbrechen) { empfangen(abbrechen); };
    a.endeAktionen = [this] { endeAktionen(); };
    a.stromStoppen = [] {
        try {
            fnc_StromStoppen();
        } catch (const AppError& e) {
            qWarning("tamrix408: the stream's stop at the end failed: %s", qUtf8Printable(e.beschreibung()));
        }
    };
    // A closing during a cycle: its work runs once the cycle has unwound and
    // the event loop is back, never inside the window's own frames (the
    // window is gone by then). Closed before its first cycle, the window's
    // opening ends with it.
    a.nachSchließen = [this, art] {
        std::shared_ptr<RigPortEinmalMelden> öffnenEinmal = std::move(m_öffnenEinmal);
        QTimer::singleShot(0, qApp, [art, öffnenEinmal] { frmMessen::nachSchließen(art); });
    };
    m_zyklus = std::make_unique<Messzyklus>(std::move(a));
}

frmMessen::~frmMessen() = default;

void frmMessen::bauen()
{
    auto* haupt = new QVBoxLayout(this);

    // Header: recipe, direction, tolerance.
    auto* kopf = new QGridLayout;
    label3 = fnc_Label(this, "label3", QStringLiteral("Rezeptname:"));
    laRezName = fnc_Label(this, "laRezName", QString());
    laDrehR = fnc_Label(this, "laDrehR", QString());
    Label1 = fnc_Label(this, "Label1", QStringLiteral("zul. Grenzabweichung:"));
    txtToleranz = fnc_AnzeigeFeld(this, "txtToleranz");
    txtToleranz->setAlignment(Qt::AlignLeft);
    kopf->addWidget(label3, 0, 0);
    kopf->addWidget(laRezName, 0, 1);
    kopf->addWidget(laDrehR, 0, 2);
    kopf->addWidget(Label1, 1, 0);
    kopf->addWidget(txtToleranz, 1, 1, 1, 2);
    haupt->addLayout(kopf);

    // The current step.
    auto* mitte = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Prüfschritt"), this);
    Frame1->setObjectName("Frame1");
    auto* f1 = new QGridLayout(Frame1);
    laPrSchritt = fnc_Label(Frame1, "laPrSchritt", QString());
    lbDrehzahl = fnc_Label(Frame1, "lbDrehzahl", QStringLiteral("Drehzahl"));
    txtSoll_n = fnc_AnzeigeFeld(Frame1, "txtSoll_n");
    Label2 = fnc_Label(Frame1, "Label2", QStringLiteral("1/min"));
    lbLeistung = fnc_Label(Frame1, "lbLeistung", QStringLiteral("Leistung"));
    txtSoll_P = fnc_AnzeigeFeld(Frame1, "txtSoll_P");
    Label4 = fnc_Label(Frame1, "Label4", QStringLiteral(" W"));
    lbPrArt = fnc_Label(Frame1, "lbPrArt", QStringLiteral("Prüfart"));
    txtMessArt = fnc_AnzeigeFeld(Frame1, "txtMessArt");
    txtMessArt->setAlignment(Qt::AlignLeft);
    cmbMessArt = fnc_Liste(Frame1, "cmbMessArt");
    cmbMessArt->setEditable(true);
    fnc_ListeAnhängen(cmbMessArt, {fnc_Messart_Leistung(1), fnc_Messart_Drehzahl(1)});
    cmbMessArt->hide();
    f1->addWidget(laPrSchritt, 0, 0, 1, 3);
    f1->addWidget(lbDrehzahl, 1, 0);
    f1->addWidget(txtSoll_n, 1, 1);
    f1->addWidget(Label2, 1, 2);
    f1->addWidget(lbLeistung, 2, 0);
    f1->addWidget(txtSoll_P, 2, 1);
    f1->addWidget(Label4, 2, 2);
    f1->addWidget(lbPrArt, 3, 0);
    f1->addWidget(txtMessArt, 3, 1, 1, 2);
    f1->addWidget(cmbMessArt, 3, 1, 1, 2);
    mitte->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Korrekturfaktor"), this);
    Frame2->setObjectName("Frame2");
    auto* f2 = new QGridLayout(Frame2);
    pbPlus = fnc_Knopf(Frame2, "pbPlus", QStringLiteral("+"));
    pbMinus = fnc_Knopf(Frame2, "pbMinus", QStringLiteral("-"));
    laKorrF = fnc_Label(Frame2, "laKorrF", QString());
    pbÜbernehmen = fnc_Knopf(Frame2, "pbÜbernehmen", QStringLiteral("Überne&hmen"));
    f2->addWidget(pbPlus, 0, 0);
    f2->addWidget(pbMinus, 0, 1);
    f2->addWidget(laKorrF, 1, 0, 1, 2);
    f2->addWidget(pbÜbernehmen, 2, 0, 1, 2);
    mitte->addWidget(Frame2);

    // Commands.
    auto* knöpfe = new QGridLayout;
    pbFirst = fnc_Knopf(this, "pbFirst", QStringLiteral("zum &Ersten"));
    pbPrevious = fnc_Knopf(this, "pbPrevious", QStringLiteral("zum &Vorherigen"));
    pbNext = fnc_Knopf(this, "pbNext", QStringLiteral("zum &Nächsten"));
    pbLast = fnc_Knopf(this, "pbLast", QStringLiteral("zum &Letzten"));
    pbAbbrechen = fnc_Knopf(this, "pbAbbrechen", QStringLiteral("&Beenden"));
    pbDrehzNull = fnc_Knopf(this, "pbDrehzNull", QStringLiteral("Drehzahl &Null"));
    pbFreieEing = fnc_Knopf(this, "pbFreieEing", QStringLiteral("&Freie Eingabe"));
    pbAusführen = fnc_Knopf(this, "pbAusführen", QStringLiteral("A&usführen"));
    pbMessen = fnc_Knopf(this, "pbMessen", QStringLiteral("Aktueller &Prüfschritt"));
    pbDynMess = fnc_Knopf(this, "pbDynMess", QStringLiteral("&Dynamische Messung"));
    pbSpeichern = fnc_Knopf(this, "pbSpeichern", QStringLiteral("&Speichern"));
    pbMessenStart = fnc_Knopf(this, "pbMessenStart", QStringLiteral("&Messen starten"));
    pbMessenStart->hide();
    pbSave = fnc_Knopf(this, "pbSave", QStringLiteral("pbSave"));
    pbSave->hide();
    // Three to a row, so that each shows its caption whole in either language.
    const QList<QPushButton*> reihen{pbFirst,   pbPrevious, pbNext,    pbLast,      pbFreieEing, pbDrehzNull,
                                     pbAusführen, pbMessen, pbDynMess, pbSpeichern, pbAbbrechen};
    for (int i = 0; i < reihen.size(); ++i)
        knöpfe->addWidget(reihen[i], i / 3, i % 3);
    mitte->addLayout(knöpfe, 1);
    haupt->addLayout(mitte);
    for (QPushButton* b : {pbFirst, pbPrevious, pbNext, pbLast, pbFreieEing, pbAusführen, pbDynMess, pbSpeichern})
        b->setEnabled(false);
    setCancelButton(pbAbbrechen);
    // A click into the window from another of the program's windows is an
    // activation: it restarts the step measured, or waits for the running
    // cycle's end (the cycle's rule, one cycle at a time).
    setKlickAktiviert(true);

    // Live values.
    fraMesswerte = new QGroupBox(QStringLiteral("Aktuelle Messwerte"), this);
    fraMesswerte->setObjectName("fraMesswerte");
    auto* fm = new QGridLayout(fraMesswerte);
    Label5 = fnc_Label(fraMesswerte, "Label5", QStringLiteral("Drehzahl"));
    Label13 = fnc_Label(fraMesswerte, "Label13", QStringLiteral("in 1/min"));
    Label6 = fnc_Label(fraMesswerte, "Label6", QStringLiteral("Drehmoment"));
    Label14 = fnc_Label(fraMesswerte, "Label14", QStringLiteral("in N m"));
    Label7 = fnc_Label(fraMesswerte, "Label7", QStringLiteral("Leistung"));
    Label15 = fnc_Label(fraMesswerte, "Label15", QStringLiteral("in W"));
    Label8 = fnc_Label(fraMesswerte, "Label8", QStringLiteral("Ergometer"));
    Label17 = fnc_Label(fraMesswerte, "Label17", QStringLiteral("Drehzahl"));
    Label16 = fnc_Label(fraMesswerte, "Label16", QStringLiteral("in 1/min"));
    Label22 = fnc_Label(fraMesswerte, "Label22", QStringLiteral("Messschritte"));
    txtIST_n_tamrix = fnc_AnzeigeFeld(fraMesswerte, "txtIST_n_tamrix");
    txtIST_D_tamrix = fnc_AnzeigeFeld(fraMesswerte, "txtIST_D_tamrix");
    txtIST_P_tamrix = fnc_AnzeigeFeld(fraMesswerte, "txtIST_P_tamrix");
    txtIST_n_ergom = fnc_Feld(fraMesswerte, "txtIST_n_ergom");
    farbe(txtIST_n_ergom, kHellorange);
    lblMessSchritte = fnc_Label(fraMesswerte, "lblMessSchritte", QString());
    int s = 0;
    for (auto [kopfL, box, einheit] : std::initializer_list<std::tuple<QLabel*, QWidget*, QLabel*>>{
             {Label5, txtIST_n_tamrix, Label13},
             {Label6, txtIST_D_tamrix, Label14},
             {Label7, txtIST_P_tamrix, Label15},
             {Label17, txtIST_n_ergom, Label16},
             {Label22, lblMessSchritte, nullptr}}) {
        fm->addWidget(kopfL, 1, s);
        fm->addWidget(box, 2, s);
        if (einheit)
            fm->addWidget(einheit, 3, s);
        ++s;
    }
    fm->addWidget(Label8, 0, 3);
    haupt->addWidget(fraMesswerte);

    // Stored steps.
    fraAnzeigen = new QGroupBox(QStringLiteral("Anzeige der gespeicherten Messwerte"), this);
    fraAnzeigen->setObjectName("fraAnzeigen");
    auto* fa = new QGridLayout(fraAnzeigen);
    Label10 = fnc_Label(fraAnzeigen, "Label10", QStringLiteral("Sollwerte"));
    Label9 = fnc_Label(fraAnzeigen, "Label9", QStringLiteral("Messwerte Normal"));
    Label11 = fnc_Label(fraAnzeigen, "Label11", QStringLiteral("Ergometer"));
    Label12 = fnc_Label(fraAnzeigen, "Label12", QStringLiteral("Einhaltung der zul. Grenzabweichung"));
    Label18 = fnc_Label(fraAnzeigen, "Label18", QStringLiteral("Messwerte tamrix"));
    Label19 = fnc_Label(fraAnzeigen, "Label19", QStringLiteral("Bewertung"));
    Label20 = fnc_Label(fraAnzeigen, "Label20", QStringLiteral("ergometer"));
    Label21 = fnc_Label(fraAnzeigen, "Label21", QString());
    Label21->hide();
    auto* köpfe = new QHBoxLayout;
    köpfe->setSpacing(0);
    m_kopfEinzug = new QWidget(fraAnzeigen);
    köpfe->addWidget(m_kopfEinzug);
    for (QLabel* l : {Label10, Label9, Label18, Label11, Label20, Label12, Label19}) {
        l->setAlignment(Qt::AlignCenter);
        köpfe->addWidget(l);
    }
    köpfe->addStretch(1);
    fa->addLayout(köpfe, 0, 0);
    DBGrid1 = fnc_Gitter(fraAnzeigen, "DBGrid1");
    // The columns as wide as their headings and values, not a fixed width
    // each: so all of them stand beside the scroll bar at the window's size.
    DBGrid1->ansicht()->horizontalHeader()->setDefaultSectionSize(
        DBGrid1->ansicht()->horizontalHeader()->minimumSectionSize());
    DBGrid1->setSpalten({"Prüfschritt", "Soll_n", "Soll_P", "IST_n_tamrix", "IST_D_tamrix", "IST_P_tamrix",
                         "IST_n_ergom", "MU_ohne", "MU_mit"});
    DBGrid1->ansicht()->setColumnHidden(4, true);   // the rig's torque is not shown in normal mode
    DBGrid1->setDatenquelle(&dataMesswerte);
    DBGrid2 = fnc_Gitter(fraAnzeigen, "DBGrid2");
    DBGrid2->ansicht()->horizontalHeader()->setDefaultSectionSize(
        DBGrid2->ansicht()->horizontalHeader()->minimumSectionSize());
    DBGrid2->setSpalten({"Prüfschritt", "Soll_n", "Soll_P", "IST_n_tamrix", "IST_D_tamrix", "IST_P_tamrix",
                         "IST_n_ergom", "Toleranz"});
    DBGrid2->setDatenquelle(&dataMesswerte);
    fa->addWidget(DBGrid1, 1, 0);
    fa->addWidget(DBGrid2, 1, 0);
    haupt->addWidget(fraAnzeigen, 1);

    Timer1_6R = new QTimer(this);
    Timer1_6R->setObjectName("Timer1_6R");
    Timer2_6R = new QTimer(this);
    Timer2_6R->setObjectName("Timer2_6R");
    ti_nSSTwo = new QTimer(this);
    ti_nSSTwo->setObjectName("ti_nSSTwo");
    connect(Timer1_6R, &QTimer::timeout, this, [this] { Timer1_6R_Timer(); });
    m_fristTimer = new QTimer(this);
    m_fristTimer->setSingleShot(true);
    m_fristTimer->setTimerType(Qt::PreciseTimer);
    connect(m_fristTimer, &QTimer::timeout, this, [this] { aktualitätZeigen(); });
    connect(Timer2_6R, &QTimer::timeout, this, [this] { Timer2_6R_Timer(); });
    ti_nSSTwo->setInterval(5000);
    connect(ti_nSSTwo, &QTimer::timeout, this, [this] { ti_nSSTwo_Timer(); });
    pbSave->setText(QStringLiteral("Antwort"));
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });

    connect(pbSpeichern, &QPushButton::clicked, this, [this] { pbSpeichern_Click(); });
    connect(pbAbbrechen, &QPushButton::clicked, this, [this] { pbAbbrechen_Click(); });
    connect(pbMessen, &QPushButton::clicked, this, [this] { pbMessen_Click(); });
    connect(pbAusführen, &QPushButton::clicked, this, [this] { pbAusführen_Click(); });
    connect(pbMessenStart, &QPushButton::clicked, this, [this] { pbMessenStart_Click(); });
    connect(pbDynMess, &QPushButton::clicked, this, [this] { pbDynMess_Click(); });
    connect(pbDrehzNull, &QPushButton::clicked, this, [this] { pbDrehzNull_Click(); });
    connect(pbFreieEing, &QPushButton::clicked, this, [this] { pbFreieEing_Click(); });
    connect(pbFirst, &QPushButton::clicked, this, [this] { pbFirst_Click(); });
    connect(pbPrevious, &QPushButton::clicked, this, [this] { pbPrevious_Click(); });
    connect(pbNext, &QPushButton::clicked, this, [this] { pbNext_Click(); });
    connect(pbLast, &QPushButton::clicked, this, [this] { pbLast_Click(); });
    connect(pbPlus, &QPushButton::clicked, this, [this] { pbPlus_Click(); });
    connect(pbMinus, &QPushButton::clicked, this, [this] { pbMinus_Click(); });
    connect(pbÜbernehmen, &QPushButton::clicked, this, [this] { pbÜbernehmen_Click(); });
    pbÜbernehmen->setEnabled(false);

    // The kind of a free step: typed (a key names it) or picked.
    fnc_EditierbareListe(cmbMessArt);
    farbe(cmbMessArt, kHellorange);
    Ereignisse::an(cmbMessArt)->keyPress = [this](QKeyEvent* k) { cmbMessArt_KeyPress(k); };
    connect(cmbMessArt, &QComboBox::editTextChanged, this, [this] { cmbMessArt_Change(); });
    connect(cmbMessArt, &QComboBox::activated, this, [this] { cmbMessArt_Click(); });

    // The set-point boxes: checked when they lose the focus; "+" and "-"
    // trim the speed.
    auto* n = Ereignisse::an(txtSoll_n);
    n->gotFocus = [this] { txtSoll_n_GotFocus(); };
    n->lostFocus = [this] { txtSoll_n_LostFocus(); };
    txtSoll_n->installEventFilter(new TastenFilter(txtSoll_n, [this](QKeyEvent* k) { return txtSoll_n_KeyPress(k); }));
    auto* p = Ereignisse::an(txtSoll_P);
    p->gotFocus = [this] { txtSoll_P_GotFocus(); };
    p->lostFocus = [this] { txtSoll_P_LostFocus(); };
    p->keyPress = [this](QKeyEvent* k) { txtSoll_P_KeyPress(k); };
    txtSoll_n->setFocusPolicy(Qt::StrongFocus);
    txtSoll_P->setFocusPolicy(Qt::StrongFocus);

    connect(txtIST_n_tamrix, &QLineEdit::textChanged, this, [this] { liveBox_Change(LiveBox::Drehzahl); });
    connect(txtIST_D_tamrix, &QLineEdit::textChanged, this, [this] { liveBox_Change(LiveBox::Drehmoment); });
    connect(txtIST_P_tamrix, &QLineEdit::textChanged, this, [this] { liveBox_Change(LiveBox::Leistung); });
    connect(txtIST_n_ergom, &QLineEdit::textChanged, this, [this] { liveBox_Change(LiveBox::Ergometer); });
    auto* ergo = Ereignisse::an(txtIST_n_ergom);
    ergo->keyPress = [this](QKeyEvent* k) { txtIST_n_ergom_KeyPress(k); };
    ergo->lostFocus = [this] { txtIST_n_ergom_LostFocus(); };

    // Each box wide enough for the longest text it carries, in either
    // language: set-points with one decimal, live values with two, the
    // kinds of a step (the list with room for its arrow), the factor.
    for (QLineEdit* t : {txtSoll_n, txtSoll_P})
        breiteFür(t, {QStringLiteral("8888,8")});
    for (QLineEdit* t : {txtIST_n_tamrix, txtIST_D_tamrix, txtIST_P_tamrix, txtIST_n_ergom})
        breiteFür(t, {QStringLiteral("-8888,88")});
    const QStringList arten{fnc_Messart_Leistung(1), fnc_Messart_Drehzahl(1), fnc_Messart_Leistung(2),
                            fnc_Messart_Drehzahl(2)};
    breiteFür(txtMessArt, arten, 24);   // the same room as the list, which stands in its place
    breiteFür(cmbMessArt, arten, 24);
    txtMessArt->setMinimumHeight(cmbMessArt->sizeHint().height());
    laKorrF->setMinimumWidth(laKorrF->fontMetrics().horizontalAdvance(QStringLiteral("8,8888")) + 4);
    // "+" and "-" need little room; the commands get it.
    for (QPushButton* k : {pbPlus, pbMinus})
        k->setFixedWidth(k->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 28);

    // The headings above the grid stand over their columns.
    // The row numbers' column widens with the rows, and moves the columns.
    for (DatenGitter* g : {DBGrid1, DBGrid2}) {
        connect(g->ansicht()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { köpfeAusrichten(); });
        connect(g->ansicht()->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { köpfeAusrichten(); });
    }

    speichernFarbe(false);
    ausführenFarbe(false);
    resize(900, 640);
}

void frmMessen::köpfeAusrichten()
{
    // The older final-inspection window has one grid and fewer headings: it
    // keeps its own arrangement.
    if (alt() || !DBGrid2 || !m_kopfEinzug)
        return;
    const bool ep = DBGrid2->isVisibleTo(this) && !DBGrid1->isVisibleTo(this);
    DatenGitter* g = ep ? DBGrid2 : DBGrid1;
    QHeaderView* kopf = g->ansicht()->horizontalHeader();
    struct Gruppe {
        QLabel* label;
        int von, bis;
    };
    const std::vector<Gruppe> gruppen =
        ep ? std::vector<Gruppe>{{Label10, 0, 2}, {Label18, 3, 5}, {Label20, 6, 6}, {Label19, 7, 7}}
           : std::vector<Gruppe>{{Label10, 0, 2}, {Label9, 3, 5}, {Label11, 6, 6}, {Label12, 7, 8}};
    // A heading wider than its columns widens its last column.
    for (const Gruppe& gr : gruppen) {
        int breite = 0;
        for (int s = gr.von; s <= gr.bis; ++s)
            breite += kopf->isSectionHidden(s) ? 0 : kopf->sectionSize(s);
        const int nötig = gr.label->fontMetrics().horizontalAdvance(gr.label->text()) + 6;
        if (nötig > breite && !kopf->isSectionHidden(gr.bis)) {
            const QSignalBlocker sperre(kopf);
            kopf->resizeSection(gr.bis, kopf->sectionSize(gr.bis) + nötig - breite);
        }
    }
    // The row of headings starts where the grid's first column does.
    int links = g->ansicht()->frameWidth();
    if (g->ansicht()->verticalHeader()->isVisible())
        links += g->ansicht()->verticalHeader()->width();
    m_kopfEinzug->setFixedWidth(std::max(0, links));
    for (QLabel* l : {Label10, Label9, Label11, Label12, Label18, Label19, Label20})
        l->setMinimumWidth(0);
    for (const Gruppe& gr : gruppen) {
        int breite = 0;
        for (int s = gr.von; s <= gr.bis; ++s)
            breite += kopf->isSectionHidden(s) ? 0 : kopf->sectionSize(s);
        gr.label->setFixedWidth(breite);
    }
}

// ---- Load, first activation, closing ---------------------------------------------

void frmMessen::Form_Load()
{
    // The motor to speed 0 here, and at the first cycle's set-up: a port that
    // cannot be opened is one box, and what then runs into it says nothing.
    m_öffnenEinmal = std::make_unique<RigPortEinmalMelden>();
    try {
        sicher(QStringLiteral("3019"), [] { fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00")); });
        mMessenGestartet = 0;
        fnc_SetTexts_frmMessen();
        if (gEPModus == kWahr) {
            fnc_SetEPLayout();
            const auto& ep = fnc_EndprüfungAnbindung();
            setWindowTitle(fnc_EPFensterTitel(gSprache, ep.seriennummer ? ep.seriennummer() : QString()));
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, Label9, Label11, Label12})
                w->show();
            for (QWidget* w : std::initializer_list<QWidget*>{DBGrid2, Label18, Label19, Label20, Label22, lblMessSchritte})
                w->hide();
        }
        if (gEPModus != kWahr)
            mDrehzahlNull = 0;
        mRezeptAbgearbeitet = 0;
        // Each command wide enough for its caption in the language set.
        for (QPushButton* k : findChildren<QPushButton*>())
            if (k != pbPlus && k != pbMinus)
                k->setMinimumWidth(k->fontMetrics().horizontalAdvance(QString(k->text()).remove(QLatin1Char('&')))
                                   + 2 * k->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, k) + 4);
        köpfeAusrichten();
        ladenAbschließen();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3019"), e);
    }
}

void frmMessen::ladenAbschließen()
{
    mKorrekturfaktor = 1.0;
    laKorrF->setText(Format(mKorrekturfaktor, QStringLiteral("0.0000"), fnc_RegionalDezimal()));
    gProtokollWahl = kWahr;
    if (gMessZustand == kMessZustandBeenden || gMessZustand == kMessZustandFehler
        || gMessZustand == kMessZustandNeuGeladen) {
        gMessZustand = kMessZustandNeuGeladen;
    } else {
        gMessZustand = kMessZustandBereit;
        gMessenAktiv = kWahr;
    }
}

void frmMessen::kopfZeigen()
{
    if (gEPModus == kWahr) {
        const auto& ep = fnc_EndprüfungAnbindung();
        laRezName->setText(ep.rezeptName ? ep.rezeptName() : QString());
        laDrehR->setText(ep.drehrichtungText ? ep.drehrichtungText() : QString());
    } else {
        laRezName->setText(fnc_Desktop().text(DesktopFeld::txtRezept));
        laDrehR->setText(fnc_Desktop().anzeige(DesktopAnzeige::lbDrehrichtung));
    }
}

void frmMessen::Form_Activate()
{
    m_zyklus->aktivieren();
    if (m_löschenAufgeschoben) {
        löschenWennAufgeschoben();
        return;
    }
    // The next step is set up as soon as the receive loop has ended; the live
    // values shown belong to the step before. They go, so that the next
    // frames fill the boxes again and the storing rule sees them even when
    // the rig reads exactly the same.
    if (m_zyklus->neustartAngefordert()) {
        for (QLineEdit* t : {txtIST_D_tamrix, txtIST_n_tamrix, txtIST_P_tamrix})
            t->clear();
        pbSpeichern->setEnabled(false);
        speichernFarbe(false);
    }
}

void frmMessen::fnc_RunPrüfschritt()
{
    m_zyklus->aktivieren();
    löschenWennAufgeschoben();
}

bool frmMessen::event(QEvent* e)
{
    if (e->type() == QEvent::DeferredDelete && m_zyklus && (m_zyklus->tiefe() > 0 || m_zyklus->läuft())) {
        m_löschenAufgeschoben = true;
        return true;
    }
    return Fenster::event(e);
}

void frmMessen::showEvent(QShowEvent* e)
{
    Fenster::showEvent(e);
    köpfeAusrichten();
}

void frmMessen::löschenWennAufgeschoben()
{
    if (m_löschenAufgeschoben && m_zyklus->tiefe() == 0 && !m_zyklus->läuft()) {
        m_löschenAufgeschoben = false;
        deleteLater();
    }
}

void frmMessen::ersteAktivierung()
{
    try {
        kopfZeigen();
        if (gEPModus == kWahr) {
            // The final inspection judges by its recipe's class.
            txtToleranz->setText(gRezeptToleranz);
        } else if (const std::optional<MessToleranz> tol = fnc_MessToleranzLesen(*gDatenbank, gToleranzID)) {
            txtToleranz->setText(tol->bezeichnung);
            mTolProzent = tol->werte.prozent;
            mTolWatt = tol->werte.watt;
            mTolGrenzAbw = tol->werte.grenzAbw;
        }
        mRezeptSQL = fnc_RezeptQuelle(gEPModus == kWahr);
        dataRezept.setRecordSource(mRezeptSQL, {gEPModus == kWahr ? gEPRezeptID : gRezeptID});
        dataRezept.Refresh();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3029"), e);
        // Without its tolerance or recipe no step can be judged: no protocol
        // is chosen (no number is used up) and the window closes.
        if (gEPModus != kWahr) {
            ohneProtokollSchließen = true;
            gMessZustand = kMessZustandBeenden;
            Unload();
            return;
        }
    }
    if (gEPModus == kWahr) {
        gProtokollWahl = 0;
        gMessZustand = kMessZustandMessen;
        return;
    }
    form<frmProtokollNr>().Show();
}

void frmMessen::schließen()
{
    // State 4 or 5 at an activation: the window closes.
    Unload();
}

void frmMessen::Form_QueryUnload(bool& /*cancel*/)
{
    // A closing while a cycle runs: the cycle unwinds first (its receive
    // loop holds the rig), then the motor command runs.
    if (m_zyklus->schließen()) {
        m_schliessendImZyklus = true;
        gMessZustand = kMessZustandBeenden;
        gMessenAktiv = kFalsch;
        return;
    }
    nachSchließen(m_art);
}

void frmMessen::nachSchließen(Messfensterart art)
{
    try {
        if (fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"))) {
            if (gEPModus != kWahr)
                fnc_Desktop().befehlFreigeben(DesktopBefehl::pbDrehR, true);
            else if (fnc_EndprüfungAnbindung().drehrichtungFreigeben)
                fnc_EndprüfungAnbindung().drehrichtungFreigeben();
        }
        gMessZustand = kMessZustandBeenden;
        gMessenAktiv = kFalsch;
        if (art == Messfensterart::EndprüfungAlt) {
            fnc_AbschlussEPAlt();
            return;
        }
        if (gEPModus == kWahr) {
            auto& ep = fnc_EndprüfungAnbindung();
            if (ep.schließenMitDaten)
                ep.schließenMitDaten();
            return;
        }
        if (ohneProtokollSchließen) {
            ohneProtokollSchließen = false;
            return;   // no protocol was chosen: none is kept or deleted
        }
        switch (fnc_ProtokollBeimSchließen(*gDatenbank, gProtokollID)) {
        case ProtokollBeimSchließen::MitMesswerten: gDruckAntwort = 6; break;
        case ProtokollBeimSchließen::MitPrüfungen: break;
        case ProtokollBeimSchließen::Gelöscht: fnc_Meldung(MeldungMessen::ProtokollLeerGelöscht); break;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3020"), e);
    }
}

void frmMessen::Form_Unload(bool& /*cancel*/)
{
    try {
        if (gEPModus != kWahr) {
            fnc_Desktop().fensterFreigeben(true);
            fnc_Desktop().fokusAuf(DesktopBefehl::pbProtokoll);
        }
    } catch (const AppError&) {
        // A failure here is skipped: the window closes.
    }
}

// ---- The cycle ---------------------------------------------------------------------

bool frmMessen::einrichten()
{
    const auto öffnenEinmal = std::move(m_öffnenEinmal);
    try {
        if (laPrSchritt->text() != kFreieEingabeSchritt)
            fnc_LoadPrüfschritt();
        fnc_LockSollwerte();
        fnc_SetMotorDrehzahl();
        fnc_KurzePause();
        fnc_StartMesswertStream();
        fnc_KurzePause();
        if (gEPModus != kWahr)
            fnc_EnableNavigation();
        return true;
    } catch (const AppError& e) {
        // Reported once; the cycle ends here (no values are received).
        fnc_Fehlermeldung(QStringLiteral("3014"), e);
        return false;
    }
}

void frmMessen::empfangen(const std::function<bool()>& abbrechen)
{
    MesswertAnzeige a;
    a.drehzahl = [this](const QString& t) { txtIST_n_tamrix->setText(t); };
    a.moment = [this](const QString& t) { txtIST_D_tamrix->setText(t); };
    a.leistung = [this](const QString& t) { txtIST_P_tamrix->setText(t); };
    a.aktualität = &m_aktualität;
    a.frameFertig = [this] { frameGenommen(); };
    a.verworfen = [this](int) { aktualitätZeigen(); };
    a.unvollständig = [this] { aktualitätZeigen(); };
    a.portAusfall = [this] { portAusgefallen(); };
    a.wache = [this](bool an) {
        if (an) {
            m_wachfrist.starten(skaliert(18000));
            fnc_TimerStarten(*Timer1_6R, skaliert(18000));
        } else
            Timer1_6R->stop();
    };
    a.messSchritte = [this](int zähler, int gesamt) {
        if (lblMessSchritte)
            lblMessSchritte->setText(QStringLiteral("%1/%2").arg(zähler).arg(gesamt));
    };
    a.schrittSpeichern = [this] {
        if (speichernErlaubt() && fnc_EndprüfungAnbindung().storeEPPrüfschritt)
            fnc_EndprüfungAnbindung().storeEPPrüfschritt();
    };
    a.abbrechen = abbrechen;
    // A new stream: the values shown are old until its first frame.
    m_aktualität.neuerStrom();
    aktualitätZeigen();
    try {
        fnc_ReceiveMesswerte(a);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3014"), e);
    }
    Timer1_6R->stop();
}

void frmMessen::endeAktionen()
{
    // State 4: the motor to speed 0.
    auto motorAus = [this] {
        gMessenAktiv = kFalsch;
        if (!fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"))
            && !fnc_LetzterAufrufGemeldet())
            meldung(MeldungMessen::MotorAusFehler, MeldungMessenEP::MotorAusFehler);
    };
    try {
        fnc_StromStoppen();
        fnc_LangePause();
        switch (gMessZustand) {
        case kMessZustandSpeichern:
            gMessZustand = kMessZustandMessen;
            if (!speichernErlaubt())
                break;
            if (gEPModus == kWahr || alt()) {
                if (fnc_EndprüfungAnbindung().storeEPPrüfschritt)
                    fnc_EndprüfungAnbindung().storeEPPrüfschritt();
            } else {
                fnc_StorePrüfschritt();   // a second failure leaves 0: the window waits
            }
            break;
        case kMessZustandFreieEingabe:
            gMessZustand = kMessZustandMessen;
            if (alt())
                fnc_ClearEPMesswerte();
            else
                fnc_ClearMesswerte();
            fnc_StartFreieEingabe();
            break;
        case kMessZustandDynMessung: {
            gDynFrameCount = 0;
            form<frmGraphLite>().Show();
            DynAnzeige d;
            d.plot = [](int gemessen) { fnc_PlotMessdaten(gemessen); };
            d.schließen = [] {
                if (istGeladen<frmGraphLite>())
                    form<frmGraphLite>().Unload();
            };
            // The values shown before stay watched: a failure of port 1
            // during the dynamic stream makes them old at once.
            bool ausgefallen = false;
            MesswertAnzeige beobachtet;
            beobachtet.aktualität = &m_aktualität;
            beobachtet.portAusfall = [this, &ausgefallen] {
                ausgefallen = true;
                portAusgefallen();
            };
            MesswertBeobachtung beobachtung(beobachtet);
            fnc_RunDynMessung(d);
            // Closed meanwhile: the closing puts the motor to speed 0 once
            // the cycle has unwound, and nothing here touches the window.
            if (m_zyklus->geschlossen())
                break;
            // Beenden ended it: the motor to speed 0 as at the end of any
            // cycle in state 4; the notice's closing then closes the window.
            if (gMessZustand == kMessZustandBeenden) {
                motorAus();
                break;
            }
            if (ausgefallen) {
                // The window waits as after a failure while a step is
                // measured: Ausführen opens the port anew once the rig is
                // back. The chart window's closing starts no cycle of its
                // own, which would run into the port that has gone.
                m_zyklus->gemerkteVergessen();
                portAusgefallen();
            }
            break;
        }
        case kMessZustandBeenden:
            motorAus();
            break;
        case kMessZustandFehler:
            if (!std::exchange(m_motorFehlerGemeldet, false))
                meldung(MeldungMessen::GerätOderKommunikation, MeldungMessenEP::GerätOderKommunikation);
            gMessenAktiv = kFalsch;
            break;
        default:
            break;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3014"), e);
    }
}

// ---- A step -------------------------------------------------------------------------

void frmMessen::fnc_LoadPrüfschritt()
{
    try {
        laPrSchritt->setText(dataRezept.field(0).toString());
        mDrehzahlRezept = Val(dataRezept.field(1).toString());
        txtSoll_n->setText(Format(mKorrekturfaktor * mDrehzahlRezept.toDouble(), QStringLiteral("0.0"), fnc_RegionalDezimal()));
        txtSoll_P->setText(Format(dataRezept.field(2).toDouble(), QStringLiteral("0.0"), fnc_RegionalDezimal()));
        const int art = CInt(dataRezept.field(3).toDouble());
        if (gEPModus == kWahr) {
            mSSCode = fnc_Transformation(dataRezept.field(4).toString());
            gMessSchritte = CInt(dataRezept.field(5).toDouble());
        }
        if (gMesswerteNeuLaden != 0 && !alt())
            fnc_RefreshMesswerte();
        txtIST_n_ergom->clear();
        const int sprache = !alt() && gSprache == 2 ? 2 : 1;   // the older window speaks German
        if (art == 1)
            txtMessArt->setText(fnc_Messart_Leistung(sprache));
        else if (art == 2)
            txtMessArt->setText(fnc_Messart_Drehzahl(sprache));
        txtIST_n_ergom->setVisible(art != 1);
        fnc_SetChartGrenzen();
        fnc_ResetChartDaten();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3028"), e);
    }
}

void frmMessen::fnc_SetChartGrenzen()
{
    ::fnc_SetChartGrenzen(fnc_ChartGrenzen(txtSoll_n->text(), txtSoll_P->text(), mTolProzent, mTolWatt));
}

void frmMessen::fnc_LockSollwerte()
{
    txtSoll_n->setReadOnly(true);
    txtSoll_P->setReadOnly(true);
    // Set-points that go to measuring read as a recipe step's do: typed
    // free set-points and a trimmed speed get their one decimal.
    if (gEPModus != kWahr) {
        txtSoll_n->setText(fnc_SollwertText(txtSoll_n->text()));
        txtSoll_P->setText(fnc_SollwertText(txtSoll_P->text()));
    }
    cmbMessArt->hide();
    if (gEPModus != kWahr)
        txtMessArt->show();
    pbAusführen->setEnabled(false);
    ausführenFarbe(false);
}

void frmMessen::fnc_SetMotorDrehzahl()
{
    try {
        if (gEPModus == kWahr && !mSSCode.isEmpty() && gSecondInterfaceVorhanden == kWahr) {
            if (!MSComm2().PortOpen())
                MSComm2().setPortOpen(true);
            MSComm2().Output(mSSCode);
        }
        if (fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, txtSoll_n->text())) {
            gMotorEin = kWahr;
            pbAbbrechen->setEnabled(true);
        } else {
            // A port error has been told as the one message of its failure.
            m_motorFehlerGemeldet = fnc_LetzterAufrufGemeldet();
            if (!m_motorFehlerGemeldet)
                meldung(MeldungMessen::MotorEinFehler, MeldungMessenEP::MotorEinFehler);
            pbFreieEing->setEnabled(false);
            gMessZustand = kMessZustandFehler;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3010"), e);
        gMessZustand = kMessZustandFehler;
    }
}

bool frmMessen::fnc_CheckDrehmoment()
{
    if (!fnc_DrehmomentZulässig(txtSoll_n->text(), txtSoll_P->text())) {
        fnc_Meldung(MeldungMessen::DrehmomentÜberschritten);
        txtSoll_n->setFocus();
        return false;
    }
    return true;
}

void frmMessen::fnc_ClearMesswerte()
{
    for (QLineEdit* t : {txtIST_D_tamrix, txtIST_n_tamrix, txtIST_n_ergom, txtIST_P_tamrix})
        t->clear();
    werteAlsAlt(false);
    pbSpeichern->setEnabled(false);
    speichernFarbe(false);
    pbDynMess->setEnabled(false);
}

void frmMessen::fnc_ClearEPMesswerte()
{
    fnc_ClearMesswerte();
    if (lblMessSchritte)
        lblMessSchritte->clear();
}

void frmMessen::fnc_EnableNavigation()
{
    pbFreieEing->setEnabled(true);
    if (gEPModus != kWahr && !alt())   // the older window never offers the dynamic measurement
        pbDynMess->setEnabled(true);
    for (QPushButton* b : {pbFirst, pbPrevious, pbNext, pbLast})
        b->setEnabled(true);
}

void frmMessen::fnc_SetEPLayout()
{
    Frame2->hide();
    Frame2->setEnabled(false);
    pbPlus->hide();
    pbMinus->hide();
    cmbMessArt->setEnabled(false);
    cmbMessArt->hide();
    for (QPushButton* b : {pbFirst, pbNext, pbPrevious, pbLast, pbFreieEing, pbAusführen, pbMessen})
        b->setEnabled(false);
    for (QPushButton* b : {pbSpeichern, pbDynMess}) {
        b->setEnabled(false);
        b->hide();
    }
    lbPrArt->hide();
    txtMessArt->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, Label9, Label11, Label12})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid2, Label18, Label19, Label20})
        w->show();
}

// ---- Storing ------------------------------------------------------------------------

void frmMessen::fnc_CheckToleranz(double prozent, double watt, int grenzAbw)
{
    SchrittWerte w{txtMessArt->text(), txtSoll_n->text(), txtSoll_P->text(),
                   txtIST_n_tamrix->text(), txtIST_P_tamrix->text(), txtIST_n_ergom->text()};
    const SchrittUrteil u = fnc_UrteileSchritt(w, {prozent, watt, grenzAbw},
                                               fnc_LeseMUBänder(*gDatenbank, QStringLiteral("MU_Leistung")),
                                               fnc_LeseMUBänder(*gDatenbank, QStringLiteral("MU_Drehzahl")));
    if (u.leistungsschritt)
        txtIST_n_ergom->setText(QStringLiteral("0"));
    mErgebnisOhneMU = u.ergebnisOhneMU;
    mErgebnisMitMU = fnc_UrteilWortMitMU(u.ergebnisMitMU, gSprache);
    mMUProzent = u.muProzent;
}

void frmMessen::fnc_StorePrüfschritt()
{
    try {
        // The verdict of this step, or no store: never the verdict of the step before.
        try {
            fnc_CheckToleranz(mTolProzent, mTolWatt, mTolGrenzAbw);
        } catch (const AppError& e) {
            fnc_Fehlermeldung(QStringLiteral("3018"), e);
            throw;
        }
        MesswertZeile z;
        z.protokollID = gProtokollID;
        z.prüfschritt = laPrSchritt->text();
        z.sollN = fnc_SollwertText(txtSoll_n->text());
        z.sollP = fnc_SollwertText(txtSoll_P->text());
        z.istNTamrix = txtIST_n_tamrix->text();
        z.istDTamrix = txtIST_D_tamrix->text();
        z.istPTamrix = txtIST_P_tamrix->text();
        z.istNErgom = txtIST_n_ergom->text();
        z.muOhne = fnc_UrteilWortOhneMU(mErgebnisOhneMU, gSprache);
        z.muMit = mErgebnisMitMU;
        z.muProz = mMUProzent;
        fnc_SchreibeMesswert(*gDatenbank, z);
        fnc_MesswerteAnzeigen(dataMesswerte, gProtokollID);
        if (z.prüfschritt == kFreieEingabeSchritt)
            dataMesswerte.FindLast(QStringLiteral("Prüfschritt"), z.prüfschritt);
        else
            dataMesswerte.FindFirst(QStringLiteral("Prüfschritt"), z.prüfschritt);
        pbAusführen->setEnabled(false);
        pbSpeichern->setEnabled(false);
        speichernFarbe(false);
        if (z.prüfschritt != kFreieEingabeSchritt && mRezeptAbgearbeitet == 0 && !dataRezept.EOF_())
            dataRezept.MoveNext();
        txtMessArt->show();
        cmbMessArt->hide();
        txtSoll_n->setReadOnly(true);
        txtSoll_P->setReadOnly(true);
        ausführenFarbe(false);
        fnc_ClearMesswerte();
        if (dataRezept.EOF_() && mRezeptAbgearbeitet == 0) {
            fnc_Meldung(MeldungMessen::RezeptAbgearbeitet);
            if (dataRezept.RecordCount() > 0)
                dataRezept.MoveLast();
            fnc_StromStoppen();
            gMessZustand = kMessZustandBereit;
            mRezeptAbgearbeitet = kWahr;
            return;
        }
        gMessZustand = kMessZustandMessen;
        // The stream runs on into the next cycle: nothing read before this
        // store makes one of its frames.
        if (gMessenAktiv == kWahr)
            neuerZyklus();
        if (mRezeptAbgearbeitet == 0)
            schrittNotiz();
        else if (gMessenAktiv == kWahr && gEPModus != kWahr && !alt())
            // After the recipe's end no notice starts a new cycle: the stream
            // goes on for the same step, and with it the dynamic measurement
            // is offered again, as a cycle's set-up offers it.
            pbDynMess->setEnabled(true);
    } catch (const AppError& e) {
        if (e.nummer() != 0)
            fnc_Fehlermeldung(QStringLiteral("3016"), e);
    }
}

void frmMessen::fnc_RefreshMesswerte()
{
    fnc_MesswerteAnzeigen(dataMesswerte, gProtokollID);
    gMesswerteNeuLaden = 0;
}

// ---- Commands -------------------------------------------------------------------------

void frmMessen::schrittNotiz() { form<frmMeldung>().Show(); }

void frmMessen::pbSpeichern_Click()
{
    // Only values measured now: never old, unconfirmed or lost-rig values.
    if (!speichernErlaubt())
        return;
    gMessZustand = kMessZustandSpeichern;
    if (alt()) {
        if (fnc_EndprüfungAnbindung().storeEPPrüfschritt)
            fnc_EndprüfungAnbindung().storeEPPrüfschritt();
        return;
    }
    fnc_StorePrüfschritt();
}

void frmMessen::pbAbbrechen_Click()
{
    for (QPushButton* b : {pbAbbrechen, pbFirst, pbLast, pbNext, pbPrevious, pbAusführen, pbDynMess, pbFreieEing,
                           pbMessen, pbMinus, pbPlus, pbÜbernehmen, pbSpeichern, pbDrehzNull})
        if (b)
            b->setEnabled(false);
    gMessenAktiv = kFalsch;
    gMessZustand = kMessZustandBeenden;
    schrittNotiz();
    if (gEPModus == kWahr) {
        sicher(QStringLiteral("3039"), [] {
            if (!MSComm2().PortOpen())
                MSComm2().setPortOpen(true);
            MSComm2().discardInput();
            MSComm2().Output(fnc_Transformation(QStringLiteral("W000[13]")));
            MSComm2().setPortOpen(false);
        });
    }
    // The older window knows the recipe's end by the final inspection's flag.
    if ((alt() ? gRezeptEnde : mRezeptAbgearbeitet) == kWahr)
        Unload();
}

void frmMessen::pbDynMess_Click() { gMessZustand = kMessZustandDynMessung; }

void frmMessen::pbMessen_Click()
{
    gMessZustand = kMessZustandMessen;
    if (alt())
        fnc_ClearEPMesswerte();
    else
        fnc_ClearMesswerte();
    fnc_LoadPrüfschritt();
    pbPlus->setEnabled(true);
    pbMinus->setEnabled(true);
    schrittNotiz();
    if (gEPModus != kWahr && pbDrehzNull && !pbDrehzNull->isEnabled())
        pbDrehzNull->setEnabled(true);
}

void frmMessen::pbDrehzNull_Click()
{
    pbDrehzNull->setEnabled(false);
    mDrehzahlNull = kWahr;
    pbFreieEing_Click();
}

void frmMessen::pbMessenStart_Click()
{
    mMessenGestartet = kWahr;
    gMessZustand = kMessZustandStart;
    schrittNotiz();
    pbMessenStart->setEnabled(false);
}

void frmMessen::pbAusführen_Click()
{
    if (!sollwerteImBereich() || !fnc_CheckDrehmoment())
        return;
    gMessZustand = kMessZustandMessen;
    fnc_SetChartGrenzen();
    fnc_ResetChartDaten();
    fnc_LockSollwerte();
    const int art = alt() ? int(fnc_SchrittartDeutsch(txtMessArt->text())) : fnc_MessartAusText(txtMessArt->text());
    if (art == 1)
        txtIST_n_ergom->hide();
    else if (art == 2)
        txtIST_n_ergom->show();
    if (gEPModus != kWahr && art == 2)
        txtIST_n_ergom->setFocus();
    // The values shown belong to the set-points before.
    if (gMessenAktiv == kWahr)
        neuerZyklus();
    schrittNotiz();
}

// The watch runs from the stream's start and from every frame taken: when it
// ticks, the values shown (if any) are older than it allows. Storing is
// blocked until the next frame is taken, and the inspector is told once: the
// watch stops itself and only a frame taken starts it again.
void frmMessen::Timer1_6R_Timer()
{
    // Time spent under the program's own boxes, when the loop read nothing,
    // does not count: the watch waits on for what is left.
    if (const qint64 rest = m_wachfrist.restMs(); rest > 0) {
        fnc_TimerStarten(*Timer1_6R, int(rest));
        return;
    }
    Timer1_6R->stop();
    m_aktualität.überfällig();
    aktualitätZeigen();
    if (gAppAktiv == 0)
        return;
    meldung(MeldungMessen::KeineDaten6Runden, MeldungMessenEP::KeineDaten6Runden);
}

void frmMessen::werteAlsAlt(bool alt)
{
    for (QLineEdit* t : {txtIST_n_tamrix, txtIST_D_tamrix, txtIST_P_tamrix}) {
        if (t->property("veraltet").toBool() == alt)
            continue;
        t->setProperty("veraltet", alt);
        QPalette p = t->palette();
        p.setColor(QPalette::Text, alt ? QColor(Qt::gray) : palette().color(QPalette::Text));
        t->setPalette(p);
    }
}

void frmMessen::ergometerAlsAlt(bool alt)
{
    if (txtIST_n_ergom->property("veraltet").toBool() == alt)
        return;
    txtIST_n_ergom->setProperty("veraltet", alt);
    QPalette p = txtIST_n_ergom->palette();
    p.setColor(QPalette::Text, alt ? QColor(Qt::gray) : palette().color(QPalette::Text));
    txtIST_n_ergom->setPalette(p);
}

void frmMessen::aktualitätZeigen()
{
    const bool rig = m_aktualität.rigAktuell();
    werteAlsAlt(!rig);
    ergometerAlsAlt(!m_aktualität.ergometerAktuell());
    if (rig)
        m_fristTimer->start(int(std::max<qint64>(1, m_aktualität.restMs())));
    else
        m_fristTimer->stop();
    const bool jetzt = m_aktualität.aktuell();
    const bool war = m_warAktuell;
    m_warAktuell = jetzt;
    // Old values block storing; values current again change no box when
    // they equal the old ones: the rule runs once more either way.
    if (!jetzt || !war)
        liveBox_Change(LiveBox::Leistung);
}

bool frmMessen::speichernErlaubt()
{
    if (fnc_WerteSpeicherbar(m_aktualität))
        return true;
    aktualitätZeigen();
    return false;
}

Schrittart frmMessen::schrittart() const
{
    return alt() ? fnc_SchrittartDeutsch(txtMessArt->text()) : fnc_Schrittart(txtMessArt->text());
}

LiveWerte frmMessen::liveWerte() const
{
    return {txtIST_n_tamrix->text(), txtIST_D_tamrix->text(), txtIST_P_tamrix->text(), txtIST_n_ergom->text()};
}

void frmMessen::neuerZyklus()
{
    fnc_MesswerteNeuBeginnen();
    m_aktualität.neuerStrom();
    aktualitätZeigen();
}

void frmMessen::frameGenommen()
{
    aktualitätZeigen();
}

void frmMessen::portAusgefallen()
{
    aktualitätZeigen();
    if (gEPModus != kWahr && !alt() && !m_aktualität.rigAktuell()) {
        pbAusführen->setEnabled(true);
        ausführenFarbe(true);
    }
}

void frmMessen::Timer2_6R_Timer()
{
    Timer2_6R->stop();
    if (gAppAktiv != 0)
        meldung(MeldungMessen::C0ZuLang, MeldungMessenEP::C0ZuLang);
}

void frmMessen::ti_nSSTwo_Timer()
{
    // The older window's timer has no interval and never fires; were it to,
    // it would not raise the ergometer's time-out.
    if (!alt())
        gTimeoutErgometer = kWahr;
}

// A developer's check (the button is never shown): one speed query on port 2
// and its raw reply.
void frmMessen::pbSave_Click()
{
    sicher(QStringLiteral("3039"), [this] {
        MSComm2().discardInput();
        MSComm2().Output(fnc_Transformation(QStringLiteral("D[13]")));
        MSComm2().discardInput();
        pause(300);
        fnc_ShowErgometerAntwort();
    });
}

void frmMessen::fnc_ShowErgometerAntwort()
{
    if (MSComm2().InBufferCount() == 0) {
        fnc_Meldung(MeldungMessen::KeineKommunikationErgometer);
        return;
    }
    const QByteArray antwort = MSComm2().Input();
    fnc_Meldung(MeldungMessen::ErgometerAntwort, fnc_BytesToHex(antwort));
    const ErgometerAntwort a = fnc_ErgometerAntwortLesen(antwort);
    if (a.übertragungsfehler)
        fnc_Meldung(MeldungMessen::ÜbertragungDrehzahl);
    fnc_Meldung(MeldungMessen::ErgometerAntwort, a.wert);
}

// ---- Live boxes -----------------------------------------------------------------------

bool frmMessen::sollwerteWarten() const { return pbAusführen->property("wartend").toBool(); }

void frmMessen::speichernFarbe(bool freigeben)
{
    farbe(pbSpeichern, freigeben ? kHellblau : QColor());
}

void frmMessen::ausführenFarbe(bool wartend)
{
    pbAusführen->setProperty("wartend", wartend);
    farbe(pbAusführen, wartend ? kHellblau : QColor());
}

void frmMessen::liveBox_Change(LiveBox box)
{
    const Speicherentscheid e = fnc_Speicherentscheid(box, schrittart(), m_aktualität, liveWerte(), sollwerteWarten(),
                                                      gEPModus == kWahr, alt());
    if (e.aktion == Speicheraktion::Freigeben) {
        pbSpeichern->setEnabled(true);
        speichernFarbe(true);
    } else if (e.aktion == Speicheraktion::Sperren) {
        pbSpeichern->setEnabled(false);
        speichernFarbe(false);
    }
    const bool kannFokus = pbSpeichern->isVisible() && pbSpeichern->isEnabled() && isEnabled();
    if ((e.fokus == Speicherfokus::WennFensterAktiv && isEnabled() && kannFokus)
        || (e.fokus == Speicherfokus::WennKnopfAktiv && kannFokus))
        pbSpeichern->setFocus();
}

void frmMessen::txtIST_n_ergom_KeyPress(QKeyEvent* k)
{
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && pbSpeichern->isEnabled())
        pbSpeichern->setFocus();
}

void frmMessen::txtIST_n_ergom_LostFocus()
{
    const QString t = txtIST_n_ergom->text();
    if (t.isEmpty() || fnc_IstRegionalZahl(t))
        return;
    // After the focus change, never inside the focus event.
    QTimer::singleShot(0, this, [this] {
        meldung(MeldungMessen::ErgometerKeineZahl, MeldungMessenEP::ErgometerKeineZahl);
        txtIST_n_ergom->clear();
        txtIST_n_ergom->setFocus();
    });
}

void fnc_MessenZeigen() { form<frmMessen>().Show(); }

// ---- Moving through the recipe ----------------------------------------------------------

void frmMessen::navigieren(int wohin, const char* code)
{
    try {
        const NavigationsErgebnis e = fnc_Navigieren(dataRezept, Navigation(wohin));
        if (!e.laden)
            return;
        if (e.piep)
            fnc_Beep();
        fnc_LoadPrüfschritt();
        fnc_LockSollwerte();
        pbPlus->setEnabled(true);
        pbMinus->setEnabled(true);
        pbAusführen->setEnabled(true);
        ausführenFarbe(true);
        pbAusführen->setFocus();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QString::fromLatin1(code), e);
    }
}

void frmMessen::pbFirst_Click() { navigieren(int(Navigation::Erster), "3021"); }
void frmMessen::pbPrevious_Click() { navigieren(int(Navigation::Vorheriger), "3025"); }
void frmMessen::pbNext_Click() { navigieren(int(Navigation::Nächster), "3023"); }
void frmMessen::pbLast_Click() { navigieren(int(Navigation::Letzter), "3022"); }

// ---- Free input and the zero step -------------------------------------------------------

void frmMessen::pbFreieEing_Click()
{
    pbSpeichern->setEnabled(false);
    speichernFarbe(false);
    pbDynMess->setEnabled(false);
    pbFreieEing->setEnabled(false);
    pbAusführen->setEnabled(false);
    ausführenFarbe(false);
    pbPlus->setEnabled(false);
    pbMinus->setEnabled(false);
    if (gMessenAktiv == kWahr)
        gMessZustand = kMessZustandFreieEingabe;   // the running cycle stops and opens free input
    else
        fnc_StartFreieEingabe();
    if (mDrehzahlNull == 0 && pbDrehzNull && !pbDrehzNull->isEnabled())
        pbDrehzNull->setEnabled(true);
}

void frmMessen::fnc_StartFreieEingabe()
{
    try {
        laPrSchritt->setText(kFreieEingabeSchritt);
        farbe(txtSoll_n, kHellorange);
        farbe(txtSoll_P, kHellorange);
        txtMessArt->hide();
        cmbMessArt->setEnabled(true);
        cmbMessArt->show();
        txtSoll_n->setReadOnly(false);
        txtSoll_P->setReadOnly(false);
        if (mDrehzahlNull == kWahr && !alt()) {
            txtSoll_n->setText(QStringLiteral("0"));
            mSollNVorher = QStringLiteral("0");
            txtSoll_P->setText(QStringLiteral("0"));
            mSollPVorher = QStringLiteral("0");
            // This German text in both languages; the kind text stays.
            cmbMessArt->setEditText(fnc_Messart_Leistung(1));
            pbAusführen_Click();
            mDrehzahlNull = 0;
        } else {
            txtSoll_n->clear();
            txtSoll_P->clear();
            cmbMessArt->setEditText(QString());
            txtSoll_n->setFocus();
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3029"), e);
    }
}

// ---- The kind of a free step ------------------------------------------------------------

void frmMessen::cmbMessArt_KeyPress(QKeyEvent* k)
{
    // Only a key that gives a character (Enter, Backspace and Escape
    // included) counts: arrows, Shift, function keys and Delete choose or
    // edit without being judged.
    if (k->text().isEmpty() || k->key() == Qt::Key_Delete)
        return;
    mMessArtTaste = k->text().toUpper();
    mMessArtGetippt = kWahr;
    if (!alt() && istEnter(k) && pbAusführen->isEnabled())
        pbAusführen->setFocus();
}

void frmMessen::cmbMessArt_Change()
{
    if (mMessArtGetippt != 0) {
        // Judged once: the text set here raises this handler again.
        const QString taste = mMessArtTaste;
        mMessArtTaste.clear();
        mMessArtGetippt = 0;
        if (const auto art = fnc_MessArtZurTaste(taste, alt() ? 1 : gSprache)) {
            cmbMessArt->setEditText(*art);
            txtMessArt->setText(*art);
        } else {
            if (!taste.isEmpty())
                fnc_Beep();
            cmbMessArt->setEditText(QString());
        }
    }
    ausführenFreigebenWennVoll();
}

void frmMessen::cmbMessArt_Click()
{
    txtMessArt->setText(cmbMessArt->currentText());
    ausführenFreigebenWennVoll();
    if (alt())
        txtIST_n_ergom->setVisible(txtMessArt->text() != fnc_Messart_Leistung(1));
    else
        txtIST_n_ergom->setVisible(fnc_MessartAusText(txtMessArt->text()) != 1);
}

void frmMessen::ausführenFreigebenWennVoll()
{
    if (!txtSoll_P->text().isEmpty() && !cmbMessArt->currentText().isEmpty() && !txtSoll_n->text().isEmpty()) {
        pbAusführen->setEnabled(true);
        ausführenFarbe(true);
    }
}

// ---- Set-points --------------------------------------------------------------------------

void frmMessen::txtSoll_n_GotFocus() { mSollNVorher = txtSoll_n->text(); }
void frmMessen::txtSoll_P_GotFocus() { mSollPVorher = txtSoll_P->text(); }
void frmMessen::txtSoll_n_LostFocus() { sollwertGeprüft(txtSoll_n, mSollNVorher, true); }
void frmMessen::txtSoll_P_LostFocus() { sollwertGeprüft(txtSoll_P, mSollPVorher, false); }

void frmMessen::sollwertGeprüft(QLineEdit* box, const QString& vorher, bool drehzahl)
{
    const SollwertUrteil u = fnc_PrüfeSollwert(box->text(), drehzahl ? kSollDrehzahlMax : kSollLeistungMax);
    if (u == SollwertUrteil::Ok) {
        ausführenFreigebenWennVoll();
        return;
    }
    // The message after the focus change, never inside the focus event; the
    // text from before the focus came goes back into the box.
    const bool keineZahl = u == SollwertUrteil::KeineZahl;
    ++m_sollwertMeldungOffen;
    QTimer::singleShot(0, this, [this, box, vorher, drehzahl, keineZahl] {
        --m_sollwertMeldungOffen;
        sollwertMeldung(drehzahl, keineZahl);
        box->setText(vorher);
        box->setFocus();
    });
}

bool frmMessen::sollwerteImBereich()
{
    // A refusal on its way (the box was just left for this button) speaks for itself.
    if (m_sollwertMeldungOffen > 0)
        return false;
    const SollwertUrteil n = fnc_PrüfeSollwert(txtSoll_n->text(), kSollDrehzahlMax);
    if (n != SollwertUrteil::Ok) {
        sollwertMeldung(true, n == SollwertUrteil::KeineZahl);
        return false;
    }
    const SollwertUrteil p = fnc_PrüfeSollwert(txtSoll_P->text(), kSollLeistungMax);
    if (p != SollwertUrteil::Ok) {
        sollwertMeldung(false, p == SollwertUrteil::KeineZahl);
        return false;
    }
    return true;
}

void frmMessen::sollwertMeldung(bool drehzahl, bool keineZahl)
{
    using M = MeldungMessen;
    using E = MeldungMessenEP;
    if (drehzahl)
        keineZahl ? meldung(M::DrehzahlKeineZahl, E::DrehzahlKeineZahl) : meldung(M::DrehzahlBereich, E::DrehzahlBereich);
    else
        keineZahl ? meldung(M::LeistungKeineZahl, E::LeistungKeineZahl) : meldung(M::LeistungBereich, E::LeistungBereich);
}

bool frmMessen::txtSoll_n_KeyPress(QKeyEvent* k)
{
    const QString t = k->text();
    if (t == QLatin1String("+")) {
        fnc_SollDrehzahlPlus();
        return true;   // the step has replaced the text; the key adds nothing to it
    }
    if (t == QLatin1String("-")) {
        fnc_SollDrehzahlMinus();
        return true;
    }
    if (!alt() && istEnter(k) && txtSoll_P->isEnabled())
        txtSoll_P->setFocus();
    return false;
}

void frmMessen::txtSoll_P_KeyPress(QKeyEvent* k)
{
    if (alt())
        return;   // the older window has no key handling here
    if (istEnter(k) && cmbMessArt->isEnabled() && cmbMessArt->isVisible())
        cmbMessArt->setFocus();
}

void frmMessen::sollDrehzahlSchritt(double schritt)
{
    const Trimm t = fnc_SollDrehzahlTrimm(txtSoll_n->text(), schritt, mDrehzahlRezept.toDouble(), mKorrekturfaktor);
    mKorrekturfaktor = t.faktor;
    txtSoll_n->setText(fnc_RegionalText(t.drehzahl));
    laKorrF->setText(Format(mKorrekturfaktor, QStringLiteral("0.0000"), fnc_RegionalDezimal()));
}

void frmMessen::fnc_SollDrehzahlPlus()
{
    try {
        sollDrehzahlSchritt(0.1);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3024"), e);
    }
}

// The same trap as the plus step: a set-point text the trim cannot read
// (a value beyond the number range, "1e400") is reported, never left to end
// the program.
void frmMessen::fnc_SollDrehzahlMinus()
{
    try {
        sollDrehzahlSchritt(-0.1);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3024"), e);
    }
}

void frmMessen::pbPlus_Click()
{
    fnc_SollDrehzahlPlus();
    pbÜbernehmen->setEnabled(true);
    pbÜbernehmen->setFocus();
}

void frmMessen::pbMinus_Click()
{
    fnc_SollDrehzahlMinus();
    pbÜbernehmen->setEnabled(true);
    pbÜbernehmen->setFocus();
}

void frmMessen::pbÜbernehmen_Click()
{
    if (!sollwerteImBereich() || !fnc_CheckDrehmoment())
        return;
    gMessZustand = kMessZustandMessen;
    fnc_SetChartGrenzen();
    fnc_ResetChartDaten();
    fnc_LockSollwerte();
    pbÜbernehmen->setEnabled(false);
    farbe(pbÜbernehmen, QColor());
    schrittNotiz();
}
