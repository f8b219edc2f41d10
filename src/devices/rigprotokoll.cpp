#include "devices/rigprotokoll.h"
#include "platform/errors.h"
#include "platform/numbers.h"

#include <cmath>
#include <utility>

QString fnc_BytesToHex(const QByteArray& bytes)
{
    static const char* ziffern = "0123456789ABCDEF";
    QString s;
    s.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = uint8_t(c);
        s.append(QLatin1Char(ziffern[b >> 4]));
        s.append(QLatin1Char(ziffern[b & 0x0F]));
    }
    return s;
}

QString fnc_EchoMuster(const QString& befehl)
{
    return fnc_BytesToHex(befehl.toLatin1());
}

bool fnc_ResetAntwort(const QByteArray& empfangen)
{
    if (!empfangen.startsWith("Ok1"))
        return false;
    for (qsizetype i = 3; i < empfangen.size(); ++i)
        if (empfangen[i] != '\r' && empfangen[i] != '\n')
            return false;
    return true;
}

namespace {
// floor(speed * 35), or nullopt for a value beyond any integer.
std::optional<long long> motorZahl(const QString& sollwert)
{
    const double v = Val(fnc_CommaToDot(sollwert));
    const double n = std::floor(v * 35.0);
    if (!std::isfinite(n) || std::fabs(n) > 1e15)
        return std::nullopt;
    return static_cast<long long>(n);
}
}  // namespace

QString fnc_FormatSollDrehzahl(const QString& sollwert)
{
    const auto n = motorZahl(sollwert);
    if (!n)
        throw AppError(fehler::kUeberlauf, QStringLiteral("Overflow"));
    QString z = QString::number(*n);
    while (z.size() < 4)
        z.prepend(QLatin1Char('0'));
    return z;
}

std::optional<QString> fnc_MotorZiffern(const QString& sollwert, QString* grund)
{
    const auto n = motorZahl(sollwert);
    if (!n || *n < 0) {
        if (grund)
            *grund = QStringLiteral("negative");
        return std::nullopt;
    }
    const QString z = fnc_FormatSollDrehzahl(sollwert);
    if (z.size() > kMotorZiffernMax) {
        if (grund)
            *grund = QStringLiteral("too many digits");
        return std::nullopt;
    }
    return z;
}

QString fnc_MotorBefehl(const QString& buchstabe, int richtung, const QString& ziffern)
{
    return buchstabe + (richtung == 1 ? QStringLiteral("-") : QStringLiteral(" ")) + ziffern;
}

// ---------------------------------------------------------------------------

std::optional<int> DrehzahlStromParser::feed(uint8_t b)
{
    switch (m_zustand) {
    case Suchen:
        if (b == 0xFF)
            m_zustand = StartGesehen;
        return std::nullopt;
    case StartGesehen:
        if (b == 0xFB) {
            m_zustand = ImFrame;
            m_pos = 0;
            m_wert = 0;
        } else {
            m_zustand = Suchen;
        }
        return std::nullopt;
    case ImFrame:
        switch (m_pos) {
        case 0:
            m_hi = b;
            m_pos = 1;
            return std::nullopt;
        case 1:
            m_wert = m_hi * 256 + b;
            m_pos = 2;
            return std::nullopt;
        case 2:
            if (b == 0xFF)
                m_pos = 3;
            return std::nullopt;
        default:
            if (b == 0xFB) {
                const int v = m_wert;
                if (v < kStillstandGrenze)
                    m_stillstand = true;
                m_pos = 0;
                m_wert = 0;
                return v;
            }
            m_zustand = Suchen;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool fnc_MesswertImBereich(double drehzahl, double moment, double leistung)
{
    return drehzahl >= 0 && drehzahl <= kRigDrehzahlMax && moment >= 0 && moment <= kRigMomentMax && leistung >= 0
           && leistung <= kRigLeistungMax;
}

double fnc_FramePeriodeMs(double drehzahl)
{
    if (!(drehzahl > 0))
        return 0;
    return 360000.0 / drehzahl;
}

int fnc_FrameÜberfälligMs(double drehzahl)
{
    const double periode = fnc_FramePeriodeMs(drehzahl);
    if (periode <= 0)
        return kMesswertWacheMs;
    const double ms = kFramePeriodenFaktor * periode + kFrameZuschlagMs;
    return ms >= kMesswertWacheMs ? kMesswertWacheMs : int(std::ceil(ms));
}

int fnc_RahmenRuheMs(int baud, double bitsJeByte)
{
    const double byteMs = baud > 0 ? bitsJeByte * 1000.0 / baud : 0;
    return int(std::ceil(2.0 * (kAdapterLatenzMs + kUsbRahmenMs) + 4.0 * byteMs));
}

void MesswertParser::frameBeginnt()
{
    m_zustand = ImFrame;
    m_index = 0;
    m_pauseImFrame = false;
    m_nachPause.clear();
}

void MesswertParser::neuBeginnen()
{
    m_zustand = Suchen;
    m_pauseImFrame = false;
    m_nachRuhe = false;
    m_nachPause.clear();
}

MesswertParser::Ergebnis MesswertParser::verwerfen()
{
    // A frame begun among bytes read again belongs to the frame dropped
    // already: it is not counted a second time.
    if (!m_nochmal)
        ++m_verworfen;
    m_zustand = Suchen;
    return Verworfen;
}

MesswertParser::Ergebnis MesswertParser::verloren()
{
    verwerfen();
    if (!m_pauseImFrame)
        return Verworfen;
    // The frame began before a pause and is not whole: it was cut short, and
    // the rig's next frame began after the pause. The bytes after the pause
    // are read again from there, each quiet among them in its place. They
    // are at most nine (the cut frame's seven values and two start bytes),
    // and the first of them is no FF: they may begin a frame, never complete
    // one's values.
    const std::vector<NachPause> nochmal = std::exchange(m_nachPause, {});
    m_pauseImFrame = false;
    const bool schonNochmal = std::exchange(m_nochmal, true);
    for (const NachPause& n : nochmal) {
        if (n.nachRuhe)
            ruhe();
        lesen(n.byte, n.zeitMs, n.nachRuhe);
    }
    m_nochmal = schonNochmal;
    return Verworfen;
}

MesswertParser::Ergebnis MesswertParser::nehmen(qint64 alterMs)
{
    const double n = (m_roh[0] * 256.0 + m_roh[1]) / 100.0;
    const double m = (m_roh[2] * 256.0 + m_roh[3]) / 100.0;
    const double p = (m_roh[4] * 65536.0 + m_roh[5] * 256.0 + m_roh[6]) / 100.0;
    if (!fnc_MesswertImBereich(n, m, p)) {
        ++m_verworfen;
        return Verworfen;
    }
    if (double(alterMs) > fnc_FrameÜberfälligMs(n) * m_zeitFaktor) {
        ++m_verworfen;
        ++m_zuSpät;
        return Verworfen;
    }
    m_drehzahl = n;
    m_moment = m;
    m_leistung = p;
    return Frame;
}

MesswertParser::Ergebnis MesswertParser::still()
{
    m_nachRuhe = true;
    return ruhe();
}

MesswertParser::Ergebnis MesswertParser::ruhe()
{
    switch (m_zustand) {
    case Suchen:
    case Danach1:
        return Nichts;
    case EinFF:
        // An FF followed by the quiet starts nothing.
        m_zustand = Suchen;
        return Nichts;
    case Danach2:
        m_zustand = Danach1;
        return Nichts;
    case ImFrame:
        // A pause inside a frame begun: it may still come whole, or show a loss.
        if (!m_pauseImFrame) {
            m_pauseImFrame = true;
            m_nachPause.clear();
        }
        return Unvollständig;
    case Ende2:
        // A lone FF followed the values into the quiet. It starts nothing;
        // but values that came across a pause are whole only by the quiet
        // right after them or by FF FF, and a start cannot span the quiet.
        if (m_pauseImFrame) {
            const Ergebnis e = verloren();
            ruhe();   // the quiet, for the bytes read again
            return e;
        }
        break;
    case Ende1:
        break;
    }
    // Whole: its values were the last bytes, and the line stayed quiet.
    m_zustand = Danach1;
    m_pauseImFrame = false;
    m_nachPause.clear();
    return nehmen(0);
}

MesswertParser::Ergebnis MesswertParser::feed(uint8_t b, qint64 zeitMs)
{
    return lesen(b, zeitMs, std::exchange(m_nachRuhe, false));
}

MesswertParser::Ergebnis MesswertParser::lesen(uint8_t b, qint64 zeitMs, bool nachRuhe)
{
    if (m_pauseImFrame)
        m_nachPause.push_back({b, zeitMs, nachRuhe});
    return schritt(b, zeitMs, nachRuhe);
}

MesswertParser::Ergebnis MesswertParser::schritt(uint8_t b, qint64 zeitMs, bool nachRuhe)
{
    switch (m_zustand) {
    case Suchen:
        if (b == 0xFF)
            m_zustand = EinFF;
        return Nichts;
    case EinFF:
        if (b == 0xFF)
            frameBeginnt();
        else
            m_zustand = Suchen;
        return Nichts;
    case ImFrame:
        // An FF after the quiet is a frame's start, never a value of the
        // frame left open across the quiet: that frame is not whole.
        if (nachRuhe && b == 0xFF)
            return verloren();
        // Value bytes are taken by position: FF among them is data.
        m_roh[m_index++] = b;
        if (m_index == 7) {
            m_zustand = Ende1;
            m_werteZeit = zeitMs;
        }
        return Nichts;
    case Danach1:
    case Danach2:
        // The frame before was taken; the next one must begin with FF FF.
        if (b != 0xFF)
            return verwerfen();
        if (m_zustand == Danach1)
            m_zustand = Danach2;
        else
            frameBeginnt();
        return Nichts;
    case Ende1:
        // The next frame's first start byte.
        if (b != 0xFF)
            return verloren();
        m_zustand = Ende2;
        return Nichts;
    case Ende2:
        break;
    }
    // The next frame's second start byte.
    if (b != 0xFF)
        return verloren();
    // Whole: the next frame's FF FF followed at once, and opens it.
    frameBeginnt();
    return nehmen(zeitMs - m_werteZeit);
}

std::optional<double> OffsetSampleParser::feed(uint8_t b)
{
    switch (m_zustand) {
    case Start:
        if (b == kFrameStart)
            m_zustand = Tag;
        return std::nullopt;
    case Tag:
        if (b == m_tag) {
            m_zustand = Nutzdaten;
            m_zähler = 0;
            m_wert = 0;
        } else {
            m_zustand = Start;
        }
        return std::nullopt;
    case Nutzdaten:
        break;
    }
    switch (m_zähler) {
    case 0:
        m_hoch = b * 65536.0;
        m_zähler = 1;
        return std::nullopt;
    case 1:
        m_mitte = b * 256.0;
        m_zähler = 2;
        return std::nullopt;
    case 2:
        m_wert = (m_hoch + m_mitte + b) / 10.0;
        m_zähler = 3;
        return std::nullopt;
    case 3:
        if (b == kFrameStart)
            m_zähler = 4;
        else
            m_zustand = Start;
        return std::nullopt;
    default:
        if (b == m_tag) {
            const double w = m_wert;
            m_zähler = 0;
            m_wert = 0;
            return w;
        }
        m_zustand = Start;
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------

double fnc_HebelarmMittelwert(std::vector<double>& werte, const HebelarmEingaben& e, double& rechts,
                              double& links)
{
    if (werte.empty())
        throw AppError(fehler::kUeberlauf, QStringLiteral("No samples"));
    double x = 0, summe = 0;
    for (double& w : werte) {
        if (w <= 9000) {
            x = e.erdschwereFaktor * (w - e.offsetMittel) / 50.0 * e.normalVK1;
            links = x;
        } else if (w >= 11000) {
            x = e.erdschwereFaktor * (w - e.offsetMittel) / 50.0 * e.normalVK1;
            rechts = x;
        }
        w = x;
        summe += x;
    }
    return summe / double(werte.size());
}

double fnc_HebelarmStreubreite(const std::vector<double>& werte, double mittel)
{
    const double n = double(werte.size());
    if (werte.size() < 2)
        throw AppError(fehler::kDivisionDurchNull, QStringLiteral("Division by zero"));
    double q = 0;
    for (double w : werte)
        q += (w - mittel) * (w - mittel);
    return std::sqrt(q / (n * (n - 1.0)));
}

HebelarmUrteil fnc_HebelarmUrteil(double mittel, double streu, double referenzRechts, double referenzLinks,
                                  double grenzwStreubreite)
{
    HebelarmUrteil u;
    if (mittel <= -20)
        u.seite = HebelarmUrteil::Links;
    else if (mittel >= 20)
        u.seite = HebelarmUrteil::Rechts;
    else
        return u;
    const bool links = u.seite == HebelarmUrteil::Links;
    u.differenz = mittel - (links ? referenzLinks : referenzRechts);
    u.streuGrenze = links ? std::fabs(streu) >= grenzwStreubreite : std::fabs(streu) > grenzwStreubreite;
    // Whole window units; a tiny guard keeps 0.0123 * 12000 = 147.6 from
    // turning into 147.59999.. and 0.1 * 1000 from falling below 100.
    const double skala = u.differenz * 12.0 * 1000.0;
    u.balkenBreite = fnc_IntBegrenzt(std::fabs(std::floor(skala + 1e-9)), 0, kHebelarmBalkenMax);
    u.balkenLinks = u.differenz >= 0 ? 3720 : 3720 - u.balkenBreite;
    u.rot = std::fabs(u.differenz * 1000.0) + 1e-9 >= 100.0;
    u.wertGrenze = u.rot;
    return u;
}

// ---------------------------------------------------------------------------

QString fnc_TransformationText(const QString& text)
{
    QString ergebnis;
    QString kopie;
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('[')) {
            start = i + 1;
            kopie = ergebnis;
        } else if (c == QLatin1Char(']')) {
            if (start < 0)
                throw AppError(fehler::kUngueltigerAufruf, QStringLiteral("Invalid procedure call or argument"));
            const QString zahl = text.mid(start, i - start).trimmed();
            bool ok = false;
            const double v = zahl.toDouble(&ok);
            if (zahl.isEmpty() || !ok)
                throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
            const double n = std::nearbyint(v);
            if (n < 0 || n > 255)
                throw AppError(fehler::kUngueltigerAufruf, QStringLiteral("Invalid procedure call or argument"));
            ergebnis = kopie + QChar(char16_t(n));
            start = -1;
        } else {
            ergebnis.append(c);
        }
    }
    return ergebnis;
}

ErgoAntwortParser::Stand ErgoAntwortParser::feed(uint8_t b)
{
    if (m_stand != Offen)
        return m_stand;
    if (m_pos == 0) {
        m_pos = 1;
        if (b != 'n') {
            m_stand = Falsch;
            return m_stand;
        }
        return m_stand;
    }
    if (b < '0' || b > '9') {
        m_stand = Fehler;
        return m_stand;
    }
    static const int gewicht[] = {0, 100, 10, 1};
    m_wert += gewicht[m_pos] * (b - '0');
    ++m_ziffern;
    if (++m_pos > 3)
        m_stand = Fertig;
    return m_stand;
}

QString ErgoAntwortParser::text() const
{
    if (m_stand == Falsch)
        return QStringLiteral("000");
    return QString::number(m_wert);
}

QString fnc_LastBefehl(const QString& watt, const QString& sonst)
{
    switch (watt.size()) {
    case 1: return QStringLiteral("W00") + watt + QStringLiteral("[13]");
    case 2: return QStringLiteral("W0") + watt + QStringLiteral("[13]");
    case 3: return QStringLiteral("W") + watt + QStringLiteral("[13]");
    default: return sonst;
    }
}
