#include "devices/messwerte.h"
#include "texts/meldungen_devices.h"
#include "devices/ergometer.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/serial.h"
#include "platform/waits.h"
#include "kernel/state.h"
#include <QElapsedTimer>

QString fnc_MesswertText(double wert)
{
    return fnc_RegionalFormat(wert, QStringLiteral("0.00"));
}

void fnc_StartMesswertStream()
{
    RigSperre sperre;
    if (!sperre.frei())
        return;
    try {
        MSComm1().Output(QStringLiteral("6"));
        fnc_KurzePause();
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("3002"), e);
    }
}

namespace {
void keinEmpfang18()
{
    fnc_Meldung(MeldungGeräte::KeinEmpfang18);
}

void rufe(const std::function<void(const QString&)>& f, const QString& t)
{
    if (f)
        f(t);
}

// The receive loop running now (nested loops: the innermost).
MesswertAnzeige* g_laufend = nullptr;
// Counts the new beginnings of a running stream (fnc_MesswerteNeuBeginnen).
int g_strombeginn = 0;

void portAusfall(MesswertAnzeige& a, bool ergometer)
{
    if (a.aktualität)
        ergometer ? a.aktualität->ergometerAusgefallen() : a.aktualität->portAusgefallen();
    if (a.portAusfall)
        a.portAusfall();
}
}  // namespace

bool fnc_IstPortFehler(const AppError& e)
{
    return e.nummer() >= 8000 && e.nummer() < 8100;
}

void fnc_MesswertePortAusfall()
{
    if (g_laufend)
        portAusfall(*g_laufend, false);
}

void fnc_MesswerteErgometerAusfall()
{
    if (g_laufend && gEPModus == kWahr && gSecondInterfaceVorhanden == kWahr)
        portAusfall(*g_laufend, true);
}

MesswertBeobachtung::MesswertBeobachtung(MesswertAnzeige& anzeige) : m_vorher(g_laufend)
{
    g_laufend = &anzeige;
}

MesswertBeobachtung::~MesswertBeobachtung()
{
    g_laufend = m_vorher;
}

void fnc_MesswerteNeuBeginnen()
{
    ++g_strombeginn;
}

int fnc_MesswertRuheMs()
{
    const auto s = parseSerialSettings(MSComm1().Settings());
    const SerialSettings e = s ? *s : SerialSettings{};
    const double bits = 1 + e.dataBits + (e.parity == 'N' ? 0 : 1) + e.stopBits;
    return fnc_RahmenRuheMs(e.baud, bits);
}

int fnc_ReceiveMesswerte(MesswertAnzeige& anzeige)
{
    RigSperre sperre;
    if (!sperre.frei())
        return 0;
    int frames = 0;
    MesswertAnzeige* äußerer = g_laufend;
    g_laufend = &anzeige;
    if (anzeige.aktualität)
        anzeige.aktualität->neuerStrom();
    try {
        // The watch runs from the stream's start: a rig that sends nothing
        // after "6" is reported as well as one that stops between frames.
        if (anzeige.wache)
            anzeige.wache(true);
        MSComm1().discardInput();
        // A flag left from an earlier wait must not end this one at once.
        gTimeoutRig = kFalsch;
        int zähler = 0;
        // Every byte of a read counts as read when the read returned.
        QElapsedTimer uhr;
        uhr.start();
        MesswertParser parser(zeitFaktor());
        int zuSpät = 0;
        int beginn = g_strombeginn;
        // The parser hears of every quiet that changes something: a frame
        // begun is taken in it when whole (or by the next start, should that
        // come first), and else the values are old until a frame is taken;
        // an FF before it starts nothing, and one after it is a start.
        const int ruheMs = fnc_MesswertRuheMs();
        Wecker ruhe;
        auto ende = [&anzeige] {
            return gMessZustand > kMessZustandMessen || gTimeoutRig != 0 || gAppAktiv == 0
                   || (anzeige.abbrechen && anzeige.abbrechen());
        };
        // What a byte or the quiet made of the frame.
        auto ergebnis = [&](MesswertParser::Ergebnis e) {
            switch (e) {
            case MesswertParser::Frame:
                if (anzeige.aktualität)
                    anzeige.aktualität->frameGenommen(parser.drehzahl());
                rufe(anzeige.drehzahl, fnc_MesswertText(parser.drehzahl()));
                rufe(anzeige.moment, fnc_MesswertText(parser.moment()));
                rufe(anzeige.leistung, fnc_MesswertText(parser.leistung()));
                ++frames;
                // The watch measures the time since the last frame taken.
                if (anzeige.wache)
                    anzeige.wache(true);
                if (anzeige.frameFertig)
                    anzeige.frameFertig();
                // Final inspection: one reading per frame taken.
                if (gEPModus == kWahr && gSecondInterfaceVorhanden == kWahr) {
                    fnc_Beep();
                    if (anzeige.ergometerLesen) {
                        anzeige.ergometerLesen();
                    } else if (fnc_ReadErgometerDrehzahl()) {
                        if (anzeige.aktualität)
                            anzeige.aktualität->ergometerGelesen();
                    } else if (fnc_ErgometerPortGestört()) {
                        portAusfall(anzeige, true);
                    }
                    // A reading of values that are not current is none.
                    if (anzeige.aktualität && !anzeige.aktualität->aktuell())
                        return;
                    ++zähler;
                    if (anzeige.messSchritte)
                        anzeige.messSchritte(zähler, gMessSchritte);
                    if (zähler == gMessSchritte) {
                        gMessZustand = kMessZustandSpeichern;
                        if (anzeige.schrittSpeichern)
                            anzeige.schrittSpeichern();
                    }
                }
                return;
            case MesswertParser::Verworfen: {
                // A frame confirmed too late was whole: it is old, not
                // damaged (the values were overdue before it came).
                const bool spät = parser.zuSpät() > zuSpät;
                zuSpät = parser.zuSpät();
                if (anzeige.aktualität)
                    anzeige.aktualität->frameVerworfen();
                if (!spät && anzeige.verworfen)
                    anzeige.verworfen(parser.verworfen());
                return;
            }
            case MesswertParser::Unvollständig:
                // The line went quiet inside a frame: its remaining bytes
                // may still come, but the values before it are old now.
                if (anzeige.aktualität)
                    anzeige.aktualität->frameUnvollständig();
                if (anzeige.unvollständig)
                    anzeige.unvollständig();
                return;
            case MesswertParser::Nichts:
                return;
            }
        };
        // The wait only watches; the frames are handled after it returns (the
        // final inspection's ergometer query and store, the messages). It
        // sleeps until bytes come, the quiet time after a frame's values
        // passes, the loop is to end or a new cycle begins.
        for (;;) {
            fnc_RigWarte([&] {
                return MSComm1().InBufferCount() > 0 || ende() || ruhe.abgelaufen() || g_strombeginn != beginn;
            });
            if (g_strombeginn != beginn && !ende()) {
                // A new cycle (a store, Ausführen): its frames only from
                // bytes read from now on; what waits in the port and a frame
                // begun are dropped, and the values are old until a frame
                // of the new cycle is taken.
                beginn = g_strombeginn;
                MSComm1().discardInput();
                parser.neuBeginnen();
                ruhe.aus();
                if (anzeige.aktualität)
                    anzeige.aktualität->neuerStrom();
                if (anzeige.wache)
                    anzeige.wache(true);
                continue;
            }
            if (MSComm1().InBufferCount() > 0) {
                ruhe.aus();
                const QByteArray bytes = MSComm1().Input();
                const qint64 gelesen = uhr.elapsed();
                for (char c : bytes) {
                    ergebnis(parser.feed(uint8_t(c), gelesen));
                    if (ende())
                        break;
                }
                if (parser.wartetAufRuhe() && !ende())
                    ruhe.stelleAuf(QDeadlineTimer(ruheMs, Qt::PreciseTimer));
                if (gTimeoutRig != 0 && gMessZustand <= kMessZustandMessen && gAppAktiv != 0) {
                    gTimeoutRig = kFalsch;
                    keinEmpfang18();
                }
            } else if (ruhe.abgelaufen()) {
                // The line stayed quiet: a frame whole after its values is
                // taken; one begun and not whole makes the values old.
                ruhe.aus();
                if (!ende())
                    ergebnis(parser.still());
            }
            if (gTimeoutRig != 0) {
                gTimeoutRig = kFalsch;
                keinEmpfang18();
                break;
            }
            if (ende())
                break;
        }
    } catch (const AppError& e) {
        // A failing port: the values shown are old from now on.
        if (fnc_IstPortFehler(e))
            portAusfall(anzeige, false);
        fnc_Fehlermeldung(QStringLiteral("3001"), e);
    }
    g_laufend = äußerer;
    if (anzeige.wache)
        anzeige.wache(false);
    return frames;
}

// ---------------------------------------------------------------------------

double fnc_CalcMittelwert(std::vector<double>& werte)
{
    const HebelarmEingaben ein{gOffsetMittel, gNormalVK1, gErdschwereFaktor};
    return fnc_HebelarmMittelwert(werte, ein, gMomentRechts, gMomentLinks);
}

double fnc_CalcStreubreite(const std::vector<double>& werte, double mittel, bool* ok)
{
    if (ok)
        *ok = true;
    try {
        return fnc_HebelarmStreubreite(werte, mittel);
    } catch (const AppError& e) {
        if (ok)
            *ok = false;
        fnc_Fehlermeldung(FehlerForm{QStringLiteral("Fehler 13004-"), QStringLiteral("!! Achtung Fehler !!"),
                                    QStringLiteral("Error 13004-"), QStringLiteral("!! Error !!")},
                         e);
        return 0;
    }
}

namespace {
void keinEmpfang15(bool nachByte)
{
    gTimeoutRig = kFalsch;
    Timer1().stop();
    fnc_Meldung(nachByte ? MeldungGeräte::KeinEmpfang15NachByte : MeldungGeräte::KeinEmpfang15);
}
}  // namespace

HebelarmErgebnis fnc_MeasureHebelarm(HebelarmAnzeige& anzeige)
{
    HebelarmErgebnis erg;
    RigSperre sperre;
    if (!sperre.frei())
        return erg;
    bool streamLäuft = false;
    try {
        if (gAnzahlStreu <= 0)
            throw AppError(fehler::kIndexAusserhalb, QStringLiteral("Subscript out of range"));
        const int n = gAnzahlStreu;
        std::vector<double> proben;
        proben.reserve(std::size_t(n));
        fnc_KurzePause();
        gTimeoutRig = kFalsch;
        fnc_TimerStarten(Timer1(), skaliert(kHebelarmTimeoutMs));
        OffsetSampleParser parser;
        bool vollständig = false;
        MSComm1().discardInput();
        if (sprachGesetzt())
            rufe(anzeige.statMessenInfo, tr2("Offset messen", "Measure Offset"));
        MSComm1().Output(QStringLiteral("f"));
        streamLäuft = true;
        fnc_KurzePause();
        // The wait only watches; the samples and the warnings are handled
        // after it returns.
        for (bool weiter = true; weiter;) {
            fnc_RigWarte([&] { return MSComm1().InBufferCount() > 0 || gTimeoutRig != 0 || gAppAktiv == 0; });
            if (MSComm1().InBufferCount() > 0) {
                const QByteArray bytes = MSComm1().Input();
                for (char c : bytes) {
                    if (const auto w = parser.feed(uint8_t(c))) {
                        proben.push_back(*w);
                        if (sprachGesetzt())
                            rufe(anzeige.info, QString::number(proben.size()) +
                                                   tr2(" Messwerte ", " Measuring Values "));
                        if (int(proben.size()) == n) {
                            vollständig = true;
                            if (gTimeoutRig != 0)
                                keinEmpfang15(true);
                            weiter = false;
                            break;
                        }
                    }
                    if (gTimeoutRig != 0) {
                        keinEmpfang15(true);
                        weiter = false;
                        break;
                    }
                    if (gAppAktiv == 0)
                        break;
                }
                if (!weiter)
                    break;
            }
            if (gTimeoutRig != 0) {
                keinEmpfang15(false);
                break;
            }
            if (gAppAktiv == 0)
                break;
        }
        MSComm1().Output(QStringLiteral("-"));
        streamLäuft = false;
        fnc_KurzePause();
        Timer1().stop();
        erg.proben = int(proben.size());
        if (!vollständig)
            return erg;

        const double rechtsVorher = gMomentRechts, linksVorher = gMomentLinks;
        erg.mittel = fnc_CalcMittelwert(proben);
        bool streuOk = true;
        erg.streu = fnc_CalcStreubreite(proben, erg.mittel, &streuOk);
        if (!streuOk) {
            // Reported; a set without a spread is no result to keep.
            gMomentRechts = rechtsVorher;
            gMomentLinks = linksVorher;
            erg.code = kHebelarmAbbruch;
            return erg;
        }
        erg.urteil = fnc_HebelarmUrteil(erg.mittel, erg.streu, gReferenzRechts, gReferenzLinks, gGrenzwStreubreite);
        const HebelarmUrteil& u = erg.urteil;
        if (u.seite == HebelarmUrteil::Ungültig) {
            fnc_Beep();
            fnc_Meldung(MeldungGeräte::HebelarmUngültig);
            // Not a result to keep: the calibration repeats the measurement.
            erg.code = kHebelarmGrenzwert;
            return erg;
        }
        if (anzeige.seiteFüllen)
            anzeige.seiteFüllen(erg);
        if (u.wertGrenze || u.streuGrenze) {
            fnc_Meldung(!u.wertGrenze   ? MeldungGeräte::HebelarmStreuGrenze
                        : !u.streuGrenze ? MeldungGeräte::HebelarmWertGrenze
                                         : MeldungGeräte::HebelarmStreuUndWertGrenze);
            erg.code = kHebelarmGrenzwert;
        } else {
            erg.code = kHebelarmFertig;
        }
        return erg;
    } catch (const AppError& e) {
        // Stop the stream and the timer as the other exits do.
        try {
            if (streamLäuft && MSComm1().PortOpen())
                MSComm1().Output(QStringLiteral("-"));
        } catch (const AppError&) {
        }
        Timer1().stop();
        fnc_Fehlermeldung(QStringLiteral("4002"), e);
        erg.code = kHebelarmAbbruch;
        return erg;
    }
}
