/*
 * Edits the value-axis range of one chart window diagram, chosen by gSkalaChart: 1 is the speed
 * chart, any other value the power chart. Activation fills the boxes from that diagram's axis
 * ends. OK has fnc_PrüfeSkala judge both texts, then stores the accepted range in that chart's
 * min/max globals and resets the chart data. It hands back rounded ends with gSkalaErgebnis 1;
 * Cancel hands back 2. The unload re-enables the chart window and sets gSkalaFertig.
 */
#include "measurement/frmSetScale.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "measurement/chartdaten.h"
#include "measurement/frmGraphLite.h"
#include "measurement/sollwerte.h"
#include "measurement/ui/settexts_measurement.h"
#include "platform/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/diagramm.h"
#include "platform/ui/ereignisse.h"
#include "texts/meldungen_measurement.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmSetScale::frmSetScale()
{
    setObjectName("frmSetScale");
    setWindowTitle(QStringLiteral("Eingabe Skalierung"));
    auto* g = new QGridLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Skalierung"), this);
    Frame1->setObjectName("Frame1");
    auto* f = new QGridLayout(Frame1);
    Label1 = fnc_Label(Frame1, "Label1", QStringLiteral("Beginn"));
    txtBegin = fnc_Feld(Frame1, "txtBegin", QStringLiteral("0"));
    Label2 = fnc_Label(Frame1, "Label2", QStringLiteral("Ende"));
    txtEnde = fnc_Feld(Frame1, "txtEnde", QStringLiteral("10"));
    txtBegin->setAlignment(Qt::AlignCenter);
    txtEnde->setAlignment(Qt::AlignCenter);
    f->addWidget(Label1, 0, 0);
    f->addWidget(txtBegin, 0, 1);
    f->addWidget(Label2, 1, 0);
    f->addWidget(txtEnde, 1, 1);
    OKButton = fnc_Knopf(this, "OKButton", QStringLiteral("OK"));
    CancelButton = fnc_Knopf(this, "CancelButton", QStringLiteral("Abbrechen"));
    g->addWidget(Frame1, 0, 0, 2, 1);
    g->addWidget(OKButton, 0, 1);
    g->addWidget(CancelButton, 1, 1);
    setCancelButton(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // A box that gets the focus has its whole text selected, so typing replaces it.
    for (QLineEdit* t : {txtBegin, txtEnde})
        Ereignisse::an(t)->gotFocus = [t] {
            // The select-all is deferred with a zero-delay timer, so it runs after the current
            // focus event has been processed.
            if (!t->text().isEmpty())
                QTimer::singleShot(0, t, [t] { t->selectAll(); });
        };
    // The size is fixed from the hint once all widgets are laid out, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}

void frmSetScale::Form_Load() { fnc_SetTexts_frmSetScale(); }

void frmSetScale::Form_Activate()
{
    // Without a loaded chart window the boxes keep their current text, which is initially 0 and
    // 10.
    if (!istGeladen<frmGraphLite>())
        return;
    frmGraphLite& g = form<frmGraphLite>();
    Diagramm* d = gSkalaChart == 1 ? g.glDrehzahl : g.glLeistung;
    txtEnde->setText(fnc_RegionalText(d->achseOben()));
    txtBegin->setText(fnc_RegionalText(d->achseUnten()));
}

void frmSetScale::OKButton_Click()
{
    const SkalaEingabe e = fnc_PrüfeSkala(txtBegin->text(), txtEnde->text(), gSkalaChart);
    // Only one verdict comes back, so only one message is shown per click, and the dialog stays
    // open for correction.
    switch (e.urteil) {
    case SkalaUrteil::BeginnKeineZahl:
        fnc_Meldung(MeldungMessen::SkalaBeginnKeineZahl);
        return;
    case SkalaUrteil::BeginnBereich:
        fnc_Meldung(MeldungMessen::SkalaBeginnBereich);
        return;
    case SkalaUrteil::EndeKeineZahl:
        fnc_Meldung(MeldungMessen::SkalaEndeKeineZahl);
        return;
    case SkalaUrteil::EndeBereich:
        fnc_Meldung(MeldungMessen::SkalaEndeBereich);
        return;
    case SkalaUrteil::Ok:
        break;
    }
    // For example, gSkalaChart 1 with 0 and 3000 sets gChartMinDrehzahl to 0 and gChartMaxDrehzahl
    // to 3000; any other chart value writes the power limits.
    if (gSkalaChart == 1) {
        gChartMinDrehzahl = e.beginn;
        gChartMaxDrehzahl = e.ende;
    } else {
        gChartMinLeistung = e.beginn;
        gChartMaxLeistung = e.ende;
    }
    fnc_ResetChartDaten();
    // The rounding applies only to the values handed back; the chart limits written above keep the
    // checked values unrounded.
    gSkalaBeginn = fnc_RundeGerade(e.beginn);
    gSkalaEnde = fnc_RundeGerade(e.ende);
    gSkalaErgebnis = 1;
    Unload();
}

void frmSetScale::CancelButton_Click()
{
    gSkalaErgebnis = 2;
    Unload();
}

void frmSetScale::Form_Unload(bool& /*cancel*/)
{
    if (istGeladen<frmGraphLite>())
        form<frmGraphLite>().setEnabled(true);
    // This runs on every unload, whether by OK, by Cancel or by closing the window otherwise.
    gSkalaFertig = kWahr;
}
