#pragma once
// The chart window of the dynamic measurement: the rig's speed (upper chart)
// and power (lower chart) over the last 560 points, each between its two
// reference lines. A double-click on a chart opens the scale dialog for it;
// the range chosen there stays for the rest of the run. Closing the window
// (its button or its close box) ends the dynamic measurement.
#include "platform/ui/window.h"

class Diagramm;
class QGroupBox;
class QLabel;
class QPushButton;

class frmGraphLite : public Fenster {
public:
    frmGraphLite();
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void CallPlotChart();
    void CallSetScale(int iChart, int iMin, int iMax);
    void fnc_InitCharts();
    void fnc_SetTickInterval(int chart, int interval);
    void pbBeenden_Click();
    // The activation event of a chart (1 speed, 2 power): the scale dialog.
    void chart_Aktiviert(int chart);

    QGroupBox *fraDrehzahl, *fraLeistung;
    Diagramm *glDrehzahl, *glLeistung;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QPushButton* pbBeenden;

    int mDrehzahlAchseMax = 0, mDrehzahlAchseMin = 0, mLeistungAchseMax = 0, mLeistungAchseMin = 0;
};

// Copies the rolling buffer's first `gemessen` points into both charts and
// redraws them.
void fnc_PlotMessdaten(int gemessen = 560);
