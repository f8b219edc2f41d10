/*
 * Runs the database update window. Form_Load remembers the current folder and proposes
 * kUpdateNeuDatei when that file exists there; pbSearch_Click lets the user pick another .mdb
 * file, and any non-empty text enables the update button. pbUpdateDb_Click refuses to start a
 * second run, disables the controls, shows a modal progress dialog fed by the run's callback, and
 * hands an UpdateLauf to fnc_UpdateAusführen. After a finished run, answering OK to the restart
 * question unloads the window; any other answer clears the pending-update state and removes the
 * new file.
 */
#include "maintenance/frmRefresh.h"
#include "kernel/errorreport.h"
#include "kernel/meldung.h"
#include "kernel/state.h"
#include "maintenance/aktualisierung.h"
#include "maintenance/ui/settexts_maintenance.h"
#include "platform/messages.h"
#include "platform/ui/controls.h"
#include "texts/meldungen_maintenance.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmRefresh::frmRefresh()
{
    setObjectName("frmRefresh");
    setWindowTitle(QStringLiteral("Datenbank-Update"));
    // Every size and position is a value divided by 15 with integer division; for example 7560 /
    // 15 gives 504 and 1740 / 15 gives 116.
    setFixedSize(7560 / 15, 1740 / 15);
    LaDBleer = fnc_Label(this, "LaDBleer", QStringLiteral("Neue Datenbank (Update-CD)"));
    txtDb_neu = fnc_Feld(this, "txtDb_neu");
    pbSearch = fnc_Knopf(this, "pbSearch", QStringLiteral("..."));
    pbUpdateDb = fnc_Knopf(this, "pbUpdateDb", QStringLiteral("Datenbank aktualisieren"));
    for (QWidget* w : {static_cast<QWidget*>(LaDBleer), static_cast<QWidget*>(pbUpdateDb)}) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    // The label as tall as its text needs (the dots of capital umlauts
    // included), standing on the box below it.
    const int höhe = std::max(255 / 15, LaDBleer->sizeHint().height());
    LaDBleer->setGeometry(120 / 15, 480 / 15 - höhe, 3495 / 15, höhe);
    txtDb_neu->setGeometry(120 / 15, 480 / 15, 6612 / 15, 375 / 15);
    pbSearch->setGeometry(6840 / 15, 480 / 15, 492 / 15, 375 / 15);
    pbUpdateDb->setGeometry(120 / 15, 1080 / 15, 7212 / 15, 495 / 15);
    // The button stays off until a file name is present: Form_Load or txtDb_neu_Change turns it
    // on.
    pbUpdateDb->setEnabled(false);
    connect(pbSearch, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(txtDb_neu, &QLineEdit::textChanged, this, [this] { txtDb_neu_Change(); });
    connect(pbUpdateDb, &QPushButton::clicked, this, [this] { pbUpdateDb_Click(); });
}

void frmRefresh::Form_Load()
{
    fnc_SetTexts_frmRefresh();
    // This folder is used again later, as the run's folder and as the folder the update click
    // switches back to.
    m_ordner = QDir::currentPath();
    if (QFileInfo(QDir(m_ordner).absoluteFilePath(kUpdateNeuDatei)).isFile()) {
        txtDb_neu->setText(kUpdateNeuDatei);
        pbUpdateDb->setEnabled(true);
    }
}

// A cancelled dialog returns an empty path and keeps the earlier choice. The field is replaced
// only once some file has been chosen.
void frmRefresh::pbSearch_Click()
{
    try {
        FileDialogRequest r;
        r.directory = m_ordner;
        r.filter = QStringLiteral(".mdb (*.mdb);;Tamrix408_neu.mdb (Tamrix408_neu.mdb)");
        const QString pfad = messages().fileDialog(r);
        if (!pfad.isEmpty())
            m_letzteWahl = pfad;
        if (!m_letzteWahl.isEmpty())
            txtDb_neu->setText(m_letzteWahl);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Mitteilung R_01 - "), QStringLiteral("Mitteilung!"),
                                     QStringLiteral("ERROR R_01 - "), QStringLiteral(" !! Attention !!"), true},
                          e);
    }
}

void frmRefresh::txtDb_neu_Change()
{
    // Clearing the text does not turn the button off; instead, pbUpdateDb_Click returns early when
    // the text is empty.
    if (!txtDb_neu->text().isEmpty())
        pbUpdateDb->setEnabled(true);
}

void frmRefresh::pbUpdateDb_Click()
{
    // One run at a time: a click that arrives while a run is under way (from
    // a message box's own loop) does nothing.
    if (m_imLauf)
        return;
    // Makes the current folder the one Form_Load searched in, whatever has changed it since.
    if (QDir::currentPath() != m_ordner)
        QDir::setCurrent(m_ordner);
    // This check comes before m_imLauf is set, so an early return here leaves every control as it
    // was.
    if (txtDb_neu->text().isEmpty() || !gDatenbank)
        return;

    m_imLauf = true;
    // Ende's destructor runs on every way out of the function after this point, including the
    // failed run and an exception. It clears m_imLauf and turns the three controls back on.
    struct Ende {
        frmRefresh* f;
        ~Ende()
        {
            f->m_imLauf = false;
            f->pbUpdateDb->setEnabled(true);
            f->pbSearch->setEnabled(true);
            f->txtDb_neu->setEnabled(true);
        }
    } ende{this};
    pbUpdateDb->setEnabled(false);
    pbSearch->setEnabled(false);
    txtDb_neu->setEnabled(false);

    // The run is modal: the dialog blocks every other window, and no event
    // is processed while the update's transaction is open (the bar is
    // repainted directly), so nothing else can write into it.
    QDialog fortschritt(this);
    fortschritt.setObjectName(QStringLiteral("updateFortschritt"));
    fortschritt.setWindowTitle(windowTitle());
    fortschritt.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&fortschritt);
    auto* text = new QLabel(LaDBleer->text(), &fortschritt);
    auto* balken = new QProgressBar(&fortschritt);
    layout->addWidget(text);
    layout->addWidget(balken);
    fortschritt.resize(360, 90);
    fortschritt.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);   // shown before the run begins

    UpdateLauf lauf;
    lauf.ordner = m_ordner;
    lauf.quelle = txtDb_neu->text();
    lauf.heute = QDate::currentDate();
    // Each step sets the bar's maximum to the total number of steps and its value to the current
    // step, so step 3 of 12 shows 25 %. The label shows the table being worked on.
    lauf.fortschritt = [&](int schritt, int schritte, const QString& tabelle) {
        balken->setMaximum(schritte);
        balken->setValue(schritt);
        text->setText(tabelle);
        fortschritt.repaint();
        return true;
    };
    const bool fertig = fnc_UpdateAusführen(*gDatenbank, lauf);
    fortschritt.close();
    // After a failed run only the focus is set here; Ende turns the controls back on when the
    // function returns.
    if (!fertig) {
        pbSearch->setEnabled(true);
        pbSearch->setFocus();
        return;
    }
    // For another language no question is shown; that counts as not OK.
    if (fnc_Meldung(MeldungWartung::Neustart) == mb::OK) {
        Unload();
        return;
    }
    // Declining the restart drops the pending update: the flag becomes kFalsch, its stand is
    // cleared, and fnc_NeueDateiEntfernen removes the new file from m_ordner.
    gDatenbankUpdate = kFalsch;
    gDatenbankUpdateStand.clear();
    fnc_NeueDateiEntfernen(m_ordner);
}
