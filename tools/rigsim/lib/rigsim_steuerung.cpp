/*
 * Turns text commands and simulator event texts into changes on a RigSimulator held by reference.
 * befehl splits a line into words, tries each command in turn, and either changes the simulator or
 * stores a local value. Each reply starts with "ok" or "error:". The arm's torque is derived from
 * the stored reference torque and gravity, so changing either one re-sends it while a side is
 * mounted. ereignis runs a three-phase sequence, only while automatic mode is on, that mounts,
 * moves and removes the arm in step with calibration events.
 */
#include "rigsim_steuerung.h"
#include <QRegularExpression>
#include <QStringList>

RigSimSteuerung::RigSimSteuerung(RigSimulator& sim) : m_sim(sim) {}

void RigSimSteuerung::arm(RigSimulator::Hebelarm seite)
{
    // The side is stored first so that setErdschwere and "torque" can re-apply it with a fresh
    // moment. With the defaults (98.1, 9.8108) the arm gives 98.1 N m; with g 9.81 it gives 98.1 ×
    // 9.81 / 9.8108 ≈ 98.092 N m.
    m_seite = seite;
    m_sim.setHebelarm(seite, armMoment());
}

void RigSimSteuerung::setErdschwere(double g)
{
    m_g = g;
    // With no arm mounted nothing is sent to the simulator; the new g only takes effect at the
    // next arm() call.
    if (m_seite != RigSimulator::Hebelarm::None)
        arm(m_seite);
}

void RigSimSteuerung::setAutomatik(bool an)
{
    m_auto = an;
    // Restarts the sequence at waiting for the correction frames, but leaves an already mounted
    // arm where it is.
    m_phase = 0;
}

QString RigSimSteuerung::befehl(const QString& zeile)
{
    // A blank or whitespace-only line yields no words and is answered with a plain "ok".
    const QStringList w = zeile.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (w.isEmpty())
        return QStringLiteral("ok");
    // Only the command word is lower-cased; arguments such as on, off and clear must be typed in
    // lower case, while arm sides are lower-cased before comparing.
    const QString c = w[0].toLower();
    // Returns true only for a numeric second word and exactly two words, so extra words make the
    // command fall through. w.value(1) avoids an out-of-range access when only one word was given.
    auto zahl = [&](double& x) {
        bool ok = false;
        x = w.value(1).toDouble(&ok);
        return ok && w.size() == 2;
    };
    double x = 0;
    // Apart from this bad-side case, any failed check falls through the remaining commands to the
    // "unknown command" error at the end.
    if (c == QLatin1String("arm") && w.size() == 2) {
        const QString s = w[1].toLower();
        if (s == QLatin1String("left"))
            arm(RigSimulator::Hebelarm::Left);
        else if (s == QLatin1String("right"))
            arm(RigSimulator::Hebelarm::Right);
        else if (s == QLatin1String("off"))
            arm(RigSimulator::Hebelarm::None);
        else
            return QStringLiteral("error: arm left|right|off");
        // Reports the torque the arm would give, even after "off".
        return QStringLiteral("ok arm %1, %2 N m").arg(s).arg(armMoment(), 0, 'f', 4);
    }
    if (c == QLatin1String("g") && zahl(x) && x > 0) {
        setErdschwere(x);
        return QStringLiteral("ok g %1, arm torque %2 N m").arg(x).arg(armMoment(), 0, 'f', 4);
    }
    if (c == QLatin1String("torque") && zahl(x)) {
        m_referenz = x;
        if (m_seite != RigSimulator::Hebelarm::None)
            arm(m_seite);
        return QStringLiteral("ok torque %1").arg(x);
    }
    // A fractional mode is truncated by the conversion, so 7.9 sets mode 7.
    if (c == QLatin1String("mode") && zahl(x) && x >= 0 && x <= 255) {
        m_sim.setBetriebsart(quint8(x));
        return QStringLiteral("ok mode %1").arg(int(x));
    }
    if (c == QLatin1String("zero-drift") && zahl(x)) {
        m_sim.setZeroDrift(x);
        return QStringLiteral("ok zero drift %1").arg(x);
    }
    if (c == QLatin1String("gain-drift") && zahl(x)) {
        m_sim.setGainDrift(x);
        return QStringLiteral("ok gain drift %1").arg(x);
    }
    if (c == QLatin1String("auto") && w.size() == 2 && (w[1] == QLatin1String("on") || w[1] == QLatin1String("off"))) {
        setAutomatik(w[1] == QLatin1String("on"));
        return QStringLiteral("ok auto %1").arg(w[1]);
    }
    if (c == QLatin1String("load") && zahl(x) && x >= 0) {
        m_sim.setErgoLoad(x);
        return QStringLiteral("ok load %1 W").arg(x);
    }
    if (c == QLatin1String("power-factor") && zahl(x) && x > 0) {
        m_sim.setErgoPowerFactor(x);
        return QStringLiteral("ok power factor %1").arg(x);
    }
    if (c == QLatin1String("power-error") && w.size() == 2 && w[1] == QLatin1String("clear")) {
        m_sim.clearErgoPowerFactors();
        return QStringLiteral("ok power errors cleared");
    }
    // Three words mean a load in W and its factor; "clear" with two words is handled above.
    if (c == QLatin1String("power-error") && w.size() == 3) {
        bool a = false, b = false;
        const double watt = w[1].toDouble(&a), f = w[2].toDouble(&b);
        if (a && b && watt >= 0 && f > 0) {
            m_sim.setErgoPowerFactorAt(watt, f);
            return QStringLiteral("ok power factor %1 at %2 W").arg(f).arg(watt);
        }
    }
    if (c == QLatin1String("ergo-offset") && zahl(x)) {
        m_sim.setErgoSpeedOffset(x);
        return QStringLiteral("ok ergometer offset %1 1/min").arg(x);
    }
    if (c == QLatin1String("dyn-rate") && zahl(x) && x > 0) {
        m_sim.setDynFrameRate(x);
        return QStringLiteral("ok dynamic stream %1 frames/s").arg(x);
    }
    if (c == QLatin1String("dyn-ripple") && w.size() >= 3) {
        bool ok1 = false, ok2 = false, ok3 = true;
        const double a = w[1].toDouble(&ok1), l = w[2].toDouble(&ok2);
        // The period defaults to 4000 ms when only the amplitude and load are given.
        const int t = w.size() > 3 ? w[3].toInt(&ok3) : 4000;
        if (ok1 && ok2 && ok3 && a >= 0 && l >= 0 && t > 0) {
            m_sim.setDynRipple(a, l, t);
            return QStringLiteral("ok dynamic ripple %1 1/min %2 load %3 ms").arg(a).arg(l).arg(t);
        }
    }
    if (c == QLatin1String("six-rounds") && w.size() == 2 && (w[1] == QLatin1String("on") || w[1] == QLatin1String("off"))) {
        m_sim.setSixRounds(w[1] == QLatin1String("on"));
        return QStringLiteral("ok six rounds %1").arg(w[1]);
    }
    // The tail length is truncated to an int, so 2.7 sends 2 bytes.
    if (c == QLatin1String("stream-tail") && zahl(x) && x >= 0 && x <= 9) {
        m_sim.setStreamTail(int(x));
        return QStringLiteral("ok stream tail %1 bytes").arg(int(x));
    }
    // Damaged frames of the "6" and "c" streams, and silence between frames.
    if ((c == QLatin1String("stream-drop") || c == QLatin1String("stream-corrupt")) && w.size() >= 2
        && w.size() <= 4) {
        bool ok1 = false, ok2 = true, ok3 = true;
        const int byte = w[1].toInt(&ok1);
        // The rate defaults to 1.0 (every frame) and must lie in (0, 1]. A count of -1 means no
        // end.
        const double rate = w.size() > 2 ? w[2].toDouble(&ok2) : 1.0;
        const int anzahl = w.size() > 3 ? w[3].toInt(&ok3) : -1;
        if (ok1 && ok2 && ok3 && byte >= 0 && byte < 9 && rate > 0 && rate <= 1 && anzahl >= -1) {
            // Drop and corrupt share the rate and frame-count fields, so the later command
            // overwrites the earlier one's rate and count. Setting one byte does not clear the
            // other.
            auto& f = m_sim.faults(RigSimulator::Port::Rig);
            (c == QLatin1String("stream-drop") ? f.streamDropByte : f.streamCorruptByte) = byte;
            f.streamFaultRate = rate;
            f.streamFaultFrames = anzahl;
            return QStringLiteral("ok %1 byte %2 of %3 of the frames%4")
                .arg(c == QLatin1String("stream-drop") ? QStringLiteral("drop") : QStringLiteral("corrupt"))
                .arg(byte)
                .arg(rate)
                .arg(anzahl < 0 ? QString() : QStringLiteral(", %1 frames").arg(anzahl));
        }
    }
    if (c == QLatin1String("stream-cut") && w.size() >= 2 && w.size() <= 4) {
        bool ok1 = false, ok2 = true, ok3 = true;
        const int bytes = w[1].toInt(&ok1);
        const double rate = w.size() > 2 ? w[2].toDouble(&ok2) : 1.0;
        const int anzahl = w.size() > 3 ? w[3].toInt(&ok3) : -1;
        // At least one byte must be sent before the cut, and fewer than 9.
        if (ok1 && ok2 && ok3 && bytes >= 1 && bytes < 9 && rate > 0 && rate <= 1 && anzahl >= -1) {
            auto& f = m_sim.faults(RigSimulator::Port::Rig);
            f.streamCutAfter = bytes;
            f.streamFaultRate = rate;
            f.streamFaultFrames = anzahl;
            return QStringLiteral("ok cut after %1 bytes %2 of the frames%3")
                .arg(bytes)
                .arg(rate)
                .arg(anzahl < 0 ? QString() : QStringLiteral(", %1 frames").arg(anzahl));
        }
    }
    // Puts every stream fault field back to its "off" value: -1 for the byte, frame and count
    // fields, 1.0 for the rate, 0 for the times.
    if (c == QLatin1String("stream-faults") && w.size() == 2 && w[1] == QLatin1String("off")) {
        auto& f = m_sim.faults(RigSimulator::Port::Rig);
        f.streamDropByte = -1;
        f.streamCorruptByte = -1;
        f.streamCutAfter = -1;
        f.streamStrayFF = false;
        f.streamFaultRate = 1.0;
        f.streamFaultFrames = -1;
        f.streamPauseAfterFrames = -1;
        f.streamPauseMs = 0;
        f.streamGapAfterFrames = -1;
        f.streamGapMs = 0;
        return QStringLiteral("ok stream faults off");
    }
    // A pause after 0 frames is accepted, as is a 0 ms pause.
    if (c == QLatin1String("stream-pause") && w.size() == 3) {
        bool ok1 = false, ok2 = false;
        const int nach = w[1].toInt(&ok1), ms = w[2].toInt(&ok2);
        if (ok1 && ok2 && nach >= 0 && ms >= 0) {
            auto& f = m_sim.faults(RigSimulator::Port::Rig);
            f.streamPauseAfterFrames = nach;
            f.streamPauseMs = ms;
            return QStringLiteral("ok stream silent after %1 frames for %2 ms").arg(nach).arg(ms);
        }
    }
    if (c == QLatin1String("stream-gap") && w.size() == 3) {
        bool ok1 = false, ok2 = false;
        const int nach = w[1].toInt(&ok1), ms = w[2].toInt(&ok2);
        if (ok1 && ok2 && nach >= 0 && ms >= 0) {
            auto& f = m_sim.faults(RigSimulator::Port::Rig);
            f.streamGapAfterFrames = nach;
            f.streamGapMs = ms;
            return QStringLiteral("ok frame %1 of each stream %2 ms late").arg(nach).arg(ms);
        }
    }
    if (c == QLatin1String("restart") && w.size() == 2) {
        bool ok = false;
        const int ms = w[1].toInt(&ok);
        if (ok && ms >= 0) {
            // Negative times are rejected; 0 is passed on.
            m_sim.restart(ms);
            return QStringLiteral("ok the rig is gone for %1 ms").arg(ms);
        }
    }
    if (c == QLatin1String("display") && w.size() == 1)
        return QStringLiteral("ok display %1 1/min").arg(qRound(m_sim.ergoDisplaySpeed()));
    // Reached by any unknown word and by any known command whose arguments failed their checks.
    return QStringLiteral("error: unknown command '%1'").arg(zeile.trimmed());
}

void RigSimSteuerung::ereignis(const QString& text)
{
    // With auto off, events change nothing, not even the phase.
    if (!m_auto)
        return;
    if (text.startsWith(QLatin1String("scale correction"))) {
        // Later correction events are ignored, so repeated correction frames cannot move a mounted
        // arm back to the left.
        if (m_phase == 0) {
            arm(RigSimulator::Hebelarm::Left);
            m_phase = 1;
        }
        return;
    }
    if (text.startsWith(QLatin1String("stream f stop"))) {
        // Stop events in phase 0 are ignored: the first moves the arm from left to right, the
        // second removes it and returns to phase 0.
        if (m_phase == 1) {
            arm(RigSimulator::Hebelarm::Right);
            m_phase = 2;
        } else if (m_phase == 2) {
            arm(RigSimulator::Hebelarm::None);
            m_phase = 0;
        }
        return;
    }
    // A motor start at a speed: a test, not a calibration, follows.
    static const QRegularExpression start(QStringLiteral("^execute 'E.*': ([0-9.]+) 1/min"));
    const auto m = start.match(text);
    // A start at 1500 1/min in phase 1 or 2 removes the arm. A start at speed 0, or any start in
    // phase 0, leaves everything as it is.
    if (m.hasMatch() && m.captured(1).toDouble() > 0 && m_phase != 0) {
        arm(RigSimulator::Hebelarm::None);
        m_phase = 0;
    }
}
