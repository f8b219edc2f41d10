/*
 * Implements the static zero and gain correction: frames are counted into a mean, the means become
 * drifts against the working standard, and the "p" and "w" frames are built from them. The three
 * stage procedures run in order: Prepare stops the motor, Run measures offset and then gain
 * through fnc_MeasureOffsetGain, and Finish sends the corrections. They share state only through
 * globals (gStatMessOK, gMessZustand, gOffsetMittel, gGainMittel, the drifts and the standard's
 * values). The gain drift reads gOffsetMittel, so the offset run must come first. Output to a
 * window goes only through the statMessAnzeige hooks.
 */
#include "calibration/statmessen.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/desktop.h"
#include "kernel/errorreport.h"
#include "kernel/language.h"
#include "kernel/state.h"
#include "platform/numbers.h"
#include "platform/waits.h"
#include "texts/meldungen_calibration.h"
#include "texts/meldungen_devices.h"
#include <cmath>

namespace {
// Calls a hook only when one is connected, since calling an empty std::function throws
// std::bad_function_call.
template <class F, class... A>
void rufe(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}

// Rounds to a whole number, halves to even, after snapping away the binary
// noise of a decimal value (1234.56 * 10 is 12345.599999...).
double rundeGerade(double x)
{
    // For 1234.56 * 10 = 12345.599999..., the snap gives 12345.6 and nearbyint gives 12346. In the
    // default rounding mode a true half goes to even: 12344.5 becomes 12344 and 12345.5 becomes
    // 12346.
    const double sauber = std::round(x * 1e6) / 1e6;
    return std::nearbyint(sauber);
}
}  // namespace

// ---- Counting ------------------------------------------------------------------------

bool Probenmittel::zähle(double wert)
{
    // Once the mean is complete, further values are refused, so the sum stays at exactly 25 values
    // and completion is reported only once.
    if (fertig())
        return false;
    ++m_gezählt;
    // Frames 1 to 150 are counted but not summed, so the 151st frame is the first one added.
    if (m_gezählt > kProbenÜbergangen)
        m_summe += wert;
    return fertig();
}

int Probenmittel::benutzt() const
{
    // Stays 0 while frames are being passed over; after frame 160 it is 10.
    return std::max(0, m_gezählt - kProbenÜbergangen);
}

// ---- Drifts ----------------------------------------------------------------------------

double fnc_OffsetDriftNm(double offsetMittel, double normalOffset, double vk1)
{
    // With mean 1010, Z 1000 and S 2 this gives 10 / 50 * 2 = 0.4 N m, which the caller turns into
    // 400 mN m, outside the tolerance.
    return (offsetMittel - normalOffset) / 50.0 * vk1;
}

GainDrift fnc_GainDrift(double gainMittel, double offsetMittel, double normalGain, double vk1)
{
    GainDrift g;
    g.referenz = normalGain / 50.0 * vk1;
    // Taken relative to the zero mean, so gOffsetMittel must hold this run's offset before the
    // gain is judged.
    g.gemessen = (gainMittel - offsetMittel) / 50.0 * vk1;
    return g;
}

bool fnc_DriftInToleranz(double offsetDriftMilliNm, double gainDriftMilliNm)
{
    // The bounds are inclusive: 300 passes and 300.1 fails.
    return std::abs(offsetDriftMilliNm) <= kDriftToleranzMilliNm && std::abs(gainDriftMilliNm) <= kDriftToleranzMilliNm;
}

DriftBalken fnc_DriftBalken(double driftMilliNm, double rotAb)
{
    DriftBalken b;
    // For D = -25.4, floor(-304.8) = -305 gives a width of 305 and a left edge of 3415, ending at
    // the zero mark. For D = 25.4, floor(304.8) = 304, so a positive bar is one unit shorter than
    // its negative twin.
    b.breite = fnc_IntBegrenzt(std::abs(std::floor(kEinheitenJeMilliNm * driftMilliNm)), 0, kBalkenMax);
    b.links = driftMilliNm >= 0 ? kSkalaNull : kSkalaNull - b.breite;
    b.rot = std::abs(driftMilliNm) >= rotAb;
    return b;
}

// ---- Frames ----------------------------------------------------------------------------

QByteArray fnc_NullpunktFrame(double offsetMittel)
{
    // Clamped to the three-byte range before the conversion. A mean of 1234.56 becomes 12346,
    // which is sent as the bytes 0, 48, 58 after "p".
    const double p = std::clamp(rundeGerade(offsetMittel * 10.0), 0.0, 16777215.0);
    const auto v = uint32_t(p);
    QByteArray f("p");
    f.append(char((v >> 16) & 0xFF));
    f.append(char((v >> 8) & 0xFF));
    f.append(char(v & 0xFF));
    return f;
}

std::optional<QByteArray> fnc_SkalaFrame(double vk1)
{
    // NaN and infinity are refused before anything is converted to an integer.
    if (!std::isfinite(vk1))
        return std::nullopt;
    // 1.23456 gives 12346 and goes out. 0.00004 rounds to 0 and 6.55355 rounds to 65536 (half to
    // even), so both are refused.
    const double w = rundeGerade(vk1 * 10000.0);
    if (w < 1 || w > 65535)
        return std::nullopt;
    const auto v = uint32_t(w);
    QByteArray f("w");
    f.append(char((v >> 8) & 0xFF));
    f.append(char(v & 0xFF));
    return f;
}

// ---- The working standard ------------------------------------------------------------------

Normalwerte fnc_NormalwerteLesen(Datenbank& db, int drehrichtung)
{
    Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM Normalkalibrierdaten"));
    rs.MoveLast();   // 3021 when the table is empty
    // All five columns are checked, including the other direction's pair, so a Null in any of them
    // refuses the row.
    for (int pos = 6; pos <= 10; ++pos)
        if (rs.field(pos).isNull())
            throw AppError(fehler::kUngueltigeNutzungNull,
                           QStringLiteral("Invalid use of Null (Normalkalibrierdaten, column %1)").arg(rs.FieldName(pos)));
    Normalwerte n;
    n.offset = rs.field(6).toDouble();
    // Any direction other than right reads the left columns.
    const bool rechts = drehrichtung == kDrehrichtungRechts;
    n.gain = rs.field(rechts ? 7 : 8).toDouble();
    n.vk1 = rs.field(rechts ? 9 : 10).toDouble();
    // The scale is checked at load, so a standard whose factor cannot be sent is refused before
    // any measurement starts.
    if (!fnc_SkalaFrame(n.vk1))
        throw AppError(fehler::kUeberlauf,
                       QStringLiteral("Overflow: the scale factor %1 does not fit the correction frame").arg(n.vk1));
    return n;
}

// ---- Stage procedures --------------------------------------------------------------------

StatMessAnzeige& statMessAnzeige()
{
    // A function-local static, so every caller and the window that connects the hooks share one
    // instance.
    static StatMessAnzeige a;
    return a;
}

void fnc_PrepareStatMessen()
{
    try {
        fnc_Desktop().einlaufTimerStoppen();
        // If fnc_StopMotor raises, gStatMessOK keeps this value and the catch sets the error state
        // instead.
        gStatMessOK = kWahr;
        gStatMessOK = fnc_StopMotor() ? kWahr : kFalsch;
        fnc_Beep();
        // An unconfirmed stop (no echo, no standstill, a refusal) cancels: the
        // shaft might still turn while the zero is measured.
        if (gStatMessOK != kWahr)
            gMessZustand = kMessZustandFehler;
        // The error state may also have been set before this call; in either case no dialog
        // appears.
        if (gMessZustand != kMessZustandFehler)
            rufe(statMessAnzeige().vorbereitungZeigen);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4008"), e);
        // Any raised error cancels the correction through fnc_StatMessDanach.
        gMessZustand = kMessZustandFehler;
    }
}

void fnc_RunStatMessen()
{
    try {
        // The gain is measured only after the offset succeeded, because its drift needs this run's
        // gOffsetMittel.
        gStatMessOK = fnc_MeasureOffsetGain(kTagOffset);
        if (gStatMessOK == kWahr)
            gStatMessOK = fnc_MeasureOffsetGain(kTagGain);
        // A failed run ends in the abort warning of the finish; the drifts of
        // an earlier run are not judged again.
        if (gStatMessOK == kWahr && !fnc_DriftInToleranz(gOffsetDrift, gGainDrift)) {
            rufe(statMessAnzeige().toleranzZeigen);
            // The error state makes fnc_StatMessDanach return Abbrechen.
            gMessZustand = kMessZustandFehler;
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4007"), e);
        // Only gStatMessOK is set here, which makes Finish report the abort.
        gStatMessOK = kFalsch;
    }
}

void fnc_FinishStatMessen()
{
    try {
        // Short-circuits, so frames go out only after both measurements succeeded.
        if (gStatMessOK == kWahr && fnc_SendKorrekturwerte()) {
            fnc_Beep();
            rufe(statMessAnzeige().fertig);
            return;
        }
        // Also reached when the sending itself failed.
        gStatMessOK = kFalsch;
        fnc_Beep();
        fnc_Meldung(MeldungKalibrierung::StatMessAbgebrochen);
        rufe(statMessAnzeige().abgebrochen);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4006"), e);
    }
}

int fnc_MeasureOffsetGain(uint8_t tag)
{
    RigSperre sperre;
    // Without the rig lock the measurement fails without touching the port.
    if (!sperre.frei())
        return kFalsch;
    StatMessAnzeige& a = statMessAnzeige();
    bool streamLäuft = false;
    try {
        fnc_KurzePause();
        Timer1().stop();
        gTimeoutRig = kFalsch;
        fnc_TimerStarten(Timer1(), skaliert(kStatMessTimeoutMs));
        OffsetSampleParser parser(tag);
        Probenmittel mittel;
        fnc_OpenRigPort();
        // Stale bytes are dropped so the parser starts on fresh frames.
        MSComm1().discardInput();
        const bool offset = tag == kTagOffset;
        if (sprachGesetzt())
            rufe(a.info, offset ? tr2("Offset messen", "Measure Offset") : tr2("Gain messen", "Measure Gain"));
        // "f" starts the zero stream and "t" the gain stream. From here on "-" must stop the
        // stream, on error too.
        MSComm1().Output(offset ? QStringLiteral("f") : QStringLiteral("t"));
        streamLäuft = true;
        fnc_KurzePause();

        bool erfolg = false;
        bool zeitAb = false;
        auto abbruch = [&] { return gAppAktiv == 0 || (a.abbruchGewünscht && a.abbruchGewünscht()); };
        for (bool weiter = true; weiter;) {
            // Blocks until bytes arrive, the timeout flag rises or a cancel is wanted.
            fnc_RigWarte([&] { return MSComm1().InBufferCount() > 0 || gTimeoutRig != 0 || abbruch(); });
            if (MSComm1().InBufferCount() > 0) {
                const QByteArray bytes = MSComm1().Input();
                for (char c : bytes) {
                    if (const auto w = parser.feed(uint8_t(c))) {
                        const bool komplett = mittel.zähle(*w);
                        if (mittel.benutzt() > 0 && sprachGesetzt())
                            rufe(a.info, QString::number(mittel.benutzt()) + tr2(" Messwerte", " Measuring Values"));
                        if (komplett) {
                            erfolg = true;
                            // The mean can complete in the same pass in which time runs out; the
                            // result then counts, but the timeout notice is still shown.
                            zeitAb = gTimeoutRig != 0;
                            weiter = false;
                            break;
                        }
                    }
                    // Checked after every byte, so a timeout stops the reading in the middle of a
                    // buffer.
                    if (gTimeoutRig != 0) {
                        zeitAb = true;
                        weiter = false;
                        break;
                    }
                }
                if (!weiter)
                    break;
            }
            if (gTimeoutRig != 0) {
                zeitAb = true;
                break;
            }
            // A cancel leaves erfolg false, so the stream is stopped and kFalsch returned.
            if (abbruch())
                break;
        }
        if (zeitAb) {
            gTimeoutRig = kFalsch;
            Timer1().stop();
            fnc_Meldung(MeldungGeräte::KeinEmpfang15NachByte);
        }
        // Sent on every path that does not raise, before success is judged.
        MSComm1().Output(QStringLiteral("-"));
        streamLäuft = false;
        fnc_KurzePause();
        Timer1().stop();
        if (!erfolg)
            return kFalsch;

        if (offset) {
            gOffsetMittel = mittel.mittel();
            const double d = fnc_OffsetDriftNm(gOffsetMittel, gNormalOffset, gNormalVK1);
            rufe(a.offset, d);
            // The hook receives N m; the global keeps mN m for the tolerance test.
            gOffsetDrift = d * 1000.0;
        } else {
            gGainMittel = mittel.mittel();
            const GainDrift g = fnc_GainDrift(gGainMittel, gOffsetMittel, gNormalGain, gNormalVK1);
            rufe(a.gain, g);
            gGainDrift = g.differenz() * 1000.0;
        }
        return kWahr;
    } catch (const AppError& e) {
        // Stopping the stream is only attempted here; an error while doing so is swallowed so that
        // the original error is the one reported.
        try {
            if (streamLäuft && MSComm1().PortOpen())
                MSComm1().Output(QStringLiteral("-"));
        } catch (const AppError&) {
        }
        Timer1().stop();
        gTimeoutRig = kFalsch;
        fnc_Fehlermeldung(QStringLiteral("4003"), e);
        return kFalsch;
    }
}

bool fnc_SendKorrekturwerte()
{
    RigSperre sperre;
    if (!sperre.frei())
        return false;
    try {
        // Nothing goes out unless both frames can be built.
        const std::optional<QByteArray> w = fnc_SkalaFrame(gNormalVK1);
        if (!w)
            throw AppError(fehler::kUeberlauf,
                           QStringLiteral("Overflow: the scale factor %1 does not fit the correction frame").arg(gNormalVK1));
        fnc_OpenRigPort();
        // Both frames go out in one write, "p" first.
        MSComm1().Output(fnc_NullpunktFrame(gOffsetMittel) + *w);
        return true;
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("4005"), e);
        return false;
    }
}

// ---- Stage machine -----------------------------------------------------------------------

StatMessPlan fnc_StatMessPlan(int stufe, bool beschäftigt)
{
    // During a hand-back the stage is kept and no work is done.
    if (beschäftigt)
        return {stufe, StatMessArbeit::Keine};
    if (stufe == kStatMessStufeStart)
        return {kStatMessStufeVorbereitung, StatMessArbeit::Vorbereiten};
    if (stufe == kStatMessStufeBereit)
        return {kStatMessStufeGemessen, StatMessArbeit::Messen};
    return {stufe, StatMessArbeit::Keine};
}

StatMessDanach fnc_StatMessDanach(int stufe, int messZustand)
{
    // The error state wins whatever the stage.
    if (messZustand == kMessZustandFehler)
        return StatMessDanach::Abbrechen;
    if (stufe == kStatMessStufeGemessen)
        return StatMessDanach::Abschliessen;
    return StatMessDanach::Nichts;
}
