#include "measurement/dynmessung.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/waits.h"
#include <algorithm>

namespace {
long gPlots = 0;
constexpr int kPunkte = 560;
constexpr int kSchub = 20;
}  // namespace

void DynParser::zählen() { ++gDynFrameCount; }

void DynParser::verwerfen()
{
    m_zustand = Zustand::Suche;
    zählen();
}

bool DynParser::feed(uint8_t b)
{
    switch (m_zustand) {
    case Zustand::Suche:
        if (b == 0xFF)
            m_zustand = Zustand::ErwarteFE;
        return false;
    case Zustand::ErwarteFE:
        if (b == 0xFE) {
            m_zustand = Zustand::Frame;
            m_zähler = 0;
            m_speed = 0;
            m_power = 0;
            m_imBereich = true;
        } else {
            m_zustand = Zustand::Suche;   // the byte is not looked at again
        }
        return false;
    case Zustand::Frame:
        break;
    }
    switch (m_zähler) {
    case 0:
        m_hoch = b * 256.0;
        m_zähler = 1;
        return false;
    case 1:
        m_speed = (m_hoch + b) / 10.0;
        m_imBereich = m_speed <= kRigDrehzahlMax;
        if (m_speed > 800)
            m_speed = 800;
        m_hoch = 0;
        m_zähler = 2;
        return false;
    case 2:
        m_hoch = b * 256.0;
        m_zähler = 3;
        return false;
    case 3:
        m_imBereich = m_imBereich && (m_hoch + b) / 10.0 <= kRigMomentMax;
        m_power = m_speed * (3.14 * (2 * ((m_hoch + b) / 600.0)));
        if (m_power > 800)
            m_power = 800;
        m_zähler = 4;
        return false;
    case 4:
        if (b == 0xFF)
            m_zähler = 5;
        else
            verwerfen();
        return false;
    default:
        if (b != 0xFE) {
            verwerfen();   // FF without FE: the frame is not whole
            return false;
        }
        // The FF FE just read opens the next frame.
        m_zähler = 0;
        const bool genommen = m_imBereich;
        const double speed = m_speed, power = m_power;
        m_speed = 0;
        m_power = 0;
        m_imBereich = true;
        if (!genommen) {
            zählen();
            return false;
        }
        m_punktSpeed = speed;
        m_punktPower = power;
        return true;
    }
}

void DynPuffer::store(double speed, double power)
{
    gDynMesswerte[size_t(m_p)][0] = speed;
    gDynMesswerte[size_t(m_p)][1] = power;
    if (m_p < kPunkte - 1) {
        ++m_p;
        if (m_p % kSchub == 0 && m_p <= kPunkte - kSchub) {
            ++gPlots;
            if (m_plot)
                m_plot(m_p);
        }
        return;
    }
    // Full: the oldest 20 go, the rest moves to the front; the last 20
    // places keep their values until new points overwrite them.
    std::copy(gDynMesswerte.begin() + kSchub, gDynMesswerte.end(), gDynMesswerte.begin());
    ++gPlots;
    if (m_plot)
        m_plot(kPunkte - kSchub);
    m_p = kPunkte - kSchub;
}

void fnc_DynBytesVerarbeiten(DynParser& parser, DynPuffer& puffer, const uint8_t* bytes, int n)
{
    for (int i = 0; i < n; ++i) {
        if (parser.feed(bytes[i]))
            puffer.store(parser.speed(), parser.power());
    }
}

long fnc_DynPlotZähler() { return gPlots; }

long fnc_ReceiveDynMessung(const DynAnzeige& anzeige)
{
    long punkte = 0;
    try {
        DynParser parser;
        DynPuffer puffer(anzeige.plot);
        MSComm1().discardInput();
        // The chart window ends the measurement with state 0; the measuring
        // window's closing and Beenden end it with state 4.
        auto beendet = [] { return gMessZustand == kMessZustandMessen || gMessZustand == kMessZustandBeenden; };
        auto ende = [&] { return beendet() || gAppAktiv == 0; };
        for (;;) {
            // Sleeps until port 1's data or an event (a click, the chart
            // window's closing) wakes it.
            fnc_RigWarte([&] { return MSComm1().InBufferCount() > 0 || ende(); });
            // One pass of the waiting events per block read, not per byte: a
            // click that ends the measurement is seen before the block is fed.
            DoEvents();
            if (ende())
                return punkte;
            const QByteArray block = MSComm1().Input();
            for (char c : block) {
                if (beendet())
                    return punkte;
                if (gAppAktiv == 0)
                    break;
                if (parser.feed(uint8_t(c))) {
                    puffer.store(parser.speed(), parser.power());
                    ++punkte;
                }
                if (beendet())
                    return punkte;
            }
        }
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("2000"), e);
    }
    return punkte;
}

void fnc_RunDynMessung(const DynAnzeige& anzeige)
{
    {
        // The whole measurement is one exchange with the rig: its stream
        // runs until it stops it, and nothing else comes between.
        RigSperre sperre;
        if (sperre.frei()) {
            try {
                fnc_OpenRigPort();
                MSComm1().Output(QStringLiteral("-"));
                fnc_LangePause();
                MSComm1().Output(QStringLiteral("c"));
                fnc_ReceiveDynMessung(anzeige);
                MSComm1().Output(QStringLiteral("-"));
                fnc_LangePause();
            } catch (const AppError& e) {
                fnc_Fehlermeldung(QStringLiteral("2001"), e);
            }
        }
    }
    // Also when the rig's port has gone: the chart window closes. Its closing
    // sets state 0; a measurement ended by the measuring window's closing or
    // by Beenden keeps state 4, so no new cycle starts.
    const bool beenden = gMessZustand == kMessZustandBeenden;
    if (anzeige.schließen)
        anzeige.schließen();
    if (beenden)
        gMessZustand = kMessZustandBeenden;
}
