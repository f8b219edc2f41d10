/*
 * Provides the live chart window of the dynamic measurement: speed and power charts in bold
 * frames, and an end button. fnc_PlotMessdaten copies the measured points into the shared chart
 * arrays; when the window is loaded, CallPlotChart hands those arrays to both charts.
 * CallPlotChart then reapplies colours, axes and ticks from the program-wide reference lines, and
 * widens the ticks when a chart stretched its axis while drawing. Clicking a chart opens the scale
 * dialog and waits for its result in globals. Ending or unloading the window sets the state the
 * receive loop watches.
 */
#include "measurement/frmGraphLite.h"
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/frmMessen.h"
#include "measurement/frmSetScale.h"
#include "measurement/sollwerte.h"
#include "texts/fehlertexte.h"
#include "measurement/ui/settexts_measurement.h"
#include "platform/messages.h"
#include "platform/ui/controls.h"
#include "platform/ui/diagramm.h"
#include "platform/waits.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The chart routines' own error form: "Fehler: 2010:" number "-" description.
void chartFehler(const char* de, const char* en, const char* titelEn, const AppError& e)
{
    // The text and number are also left in gFehlerText and gFehlerNr; a language other than 1 or 2
    // shows no box.
    gFehlerText = e.beschreibung();
    gFehlerNr = e.nummer();
    const QString rest = QString::number(e.nummer()) + QLatin1Char('-') + fnc_FehlerText(e, gSprache);
    if (gSprache == 1)
        MsgBox(QString::fromUtf8(de) + rest, mb::Critical, QStringLiteral("Fehler"));
    else if (gSprache == 2)
        MsgBox(QString::fromUtf8(en) + rest, mb::Critical, QString::fromUtf8(titelEn));
}

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& text)
{
    auto* g = new QGroupBox(text, eltern);
    g->setObjectName(name);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}
}  // namespace

frmGraphLite::frmGraphLite()
{
    setObjectName("frmGraphLite");
    setWindowTitle(QStringLiteral("Messdaten"));
    auto* haupt = new QVBoxLayout(this);
    fraDrehzahl = rahmen(this, "fraDrehzahl", QStringLiteral("Drehzahl"));
    auto* o = new QGridLayout(fraDrehzahl);
    glDrehzahl = new Diagramm(fraDrehzahl);
    glDrehzahl->setObjectName("glDrehzahl");
    Label1 = fnc_Label(fraDrehzahl, "Label1", QStringLiteral("1/min"));
    o->addWidget(Label1, 0, 0, Qt::AlignTop);
    o->addWidget(glDrehzahl, 0, 1);
    fraLeistung = rahmen(this, "fraLeistung", QStringLiteral("Leistung"));
    auto* u = new QGridLayout(fraLeistung);
    glLeistung = new Diagramm(fraLeistung);
    glLeistung->setObjectName("glLeistung");
    Label2 = fnc_Label(fraLeistung, "Label2", QStringLiteral("W"));
    u->addWidget(Label2, 0, 0, Qt::AlignTop);
    u->addWidget(glLeistung, 0, 1);
    haupt->addWidget(fraDrehzahl, 1);
    haupt->addWidget(fraLeistung, 1);
    // The legend is part of the layout but never shown.
    Label6 = fnc_Label(this, "Label6", QStringLiteral("Legende:"));
    Label3 = fnc_Label(this, "Label3", QStringLiteral("Max. Toleranz"));
    Label5 = fnc_Label(this, "Label5", QStringLiteral("Ist - Wert"));
    Label4 = fnc_Label(this, "Label4", QStringLiteral("Min. Toleranz"));
    auto* unten = new QHBoxLayout;
    for (QLabel* l : {Label6, Label3, Label5, Label4}) {
        l->hide();
        unten->addWidget(l);
    }
    unten->addStretch(1);
    pbBeenden = fnc_Knopf(this, "pbBeenden", QStringLiteral("&Beenden"));
    unten->addWidget(pbBeenden);
    haupt->addLayout(unten);
    connect(pbBeenden, &QPushButton::clicked, this, [this] { pbBeenden_Click(); });
    // Chart number 1 is speed and 2 is power, the numbering every chart method here uses.
    glDrehzahl->aktiviert = [this] { chart_Aktiviert(1); };
    glLeistung->aktiviert = [this] { chart_Aktiviert(2); };
    resize(645, 500);
}

void frmGraphLite::Form_Load()
{
    fnc_SetTexts_frmGraphLite();
    fnc_InitCharts();
}

void frmGraphLite::fnc_InitCharts()
{
    try {
        mDrehzahlAchseMax = 1;
        mLeistungAchseMax = 1;
        glDrehzahl->setFarbe(0xFFFFFF);
        glLeistung->setFarbe(0xFFFFFF);
        glLeistung->setFarbeIndex(0xFF0000, 0);
        glLeistung->setFarbeIndex(0xFFFFFF, 1);
        glLeistung->setFarbeIndex(0, 2);
        glDrehzahl->setFarbeIndex(0x00FF00, 0);
        glDrehzahl->setFarbeIndex(0xFFFFFF, 1);
        glDrehzahl->setFarbeIndex(0, 2);
        const ChartAchse d = fnc_ChartAchse(gChartMinDrehzahl, gChartMaxDrehzahl);
        const ChartAchse l = fnc_ChartAchse(gChartMinLeistung, gChartMaxLeistung);
        fnc_SetTickInterval(1, d.tick);
        fnc_SetTickInterval(2, l.tick);
        CallSetScale(1, d.unten, d.oben);
        CallSetScale(2, l.unten, l.oben);
    } catch (const AppError& e) {
        chartFehler("Fehler: 2012:", "ERROR: 2012:", "Attention", e);
    }
}

void frmGraphLite::fnc_SetTickInterval(int chart, int interval)
{
    try {
        Diagramm* g = chart == 1 ? glDrehzahl : glLeistung;
        g->setTickInterval(interval);
        g->setHorizontaleTickFrequenz(1000);
    } catch (const AppError& e) {
        chartFehler("Fehler: 2014:", "ERROR: 2014:", "Attention", e);
    }
}

void frmGraphLite::CallSetScale(int iChart, int iMin, int iMax)
{
    try {
        if (iChart == 1) {
            glDrehzahl->setAchseUnten(iMin);
            glDrehzahl->setAchseOben(iMax);
            // The bounds are read back from the chart rather than taken from iMin and iMax, and
            // passed through fnc_RundeGerade before being stored.
            mDrehzahlAchseMax = fnc_RundeGerade(glDrehzahl->achseOben());
            mDrehzahlAchseMin = fnc_RundeGerade(glDrehzahl->achseUnten());
        } else if (iChart == 2) {
            glLeistung->setAchseUnten(iMin);
            glLeistung->setAchseOben(iMax);
            mLeistungAchseMax = fnc_RundeGerade(glLeistung->achseOben());
            mLeistungAchseMin = fnc_RundeGerade(glLeistung->achseUnten());
        } else {
            glDrehzahl->setAchseUnten(0);
            glDrehzahl->setAchseOben(130);
            glLeistung->setAchseUnten(0);
            glLeistung->setAchseOben(600);
            mDrehzahlAchseMax = fnc_RundeGerade(glDrehzahl->achseOben());
            mDrehzahlAchseMin = fnc_RundeGerade(glDrehzahl->achseUnten());
            mLeistungAchseMax = fnc_RundeGerade(glLeistung->achseOben());
            mLeistungAchseMin = fnc_RundeGerade(glLeistung->achseUnten());
        }
    } catch (const AppError& e) {
        chartFehler("Fehler: 2011:", "ERROR: 2011:", "Attention", e);
    }
}

void frmGraphLite::CallPlotChart()
{
    try {
        glDrehzahl->setDaten(gChartDrehzahl);
        glLeistung->setDaten(gChartLeistung);
        // Each plot resets the axes and the stored bounds from the reference lines, so a scale set
        // by hand lasts only until the next plot. The stored bounds are what nachziehen compares
        // against.
        fnc_InitCharts();
        // A chart that widened its own axis while drawing: the ticks follow.
        auto nachziehen = [this](int nr, Diagramm* g, int& max, int& min) {
            g->redraw();
            const int oben = fnc_RundeGerade(g->achseOben());
            const int unten = fnc_RundeGerade(g->achseUnten());
            // Example: stored max 62, and the chart shows 80 after drawing. The span of 18 gives
            // tick 2, max becomes 80 and the chart is redrawn. Only one direction is handled per
            // plot.
            if (oben > max) {
                fnc_SetTickInterval(nr, fnc_CalcTickInterval(oben - max));
                max = oben;
                g->redraw();
            } else if (unten < min) {
                fnc_SetTickInterval(nr, fnc_CalcTickInterval(min - unten));
                min = unten;
                g->redraw();
            }
        };
        nachziehen(1, glDrehzahl, mDrehzahlAchseMax, mDrehzahlAchseMin);
        nachziehen(2, glLeistung, mLeistungAchseMax, mLeistungAchseMin);
    } catch (const AppError& e) {
        chartFehler("Fehler: 2010:", "Fehler: 2010:", "Fehler", e);
    }
}

void frmGraphLite::chart_Aktiviert(int chart)
{
    // The QPointer turns null if the window is destroyed during the wait below, and the method
    // then returns without touching it.
    QPointer<frmGraphLite> ich(this);
    setEnabled(false);
    // The scale dialog answers through globals: the wait ends when gSkalaFertig is kWahr, and only
    // gSkalaErgebnis 1 applies gSkalaBeginn to gSkalaEnde. The preset 2 leaves the scale
    // unchanged.
    gSkalaFertig = 0;
    gSkalaChart = chart;
    gSkalaErgebnis = 2;
    form<frmSetScale>().Show();
    warteBis([] { return gSkalaFertig == kWahr; });
    if (!ich)
        return;
    setEnabled(true);
    if (gSkalaErgebnis == 1) {
        CallSetScale(chart, gSkalaBeginn, gSkalaEnde);
        fnc_SetTickInterval(chart, fnc_SkalaTickInterval(gSkalaBeginn, gSkalaEnde));
        (chart == 1 ? glDrehzahl : glLeistung)->redraw();
    }
}

void frmGraphLite::pbBeenden_Click()
{
    if (frmMessen* f = fnc_GeladenesMessfenster()) {
        frmMessen& m = *f;
        m.txtIST_n_tamrix->clear();
        m.txtIST_D_tamrix->clear();
        m.txtIST_P_tamrix->clear();
        m.pbDynMess->setEnabled(false);
    }
    // kMessZustandMessen is a state the receive loop's end test accepts, so the measurement stops
    // at its next byte or wake-up.
    gMessZustand = kMessZustandMessen;
}

void frmGraphLite::Form_QueryUnload(bool& /*cancel*/)
{
    // The rolling buffer is zeroed before the window closes.
    for (auto& p : gDynMesswerte)
        p = {0.0, 0.0};
}

void frmGraphLite::Form_Unload(bool& /*cancel*/)
{
    // Closing the window ends the measurement as the end button does, and an open scale dialog is
    // unloaded with it.
    gMessZustand = kMessZustandMessen;
    if (istGeladen<frmSetScale>())
        form<frmSetScale>().Unload();
}

void fnc_PlotMessdaten(int gemessen)
{
    try {
        // The arrays are filled even when the chart window is not loaded; only the drawing depends
        // on it.
        fnc_ChartWerteKopieren(gemessen);
        if (istGeladen<frmGraphLite>())
            form<frmGraphLite>().CallPlotChart();
    } catch (const AppError& e) {
        chartFehler("Fehler: 1001:", "Error: 1001:", "Attention", e);
    }
}
