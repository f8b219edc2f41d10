#pragma once
// The byte-level side of the rig controller (port 1) and the ergometer
// (port 2): command texts, echo patterns, the parsers of the streams and
// replies, and the arithmetic of the lever-arm samples. Nothing here touches a
// port or a window: every parser takes one byte at a time, so how the driver
// splits the bytes into reads never changes a result.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

// ---- Hex text and echo ----------------------------------------------------------
// Every byte as two upper-case hex digits: 0, 15, 255 -> "000FFF".
QString fnc_BytesToHex(const QByteArray& bytes);
// The echo the controller gives for a loaded command, as hex text of its
// characters ("E-2100" -> "452D32313030").
QString fnc_EchoMuster(const QString& befehl);

// ---- Reset ---------------------------------------------------------------------------
// Whether the bytes received since "r" are the controller's reset answer:
// "Ok1" exactly (case counts, nothing before it), followed by nothing or by
// line ends only (CR, LF), as controllers that end their answer with a line end send it.
bool fnc_ResetAntwort(const QByteArray& empfangen);

// ---- Motor command ----------------------------------------------------------------
// The command's digits: the whole part of the speed (1/min, decimal comma or
// point) times 35, at least 4 digits ("60" -> "2100", "60,5" -> "2117",
// "" -> "0000"). Exactly as the controller's digits are formed; it does not
// judge whether the command can carry them (see fnc_MotorZiffern).
QString fnc_FormatSollDrehzahl(const QString& sollwert);
// The most digits a motor command carries.
constexpr int kMotorZiffernMax = 4;
// The digits when the command can carry them; otherwise nullopt and, in
// `grund`, why (negative speed, or more than four digits: 285.72 1/min and up).
std::optional<QString> fnc_MotorZiffern(const QString& sollwert, QString* grund = nullptr);
// "E" / "A" + sign ("-" for direction 1, a blank otherwise) + digits.
QString fnc_MotorBefehl(const QString& buchstabe, int richtung, const QString& ziffern);

// ---- Speed stream ("g"): FF FB hi lo ------------------------------------------------
// A frame is judged once the next FF FB has followed it; the motor stands when
// the judged value is below 500.
class DrehzahlStromParser {
public:
    static constexpr int kStillstandGrenze = 500;
    // Feeds one byte; returns the value of a frame judged by this byte.
    std::optional<int> feed(uint8_t b);
    bool stillstand() const { return m_stillstand; }

private:
    enum { Suchen, StartGesehen, ImFrame } m_zustand = Suchen;
    int m_pos = 0;
    int m_hi = 0;
    int m_wert = 0;
    bool m_stillstand = false;
};

// ---- Six-round value stream ("6"): FF FF n(2) M(2) P(3), hundredths ----------------
// What the rig can measure. The motor command carries at most 9999 / 35 =
// 285.7 1/min, so 300 1/min leaves room for an overshoot; the torque channel
// is calibrated with the lever arm at about 98 N m and a step may ask for up
// to 60 N m (70 in the recipe editor), so 120 N m is more than any step can
// bring; the power follows from the two.
constexpr double kRigDrehzahlMax = 300.0;                                    // 1/min
constexpr double kRigMomentMax = 120.0;                                      // N m
constexpr double kRigLeistungMax = kRigMomentMax * kRigDrehzahlMax * 3.14159265358979323846 / 30.0;  // W
// Whether a frame's values can be a measurement: each within the rig's range.
// How the rig forms its power is its own affair: the power is not judged
// against torque and speed.
bool fnc_MesswertImBereich(double drehzahl, double moment, double leistung);

// How old the rig's values may grow. The rig sends one frame per six
// revolutions, so the frame period follows from the speed it reports:
// 360 / n s. The next frame is overdue when none has come for 1.5 periods
// plus 1 s, and never later than the measuring window's 18 s watch; at
// standstill (no period) the watch alone counts.
constexpr double kFramePeriodenFaktor = 1.5;
constexpr int kFrameZuschlagMs = 1000;
constexpr int kMesswertWacheMs = 18000;
// The frame period in ms at the speed n (1/min); 0 when the rig stands.
double fnc_FramePeriodeMs(double drehzahl);
// How long (unscaled ms) after a frame at the speed n the next one is overdue.
int fnc_FrameÜberfälligMs(double drehzahl);

// How long the line must stay quiet after a frame's seven value bytes before
// the frame counts as whole (ms, the line's own time: never scaled). The rig
// sends a frame's nine bytes back to back, so inside a frame the line is
// never idle; the gaps the program sees come from how the bytes are handed
// over. A byte takes (start + data + parity + stop) bits / baud on the line:
// 1.04 ms at 9600 8N1, 2.08 ms at 4800. An on-board UART hands its FIFO over
// at a trigger level or after a time-out of about 4 byte times. A USB
// adapter hands over what it holds when its buffer fills or its latency
// timer runs out (16 ms by default on the common chips), in 1 ms USB frames;
// so two hand-overs within one frame lie at most 16 + 1 ms apart. The quiet
// time is twice that plus 4 byte times: 39 ms at 9600 baud, 43 ms at 4800.
// That is all a frame costs before it is shown when the next one is not yet
// on its way (one frame period sooner than waiting for the next start). A
// frame that lost a byte is not whole when the line goes quiet: the values
// before it are old from then on, and the start of the next frame shows the
// loss.
constexpr int kAdapterLatenzMs = 16;
constexpr int kUsbRahmenMs = 1;
int fnc_RahmenRuheMs(int baud, double bitsJeByte = 10);

// A frame is taken only when it is whole and its values within the rig's
// range. The reader is told of every quiet of the line (still(), from the
// receive loop), and reads by these rules:
//  - A start is FF FF with no quiet between the two: an FF followed by the
//    quiet starts nothing (a glitch on the idle line reads as FF), and the
//    next frame's FF FF is a start as any other.
//  - Once a frame has begun, its seven value bytes are taken by position (FF
//    among them is data), except the first byte after a quiet: an FF there is
//    a frame's start, never a value of the frame left open across the quiet
//    (the rig's next frame begins after a quiet, and its start is FF).
//  - A frame is whole when the line stays quiet right after its seven
//    values, or when the next frame's FF FF follows them at once (that FF FF
//    opens the next frame). A frame that came in one piece is taken in the
//    quiet also when a lone FF follows its values (the FF starts nothing).
//    A frame whose values came across a pause is not whole when a lone FF
//    follows them into the quiet: its values may hold bytes of the next
//    frame (a frame cut short, then the next frame's start), and a start
//    cannot span the quiet to confirm it.
//  - After a frame taken in the quiet the next bytes must be FF FF, else the
//    frame that began there is dropped.
//  - A frame whose confirmation comes later than the next frame would be
//    overdue (fnc_FrameÜberfälligMs of its own speed, counted from the read
//    that completed its values) is old by then: it is dropped as well.
// A frame begun (its FF FF read) that is not whole when the line goes quiet
// is open: the values taken before it are old, but the frame is kept, and
// taken as above when its remaining bytes come (a pause inside a frame).
// When it turns out not whole instead (what follows its values is neither
// the quiet nor FF FF, or an FF comes after a quiet), it is dropped and the
// bytes that came after its first pause are read again, quiets included, as
// the start of a frame: the rig sends a frame's bytes back to back, so after
// a frame cut short the next frame begins there. One lost byte costs the
// frame that lost it, not the one after it; a frame paused inside whose byte
// after the pause is FF (its second start byte, or a value FF) is lost.
class MesswertParser {
public:
    enum Ergebnis { Nichts = 0, Frame = 1, Verworfen = 2, Unvollständig = 3 };
    // zeitFaktor scales the age limit as the program's time-outs are scaled.
    explicit MesswertParser(double zeitFaktor = 1.0) : m_zeitFaktor(zeitFaktor) {}
    // Feeds one byte, read at `zeitMs` (any steady clock in ms; bytes fed
    // without a time all count as read at once). Frame when it confirmed a
    // frame (its values are then in drehzahl() etc.), Verworfen when it
    // showed that the frame begun is damaged or too old.
    Ergebnis feed(uint8_t b, qint64 zeitMs = 0);
    // The line has stayed quiet for the quiet time since the last byte fed:
    // Frame when the frame's values were complete (taken now), Unvollständig
    // when a frame begun is not whole (it stays begun), Verworfen when the
    // frame begun can no longer become whole (its bytes after its first
    // pause are read again), else Nichts.
    Ergebnis still();
    // Whether the quiet would change anything now: the receive loop then
    // tells the parser when the line has stayed quiet for the quiet time.
    bool wartetAufRuhe() const { return m_zustand != Suchen && m_zustand != Danach1; }
    // A new stream begins: what was read before makes no frame (a frame
    // begun is forgotten, not counted as dropped).
    void neuBeginnen();
    double drehzahl() const { return m_drehzahl; }   // 1/min, of the frame taken last
    double moment() const { return m_moment; }       // N m
    double leistung() const { return m_leistung; }   // W
    int verworfen() const { return m_verworfen; }    // frames dropped so far
    int zuSpät() const { return m_zuSpät; }          // of them, confirmed too late

private:
    // A byte of the frame begun read after a pause inside it.
    struct NachPause {
        uint8_t byte;
        qint64 zeitMs;
        bool nachRuhe;   // the line was quiet before it
    };
    Ergebnis lesen(uint8_t b, qint64 zeitMs, bool nachRuhe);
    Ergebnis schritt(uint8_t b, qint64 zeitMs, bool nachRuhe);
    Ergebnis ruhe();
    Ergebnis verwerfen();
    Ergebnis verloren();
    Ergebnis nehmen(qint64 alterMs);
    void frameBeginnt();
    // Danach1/Danach2: a frame was taken in the quiet; the next start's two FF follow.
    enum { Suchen, EinFF, ImFrame, Ende1, Ende2, Danach1, Danach2 } m_zustand = Suchen;
    // Since the first pause inside the frame begun: the bytes read after it
    // (at most the frame's seven values and two start bytes).
    bool m_pauseImFrame = false;
    bool m_nachRuhe = false;     // the line was quiet since the last byte
    bool m_nochmal = false;      // the bytes after a pause are being read again
    std::vector<NachPause> m_nachPause;
    int m_index = 0;
    uint8_t m_roh[7] = {};
    double m_drehzahl = 0, m_moment = 0, m_leistung = 0;
    int m_verworfen = 0;
    int m_zuSpät = 0;
    double m_zeitFaktor = 1.0;
    qint64 m_werteZeit = 0;   // when the frame's last value byte was read
};

// ---- Sample streams ("f" zero point, "t" gain): FF tag b2 b1 b0 ---------------------
constexpr uint8_t kFrameStart = 0xFF;   // first byte of every sample frame
constexpr uint8_t kTagOffset = 0xFA;    // second byte in the zero-point stream ("f")
constexpr uint8_t kTagGain = 0xFD;      // second byte in the gain stream ("t")
// The largest reading of a sample frame: three value bytes, in tenths.
constexpr double kProbeMax = 16777215 / 10.0;

// A sample counts once the next FF and the stream's tag have followed it; the
// value bytes are taken by position, so FF or the tag among them is data.
// Frames of the other stream (another tag) are never counted.
class OffsetSampleParser {
public:
    explicit OffsetSampleParser(uint8_t tag = kTagOffset) : m_tag(tag) {}
    // Feeds one byte; returns the reading ((b2*65536 + b1*256 + b0) / 10) of a
    // frame confirmed by this byte.
    std::optional<double> feed(uint8_t b);

private:
    uint8_t m_tag;
    enum { Start, Tag, Nutzdaten } m_zustand = Start;
    int m_zähler = 0;
    double m_hoch = 0, m_mitte = 0, m_wert = 0;
};

// ---- Lever-arm arithmetic ------------------------------------------------------------
struct HebelarmEingaben {
    double offsetMittel = 0;      // gOffsetMittel
    double normalVK1 = 0;         // gNormalVK1
    double erdschwereFaktor = 1;  // gErdschwereFaktor
};
// Converts every reading in place into its torque (N m), returns the mean.
// Readings <= 9000 are the left side, >= 11000 the right; a reading between
// repeats the previous torque (0 for the first). The last torque of each side
// goes into `rechts` / `links` (left unchanged when no sample fell there).
// Throws AppError for an empty set.
double fnc_HebelarmMittelwert(std::vector<double>& werte, const HebelarmEingaben& e, double& rechts,
                              double& links);
// Standard deviation of the mean: sqrt(sum (x - mean)^2 / (N (N - 1))), in
// double arithmetic for any N. Throws AppError (11, division by zero) for N < 2.
double fnc_HebelarmStreubreite(const std::vector<double>& werte, double mittel);

// The verdict on one complete sample set.
struct HebelarmUrteil {
    enum Seite { Ungültig = 0, Links = 1, Rechts = 2 } seite = Ungültig;
    double differenz = 0;        // mean - reference, N m
    int balkenBreite = 0;        // window units (12 per mN m)
    int balkenLinks = 0;         // left edge; zero line at 3720
    bool rot = false;            // |d| >= 0.1 N m
    bool wertGrenze = false;     // value flag
    bool streuGrenze = false;    // spread flag
};
// The widest bar: far beyond any frame, which clips it, so the bar looks as
// its width says; it only keeps a difference the rig's readings allow (up to
// some 2e5 N m, 2.6e9 units) from overflowing an int.
constexpr int kHebelarmBalkenMax = 100000000;
HebelarmUrteil fnc_HebelarmUrteil(double mittel, double streu, double referenzRechts, double referenzLinks,
                                  double grenzwStreubreite);

// ---- Ergometer (port 2) ---------------------------------------------------------------
// Expands "[n]" codes into the character n ("D[13]" -> "D\r"). Throws AppError
// (13 type mismatch, 5 invalid argument) for "]" without "[", "[]", a code that
// is no number or lies outside 0..255. "[13" without "]" keeps the digits.
QString fnc_TransformationText(const QString& text);

// The speed reply "n" + three digits, assembled over any number of reads.
class ErgoAntwortParser {
public:
    enum Stand { Offen, Fertig, Falsch, Fehler };
    // Feeds one byte; returns the state after it. Fertig: the three digits are
    // in. Falsch: the first byte was not "n" (the reading is "000"). Fehler: a
    // digit position held something else. Later bytes change nothing.
    Stand feed(uint8_t b);
    Stand stand() const { return m_stand; }
    int wert() const { return m_wert; }
    int ziffern() const { return m_ziffern; }
    // The text the speed box receives: the value, or "000" after Falsch.
    QString text() const;

private:
    Stand m_stand = Offen;
    int m_pos = 0;
    int m_wert = 0;
    int m_ziffern = 0;
};

// A load set-point command as stored ("W050[13]"); texts longer than three
// characters give `sonst`.
QString fnc_LastBefehl(const QString& watt, const QString& sonst = QString());
