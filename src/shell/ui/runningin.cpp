/*
 * Runs the motor, its direction and the running-in countdown for the main window and, while the
 * program is in its mode and the window is loaded, for the final-inspection window. Motor on sends
 * "E" with the direction and "60" and loads the remaining minutes and seconds into globals. A
 * one-second timer counts those globals down. Motor off sends "00", stops the timer and records
 * the elapsed time. The globals gEPModus and gKalibrierSchritt decide whether the desktop, the
 * calibration window or the final-inspection window is locked, enabled and relabelled. The rig
 * display's hooks are wrapped once so that they also reach the final-inspection buttons.
 */
#include "shell/ui/runningin.h"
#include "calibration/frmKalibrierung.h"
#include "texts/meldungen_shell.h"
#include "devices/einlauf.h"
#include "devices/frmInterface.h"
#include "devices/modcom.h"
#include "inspection/frmEndprüf.h"
#include "devices/schnittstelle.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "shell/frmMeldung1.h"
#include "shell/frmMotorDrehR.h"
#include "kernel/state.h"
#include <QLabel>
#include <QPushButton>

namespace {
void desktopFreigeben(bool an) { fnc_Desktop().fensterFreigeben(an); }

// The final-inspection window while it is loaded and the program is in its mode.
frmEndprüf* endprüf() { return gEPModus != 0 && fnc_EndprüfGeladen() ? &fnc_Endprüf() : nullptr; }

void knopf(DesktopBefehl befehl, bool an) { fnc_Desktop().befehlFreigeben(befehl, an); }
}  // namespace

// Sprache 1 gives German and any other number gives English. A direction other than the two
// constants gives an empty string.
QString fnc_DrehRichtungText(int richtung, int sprache)
{
    if (richtung == kDrehrichtungRechts)
        return sprache == 1 ? QStringLiteral("Rechtslauf") : QStringLiteral("Right");
    if (richtung == kDrehrichtungLinks)
        return sprache == 1 ? QStringLiteral("Linkslauf") : QStringLiteral("Left");
    return QString();
}

// Locking leaves the calibration window alone. Outside inspection mode it disables the whole
// desktop. In inspection mode it disables only the inspection window, and only if that window is
// loaded.
void fnc_DrehRichtungAufruferSperren(bool sperren)
{
    // The calibration and final-inspection windows look after themselves.
    if (sperren) {
        if (gEPModus == 0)
            desktopFreigeben(false);
        else if (frmEndprüf* ep = endprüf())
            ep->setEnabled(false);
        return;
    }
    if (frmEndprüf* ep = endprüf())
        ep->setEnabled(true);
    // The desktop comes back only when neither a calibration step nor the inspection mode is
    // running.
    if (gKalibrierSchritt == kKalibrierSchrittKeiner && gEPModus == 0)
        desktopFreigeben(true);
    // The calibration window that opened the dialog goes on when it is back.
    if (gKalibrierSchritt != kKalibrierSchrittKeiner && istGeladen<frmKalibrierung>())
        form<frmKalibrierung>().setEnabled(true);
}

void fnc_DrehRichtungBestätigt()
{
    fnc_Desktop().setAnzeige(DesktopAnzeige::lbDrehrichtung, fnc_DrehRichtungText(gDrehrichtung, gSprache));
    // During calibration the step always moves to running-in, whatever step it was. The return
    // skips enabling the desktop and Motor EIN.
    if (gKalibrierSchritt != kKalibrierSchrittKeiner) {
        gKalibrierSchritt = kKalibrierSchrittEinlaufen;
        if (istGeladen<frmKalibrierung>() && sprachGesetzt())
            form<frmKalibrierung>().laDrehrichtung->setText(fnc_DrehRichtungText(gDrehrichtung, gSprache));
        return;
    }
    // In inspection mode without the window loaded, neither branch acts, and control falls through
    // to the measurement check below.
    if (gEPModus == 0) {
        desktopFreigeben(true);
        knopf(DesktopBefehl::pbMotein, true);
    } else if (frmEndprüf* ep = endprüf()) {
        ep->lbDrehrichtung->setText(fnc_DrehRichtungText(gDrehrichtung, gSprache));
        ep->setEnabled(true);
        ep->pbMotein->setEnabled(true);
        // The final inspection starts again from its own window.
        return;
    }
    // An active measurement continues with the static measurement step.
    if (gMessenAktiv != 0)
        gNächsterSchritt = kSchrittStatMessen;
}

void fnc_pbDrehR_Click()
{
    form<frmMotorDrehR>().Show();
}

void fnc_EinlaufStarten(int minuten, int sekunden)
{
    gEinlaufRestMin = minuten;
    gEinlaufRestSek = sekunden;
    // The timer reads gEinlaufRestMin and gEinlaufRestSek on each tick, so both are set before it
    // starts.
    fnc_Desktop().einlaufTimerStarten(skaliert(1000));
}

void fnc_EinlaufStoppen()
{
    fnc_Desktop().einlaufTimerStoppen();
}

bool fnc_pbMotein_Click()
{
    try {
        fnc_TestInterface();
        if (gInterfaceVorhanden == 0) {
            fnc_Meldung(MeldungShell::EinlaufPortFehlt);
            form<frmInterface>().Show();
            return false;
        }
        // The running-in time is loaded before any button is disabled. If loading throws, the
        // catch below only re-enables the desktop.
        const EinlaufZeit z = fnc_EinlaufLaden(gEinlzeit2);
        knopf(DesktopBefehl::pbMotein, false);
        knopf(DesktopBefehl::pbDrehR, false);
        desktopFreigeben(false);
        const bool ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("60"));
        if (ok) {
            gMotorEin = kWahr;
            knopf(DesktopBefehl::pbMotaus, true);
            fnc_EinlaufStarten(z.min, z.sek);
            gEinlaufStart = jetzt();
        } else {
            // A refusal because another exchange runs has been told already.
            if (!fnc_LetzterAufrufAbgelehnt()) {
                // A port error has been told as the one message of its failure.
                if (!fnc_LetzterAufrufGemeldet())
                    fnc_Meldung(MeldungShell::MotorEinFehlgeschlagen);
                gMotorEin = kFalsch;
            }
            knopf(DesktopBefehl::pbMotein, true);
            knopf(DesktopBefehl::pbDrehR, true);
            knopf(DesktopBefehl::pbMotaus, gMotorEin != 0);
        }
        desktopFreigeben(true);
        return ok;
    } catch (const AppError& e) {
        desktopFreigeben(true);
        // A failure is reported under number 6003, with German and English texts.
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 6003- "), QStringLiteral("!! Achtung Fehler !!"),
                                    QStringLiteral("ERROR 6003 - "), QStringLiteral(" !! Attention !!")},
                         e);
        return false;
    }
}

bool fnc_pbMotaus_Click()
{
    try {
        knopf(DesktopBefehl::pbMotein, false);
        knopf(DesktopBefehl::pbDrehR, false);
        knopf(DesktopBefehl::pbMotaus, false);
        desktopFreigeben(false);
        // The countdown stops before the command, so no tick runs while the controller is being
        // addressed. It stays stopped even if the command fails.
        fnc_EinlaufStoppen();
        const bool ok = fnc_SendMotorCommand(QStringLiteral("E"), gDrehrichtung, QStringLiteral("00"));
        if (ok) {
            gMotorEin = kFalsch;
            knopf(DesktopBefehl::pbMotein, true);
            knopf(DesktopBefehl::pbDrehR, true);
            knopf(DesktopBefehl::pbMotaus, false);
            // The seconds since gEinlaufStart go to fnc_Laufzeit with gEinlaufMin and gEinlaufSek;
            // a run started 90 s ago passes 90.0.
            fnc_Laufzeit(double(gEinlaufStart.secsTo(jetzt())), gEinlaufMin, gEinlaufSek);
            gMessZustand = kMessZustandBereit;
        } else {
            if (!fnc_LetzterAufrufGemeldet()) {
                fnc_Meldung(MeldungShell::MotorAusFehlgeschlagen);
            }
            // On failure Motor EIN stays off and Motor AUS stays on, so the inspector can only
            // repeat the stop.
            knopf(DesktopBefehl::pbMotein, false);
            knopf(DesktopBefehl::pbMotaus, true);
        }
        desktopFreigeben(true);
        return ok;
    } catch (const AppError& e) {
        desktopFreigeben(true);
        knopf(DesktopBefehl::pbMotaus, true);
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 6004- "), QStringLiteral("!! Achtung Fehler !!"),
                                    QStringLiteral("ERROR 6004 - "), QStringLiteral(" !! Attention !!")},
                         e);
        return false;
    }
}

void fnc_tiEinlauf_Timer()
{
    // Once the program's end has begun the running-in stops where it is.
    if (gAppAktiv == 0 || gEndeBegonnen) {
        fnc_EinlaufStoppen();
        return;
    }
    EinlaufZeit z{gEinlaufRestMin, gEinlaufRestSek};
    // fnc_EinlaufTick advances the copy and reports whether time is up. The copy is then written
    // back to the globals.
    const bool vorbei = fnc_EinlaufTick(z);
    gEinlaufRestMin = z.min;
    gEinlaufRestSek = z.sek;
    if (vorbei) {
        fnc_EinlaufStoppen();
        gEingelaufen = kWahr;
        // Only a running calibration step moves on to the zero point.
        if (gKalibrierSchritt > kKalibrierSchrittKeiner)
            gKalibrierSchritt = kKalibrierSchrittNullpunkt;
        fnc_Beep();
        frmMeldung1& m = form<frmMeldung1>();
        if (sprachGesetzt()) {
            m.laMeldung1->setText(tr2("Die Einlaufzeit", "Running-in time"));
            m.laMeldung2->setText(tr2("ist beendet.", "is over."));
        }
        m.Show();
    }
    // The display is refreshed on every tick, the last one included.
    gEinlaufAnzeige = fnc_EinlaufAnzeige(z);
    // Outside calibration the text goes to the desktop and the inspection window. During
    // calibration it goes only to the calibration window.
    if (gKalibrierSchritt == kKalibrierSchrittKeiner) {
        fnc_Desktop().setAnzeige(DesktopAnzeige::lbEinlauf, gEinlaufAnzeige);
        if (frmEndprüf* ep = endprüf())
            ep->lbEinlauf->setText(gEinlaufAnzeige);
    }
    else if (istGeladen<frmKalibrierung>())
        form<frmKalibrierung>().lbEinlauf->setText(gEinlaufAnzeige);
}

void fnc_RigAnzeigenEndprüfung()
{
    RigAnzeige& a = rigAnzeige();
    // After a port failure the labels showed the motor as unknown: the
    // controller has taken a command, the direction shows again.
    if (!a.motorBekannt)
        a.motorBekannt = [] {
            const QString text = fnc_DrehRichtungText(gDrehrichtung, gSprache);
            fnc_Desktop().setAnzeige(DesktopAnzeige::lbDrehrichtung, text);
            if (frmEndprüf* ep = endprüf())
                ep->lbDrehrichtung->setText(text);
        };
    // Once: the hooks keep their wrappers until they are set anew.
    if (a.endprüfungVerbunden)
        return;
    a.endprüfungVerbunden = true;
    auto einAus = a.motorAusgeschaltet;
    // The wrapped handler runs first, and then the inspection buttons are set.
    a.motorAusgeschaltet = [einAus] {
        if (einAus)
            einAus();
        if (frmEndprüf* ep = endprüf()) {
            ep->pbMotein->setEnabled(true);
            ep->pbMotaus->setEnabled(false);
        }
    };
    auto ein = a.motorEinFreigeben;
    a.motorEinFreigeben = [ein] {
        if (ein)
            ein();
        if (frmEndprüf* ep = endprüf())
            ep->pbMotein->setEnabled(true);
    };
    auto unbekannt = a.motorUnbekannt;
    a.motorUnbekannt = [unbekannt] {
        if (unbekannt)
            unbekannt();
        if (frmEndprüf* ep = endprüf()) {
            ep->lbDrehrichtung->setText(fnc_MotorUnbekanntText());
            ep->pbMotein->setEnabled(false);
            ep->pbMotaus->setEnabled(true);
        }
    };
    auto aufrufer = a.aufruferFreigeben;
    // Unlike the other hooks, this one skips the earlier handler whenever the inspection window is
    // present. It enables only that window.
    a.aufruferFreigeben = [aufrufer] {
        if (frmEndprüf* ep = endprüf()) {
            ep->setEnabled(true);
            return;
        }
        if (aufrufer)
            aufrufer();
    };
}
