#pragma once
#include <algorithm>
// The rig and ergometer simulator.
//
// RigSimulator opens two pseudo-terminals and answers on them the way the
// calibration rig's controller (port 1) and the ergometer under test (port 2)
// answer on their serial lines. It creates the links DIR/com<rigPort> and
// DIR/com<ergoPort> to the slave devices; the program opens those paths like
// any serial device. Everything runs in the caller's Qt event loop (socket
// notifiers and timers, no threads), so a test can use it in-process: start it,
// run the program's code, and look at the log of received bytes and at the
// model state afterwards.
//
// Models: a motor that ramps to its set speed, an ergometer brake whose load in
// watts gives the torque (P = M * 2*pi*n/60), the torque channel's zero and
// gain reference samples, an optional lever arm, the operating mode, the reset
// and the serial number of the working standard. Fault knobs make replies late,
// split, longer, shorter, corrupted or absent. All times are multiplied by the
// time factor, so tests can run ramps, stream rates and delays faster.
//
// Byte protocol in short (see tools/rigsim/README.md for the full table):
//   port 1: "-" abort; "*"+cmd load; "+" echo of the loaded cmd; ">" execute;
//           cmd = "E"|"A" + "-"|" " + 4..5 digits (1/min * 35);
//           "g" FF FB hi lo ...; "6" FF FF n(2) M(2) P(3) ...; "f" FF FA x(3) ...;
//           "t" FF FD x(3) ...; "c" FF FE n(2) M(2) ...; "#" -> 1 byte mode;
//           "r" -> "Ok1"; "N" -> serial number text; "p"+3 bytes; "w"+2 bytes.
//   port 2: "D" CR -> "n" + 3 digits + CR; "W" + digits + CR sets the load.
#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>

class QObject;
class QSocketNotifier;
class QTimer;

// The working standard the simulated rig carries. A database seeded for a run
// against the simulator gets one Normalkalibrierdaten row with these values,
// so that the "N" answer finds its row and the static correction passes.
struct RigSimStandard {
    QString serienNr;          // SerienNr, the text "N" answers with
    QString normal;            // Normal, the designation
    QDate kalibriertVon;       // kalibriertVon
    QDate kalibriertBis;       // kalibriertBis
    QString kalScheinNr;       // KalScheinNr
    double offset = 0;         // Offset: zero reference, sample units
    double gainR = 0;          // Gain_R: gain sample minus zero sample, right
    double gainL = 0;          // Gain_L: the same, left
    double vk1R = 0;           // VK1_R: N m per 50 sample units, right
    double vk1L = 0;           // VK1_L: the same, left
    QString hebelarmNr;        // HebelarmNr
    double grenzwStreubreite = 0;  // GrenzwStreubreite, N m
    int anzahlStreu = 0;           // AnzahlStreu
};
// The standard every RigSimulator starts with (the same values each call).
RigSimStandard rigsimStandard();

class RigSimulator {
public:
    enum class Port { Rig = 0, Ergo = 1 };
    enum class Stream { None, Speed /*g*/, Values /*6*/, Offset /*f*/, Gain /*t*/, Dynamic /*c*/ };
    enum class Hebelarm { None, Right, Left };

    // Faults of one port. Change them at any time; the one-shot counters
    // count down as replies go out.
    struct Faults {
        int replyDelayMs = 0;        // before a reply's first byte (scaled)
        int chunkSize = 0;           // >0: replies go out in pieces of this size
        int chunkGapMs = 0;          // pause between the pieces (scaled)
        QByteArray extraBytes;       // appended to replies ...
        int extraForReplies = 0;     // ... for the next N replies (-1: always)
        int dropByteIndex = -1;      // >=0: byte k of the next reply is left out (one shot)
        bool silent = false;         // no replies and no stream bytes at all
        QSet<char> silentFor;        // no reply to these commands ('+', '#', 'r', 'N', 'D', '6', ...)
        int corruptEchoes = 0;       // the next N echoes ("+") carry a wrong character
        int streamStopAfterFrames = -1;  // >=0: every stream goes quiet after N frames
        // Damaged stream frames, in the streams named in streamFaultFor:
        int streamDropByte = -1;         // >=0: byte k of a damaged frame is left out
        int streamCorruptByte = -1;      // >=0: byte k of a damaged frame is changed ...
        quint8 streamCorruptMask = 0x5A; // ... by XOR with this mask
        int streamCutAfter = -1;         // >=1: a damaged frame ends after its first k bytes
        bool streamStrayFF = false;      // a damaged frame is followed at once by a lone FF (a glitch on the idle line)
        double streamFaultRate = 1.0;    // share of the frames damaged, evenly spread (1 every frame, 0.25 every 4th)
        int streamFaultSkip = 0;         // the first N frames of each stream stay whole
        int streamFaultFrames = -1;      // frames still to damage (-1: no limit); counts down
        QSet<char> streamFaultFor{'6', 'c'};
        // Silence between whole frames: after N frames of a stream, nothing
        // for streamPauseMs (scaled); the frames due meanwhile are not sent.
        // Once per stream start.
        int streamPauseAfterFrames = -1;
        int streamPauseMs = 0;
        // A frame held back: after N frames of a stream, the next one comes
        // streamGapMs (scaled) later than due, and the stream goes on at its
        // pace from there (in six-round mode the line is silent for one
        // period plus the gap). Once per stream start.
        int streamGapAfterFrames = -1;
        int streamGapMs = 0;
    };

    struct LogEntry {
        qint64 ms;         // since start(), real (unscaled) milliseconds
        QByteArray bytes;  // as read in one go from the line
    };

    RigSimulator();
    ~RigSimulator();
    RigSimulator(const RigSimulator&) = delete;
    RigSimulator& operator=(const RigSimulator&) = delete;

    // Creates DIR (when missing), the two pseudo-terminals and the links
    // DIR/com<rigPort>, DIR/com<ergoPort>. An existing symlink of that name is
    // replaced; any other file there makes start fail. On failure returns false
    // and errorString() tells why; nothing is left behind. The links exist when
    // start returns true.
    bool start(const QString& dir, int rigPort = 1, int ergoPort = 4);
    // Closes the terminals and removes the links (also done by the destructor).
    void stop();
    // Tests: bytes out on a port as they are, beside what the models send
    // (a frame split around a moment of the test, for example).
    void sendRaw(Port p, const QByteArray& bytes) { writeRaw(p, bytes); }
    // The controller goes away (terminals closed, links removed, as when its
    // program ends) and comes back after offlineMs (scaled) on new terminals
    // behind the same links. The models keep their state.
    void restart(int offlineMs);
    bool isRunning() const { return m_running; }
    QString errorString() const { return m_error; }
    QString linkPath(Port p) const;     // DIR/comN
    QString slavePath(Port p) const;    // /dev/pts/N

    // --- time ---
    // Every duration of the models and the knobs is multiplied by this factor
    // (0.01 runs a 1 s ramp in 10 ms). Default 1.
    void setTimeFactor(double f);
    double timeFactor() const { return m_timeFactor; }

    // --- motor ---
    // Ramp rate in 1/min per second (default 120: 0 to 60 1/min in 0.5 s).
    void setRampRate(double rpmPerSecond) { settleMotor(); m_rampRate = rpmPerSecond; }
    double motorSpeed() const;          // signed current speed, 1/min (+ right, - left)
    double targetSpeed() const { return m_target; }   // signed
    bool motorOn() const { return m_motorOn; }
    int direction() const { return m_direction; }     // 1 right ("-"), 2 left/none (" "), 0 before any command
    QString loadedCommand() const { return m_loaded; }
    QStringList executedCommands() const { return m_executed; }
    // Sets the motor directly (as if commanded), for tests that start mid-run.
    void setMotor(double signedRpm, bool on = true);

    // --- ergometer ---
    void setErgoLoad(double watts) { m_loadW = watts; }   // as a "W" line would
    double ergoLoad() const { return m_loadW; }
    // The brake's actual power is load * factor (an ergometer that brakes wrong).
    void setErgoPowerFactor(double f) { m_powerFactor = f; }
    // The ergometer's speed reading is rig speed * factor + offset (then noise).
    void setErgoSpeedFactor(double f) { m_ergoSpeedFactor = f; }
    void setErgoSpeedOffset(double rpm) { m_ergoSpeedOffset = rpm; }
    double ergoPowerFactor() const { return m_powerFactor; }
    // A load-dependent error: while the set load is `watts` (rounded), the
    // brake applies `f` instead of the power factor. f <= 0 removes the entry.
    void setErgoPowerFactorAt(double watts, double f);
    void clearErgoPowerFactors() { m_factorAt.clear(); }
    // The factor the brake applies at the load set now.
    double ergoPowerFactorNow() const;
    double ergoSpeedOffset() const { return m_ergoSpeedOffset; }
    // The speed the ergometer's display shows now (what the inspector types), without noise.
    double ergoDisplaySpeed() const;
    // Bytes after the three digits of the "D" reply (default CR).
    void setErgoReplyTerminator(const QByteArray& t) { m_ergoTerminator = t; }
    QList<int> ergoLoadHistory() const { return m_loadHistory; }   // every accepted "W"

    // The rig forms the power it reports its own way: torque · ω · f (another
    // π, a mean of products over the six rounds). Default 1.
    void setRigPowerFactor(double f) { m_rigPowerFactor = f; }
    // The torque and power the rig measures now (no noise).
    double torqueNow() const;
    double powerNow() const;

    // --- torque channel, lever arm, mode, reset, serial number ---
    void setZeroDrift(double sampleUnits) { m_zeroDrift = sampleUnits; }
    void setGainDrift(double sampleUnits) { m_gainDrift = sampleUnits; }
    // A lever arm hanging on one side puts this torque (N m) on the shaft; the
    // "f" samples move by torque * 50 / VK1 of the current direction.
    void setHebelarm(Hebelarm side, double torqueNm = 98.1);
    Hebelarm hebelarm() const { return m_hebelarm; }
    double hebelarmTorque() const { return m_hebelarmTorque; }
    void setBetriebsart(quint8 mode) { m_mode = mode; }   // "#" answer (default 7, lever-arm mode)
    quint8 betriebsart() const { return m_mode; }
    void setResetDelayMs(int ms) { m_resetDelayMs = ms; }  // the controller's restart before "Ok1" (default 300)
    int resetCount() const { return m_resets; }
    void setStandard(const RigSimStandard& s) { m_standard = s; }
    const RigSimStandard& standard() const { return m_standard; }
    // The last "p" and "w" values written (-1 before any).
    qint64 zeroCorrection() const { return m_pValue; }
    qint64 scaleCorrection() const { return m_wValue; }

    // --- streams ---
    Stream stream() const { return m_stream; }
    int framesSent() const { return m_framesSent; }   // of the running or last stream
    int framesDamaged() const { return m_framesDamaged; }   // of them, damaged by the fault knobs
    // Frame period of each stream in ms (scaled). Defaults: g 50, 6 1000, f/t 20, c 50.
    // The "6" stream keeps to its period only with six-round mode off.
    void setStreamPeriodMs(Stream s, int ms);
    int streamPeriodMs(Stream s) const;
    // The dynamic stream "c": frames per second (a period of 1000 / rate ms),
    // and a slow ripple of the speed (amplitude in 1/min) and of the brake
    // load (amplitude as a fraction of the load) with its period in ms
    // (scaled), so the live curves move and cross their lines. Off (0 and 0)
    // by default here; the rigsim program runs with 2 1/min, 15 %, 4000 ms.
    void setDynFrameRate(double framesPerSecond);
    void setDynRipple(double speedRpm, double loadFraction, int periodMs = 4000);
    double dynRippleSpeed() const { return m_rippleN; }
    double dynRippleLoad() const { return m_rippleLast; }
    // The "6" stream as the controller sends it (on, the default): one frame
    // per six rounds of the shaft (360000 / speed ms, scaled; at 60 1/min
    // every 6 s), at standstill its fixed period. Off: one frame per fixed
    // period (1000 ms, scaled) whatever the speed, a faster pace for tests.
    void setSixRounds(bool on) { m_sixRounds = on; }
    bool sixRounds() const { return m_sixRounds; }
    // Bytes of a further frame the controller still sends after "-" (the
    // frame it was in the middle of); 0 = the stream stops clean.
    void setStreamTail(int bytes) { m_streamTail = std::clamp(bytes, 0, 9); }
    int streamTail() const { return m_streamTail; }

    // --- noise ---
    // 1 = the default small noise on every reading, 0 = exact values.
    void setNoise(double level) { m_noise = level; }
    void setSeed(quint32 seed) { m_rng.seed(seed); }

    // --- faults ---
    Faults& faults(Port p) { return m_ports[idx(p)].faults; }

    // --- log ---
    QList<LogEntry> log(Port p) const { return m_ports[idx(p)].log; }
    QByteArray received(Port p) const;     // every byte received, joined
    QByteArray sent(Port p) const { return m_ports[idx(p)].sentAll; }   // every byte sent (replies and streams)
    void clearLog();
    void setReceiveCallback(std::function<void(Port, const QByteArray&)> cb) { m_onReceive = std::move(cb); }
    // Short texts about what the models do ("execute E-2100", "stream 6 start", ...).
    void setEventCallback(std::function<void(const QString&)> cb) { m_onEvent = std::move(cb); }

    // Runs the event loop until the condition holds or `ms` (real time) pass.
    // Sleeps between events. Returns whether the condition held.
    static bool waitFor(const std::function<bool()>& condition, int ms);

private:
    struct PortState {
        int master = -1;
        QString slave, link;
        QSocketNotifier* readN = nullptr;
        QSocketNotifier* writeN = nullptr;
        QTimer* hupTimer = nullptr;   // polls for the slave being opened again (only without openN)
        int openWatch = -1;           // inotify: the slave device being opened
        QSocketNotifier* openN = nullptr;
        bool hungUp = false;
        QByteArray out;               // bytes waiting for the terminal to take them
        QList<LogEntry> log;
        QByteArray sentAll;
        Faults faults;
        // replies queued behind each other (delay, chunks)
        QList<QByteArray> replyQueue;
        bool replyBusy = false;
    };

    static int idx(Port p) { return p == Port::Rig ? 0 : 1; }
    bool openPort(PortState& ps, const QString& link);
    void closePort(PortState& ps);
    void onReadable(Port p);
    void onWritable(Port p);
    void writeRaw(Port p, const QByteArray& bytes);
    void reply(Port p, char command, QByteArray bytes);
    void pumpReplies(Port p);
    void event(const QString& text);
    int scaled(double ms) const;

    void rigByte(unsigned char b);
    void rigCommand(unsigned char b);
    void execute(const QString& cmd);
    void ergoLine(const QByteArray& line);
    void startStream(Stream s);
    void stopStream();
    void streamTick();
    QByteArray frame(Stream s);
    QByteArray beschädigt(QByteArray frame);   // applies the stream fault knobs to the next frame
    void settleMotor();
    double noise(double amplitude);
    double zeroSample() const;

    std::unique_ptr<QObject> m_ctx;   // owns timers; pending single shots die with it
    bool m_running = false;
    QString m_error, m_dir;
    std::array<PortState, 2> m_ports;
    double m_timeFactor = 1.0;
    QElapsedTimer m_clock;

    // port 1 parser
    enum class RxState { Idle, LoadLetter, LoadSign, LoadDigits, Payload };
    RxState m_rx = RxState::Idle;
    QString m_loading, m_loaded;
    bool m_loadComplete = false;
    char m_payloadCmd = 0;
    QByteArray m_payload;
    QStringList m_executed;
    QByteArray m_ergoLine;

    // motor: signed speed ramps linearly from m_n0 (at m_t0 ms) to m_target
    double m_n0 = 0, m_target = 0, m_rampRate = 120;
    qint64 m_t0 = 0;
    bool m_motorOn = false;
    int m_direction = 0;

    std::map<int, double> m_factorAt;   // set load W -> factor
    double m_loadW = 100, m_powerFactor = 1.0, m_ergoSpeedFactor = 1.0, m_ergoSpeedOffset = 0;
    QByteArray m_ergoTerminator = "\r";
    QList<int> m_loadHistory;
    double m_rigPowerFactor = 1.0;
    double m_zeroDrift = 0, m_gainDrift = 0;
    Hebelarm m_hebelarm = Hebelarm::None;
    double m_hebelarmTorque = 98.1;
    quint8 m_mode = 7;
    int m_resetDelayMs = 300, m_resets = 0;
    RigSimStandard m_standard;
    qint64 m_pValue = -1, m_wValue = -1;

    Stream m_stream = Stream::None;
    int m_framesSent = 0;
    qint64 m_streamStart = 0;
    bool m_sixRounds = true;
    double m_frameAcc = 0;      // frames due but not sent (six-round mode)
    qint64 m_lastTick = 0;
    int m_streamTail = 0;
    qint64 m_pauseBis = -1;     // silence of the running stream until this time (ms since start)
    bool m_pauseGewesen = false;
    qint64 m_lückeBis = -1;     // the frame held back until this time
    qint64 m_lückeVon = -1;
    bool m_lückeGewesen = false;
    int m_rigPortNr = 1, m_ergoPortNr = 4;
    int m_framesDamaged = 0;    // of the running or last stream
    int m_lastDisplay = -1;     // the ergometer display last logged
    QTimer* m_streamTimer = nullptr;
    std::array<int, 6> m_period{0, 50, 1000, 20, 20, 50};

    double m_rippleN = 0, m_rippleLast = 0;
    int m_ripplePeriodMs = 4000;

    double m_noise = 1.0;
    std::mt19937 m_rng{4711};

    std::function<void(Port, const QByteArray&)> m_onReceive;
    std::function<void(const QString&)> m_onEvent;
};

// "45 2D 32" style hex of bytes, and the printable form ("E-2", others as '.').
QString rigsimHex(const QByteArray& bytes);
QString rigsimPrintable(const QByteArray& bytes);
