// rigsim: the rig controller and the ergometer on two pseudo-terminals.
//
//   rigsim --ports DIR [--rig-port 1] [--ergo-port 4] [--time-factor F]
//          [--no-noise] [--seed N] [--quiet] [--auto-arm] [--g G] [--fast-values]
//
// The "6" stream keeps the rig's own pace, one frame per six rounds of the
// shaft; --fast-values (or the command "six-rounds off") sends one a second.
//
// Commands that move the rig (lever arm, mode, drifts; see rigsim_steuerung.h)
// are read line by line from standard input and from the FIFO DIR/control.
//
// Creates DIR/com1 and DIR/com4 (links to the slave devices), answers on them
// until SIGTERM or SIGINT, then removes the links. Prints every received chunk
// as hex and printable text, and what the models do.
#include "rigsim.h"
#include "rigsim_steuerung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSocketNotifier>
#include <memory>

#include <QDir>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_signalFd[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalFd[1], &c, 1);
}

void out(const QString& line)
{
    std::fprintf(stdout, "%s %s\n", qPrintable(QDateTime::currentDateTime().toString("HH:mm:ss.zzz")),
                 qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("rigsim");

    QCommandLineParser cl;
    cl.setApplicationDescription("Simulates the calibration rig (port 1) and the ergometer (port 2) on pseudo-terminals.");
    cl.addHelpOption();
    QCommandLineOption portsOpt("ports", "Folder for the links comN.", "DIR");
    QCommandLineOption rigOpt("rig-port", "Port number of the rig (default 1).", "N", "1");
    QCommandLineOption ergoOpt("ergo-port", "Port number of the ergometer (default 4).", "N", "4");
    QCommandLineOption factorOpt("time-factor", "Scale of all simulated times (default 1).", "F", "1");
    QCommandLineOption noNoiseOpt("no-noise", "Exact readings, no noise.");
    QCommandLineOption seedOpt("seed", "Seed of the noise.", "N");
    QCommandLineOption quietOpt("quiet", "Print nothing but errors.");
    QCommandLineOption autoOpt("auto-arm", "The lever arm follows a calibration by itself.");
    QCommandLineOption gOpt("g", "Local gravity in m/s2: the arm's torque is reference x g / 9.8108.", "G", "9.8108");
    QCommandLineOption fastOpt("fast-values",
                               "The \"6\" stream sends one frame a second (scaled) whatever the speed; "
                               "without it one per six rounds of the shaft, as the rig does.");
    cl.addOptions({portsOpt, rigOpt, ergoOpt, factorOpt, noNoiseOpt, seedOpt, quietOpt, autoOpt, gOpt, fastOpt});
    cl.process(app);

    if (!cl.isSet(portsOpt)) {
        std::fprintf(stderr, "rigsim: --ports DIR is required\n");
        return 2;
    }
    bool ok1 = false, ok2 = false, ok3 = false;
    const int rigPort = cl.value(rigOpt).toInt(&ok1);
    const int ergoPort = cl.value(ergoOpt).toInt(&ok2);
    const double factor = cl.value(factorOpt).toDouble(&ok3);
    bool ok4 = false;
    const double g = cl.value(gOpt).toDouble(&ok4);
    if (!ok1 || !ok2 || !ok3 || !ok4 || factor <= 0 || g <= 0) {
        std::fprintf(stderr, "rigsim: invalid number in the options\n");
        return 2;
    }
    const bool quiet = cl.isSet(quietOpt);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalFd) != 0) {
        std::perror("rigsim: socketpair");
        return 1;
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    QSocketNotifier sigN(g_signalFd[0], QSocketNotifier::Read);
    QObject::connect(&sigN, &QSocketNotifier::activated, &app, [&] {
        char c;
        [[maybe_unused]] ssize_t n = ::read(g_signalFd[0], &c, 1);
        QCoreApplication::quit();
    });

    RigSimulator sim;
    sim.setTimeFactor(factor);
    // The program's live charts move: the dynamic stream ripples (the library's default is steady).
    sim.setDynRipple(2.0, 0.15, 4000);
    sim.setSixRounds(!cl.isSet(fastOpt));
    if (cl.isSet(noNoiseOpt)) sim.setNoise(0);
    if (cl.isSet(seedOpt)) sim.setSeed(cl.value(seedOpt).toUInt());
    RigSimSteuerung steuerung(sim);
    steuerung.setErdschwere(g);
    steuerung.setAutomatik(cl.isSet(autoOpt));
    if (!quiet) {
        sim.setReceiveCallback([](RigSimulator::Port p, const QByteArray& b) {
            out(QString("%1 <- %2   %3").arg(p == RigSimulator::Port::Rig ? "rig " : "ergo", rigsimHex(b),
                                              rigsimPrintable(b)));
        });
    }
    sim.setEventCallback([&](const QString& t) {
        if (!quiet)
            out("     " + t);
        steuerung.ereignis(t);
    });
    if (!sim.start(cl.value(portsOpt), rigPort, ergoPort)) {
        std::fprintf(stderr, "rigsim: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    if (!quiet) {
        const RigSimStandard s = sim.standard();
        out(QString("working standard %1 (%2)").arg(s.serienNr, s.normal));
    }
    // Commands: standard input and the FIFO beside the links.
    auto zeileAusführen = [&](const QByteArray& zeile) {
        const QString antwort = steuerung.befehl(QString::fromUtf8(zeile));
        if (!quiet || antwort.startsWith("error"))
            out("cmd  " + QString::fromUtf8(zeile).trimmed() + " -> " + antwort);
    };
    auto leser = [&](int fd, QByteArray& puffer) {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return n;
        puffer.append(buf, int(n));
        for (int i; (i = puffer.indexOf('\n')) >= 0;) {
            zeileAusführen(puffer.left(i));
            puffer.remove(0, i + 1);
        }
        return n;
    };
    QByteArray stdinPuffer, fifoPuffer;
    QSocketNotifier stdinN(0, QSocketNotifier::Read);
    QObject::connect(&stdinN, &QSocketNotifier::activated, &app, [&] {
        if (leser(0, stdinPuffer) <= 0)
            stdinN.setEnabled(false);   // end of input: the FIFO stays
    });
    const QByteArray fifo = QFile::encodeName(QDir(cl.value(portsOpt)).filePath("control"));
    ::unlink(fifo.constData());
    int fifoFd = -1, fifoSchreiber = -1;
    if (::mkfifo(fifo.constData(), 0600) == 0) {
        fifoFd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Our own writer keeps the FIFO from reporting end of input between writers.
        fifoSchreiber = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
    std::unique_ptr<QSocketNotifier> fifoN;
    if (fifoFd >= 0) {
        fifoN = std::make_unique<QSocketNotifier>(fifoFd, QSocketNotifier::Read);
        QObject::connect(fifoN.get(), &QSocketNotifier::activated, &app, [&] { leser(fifoFd, fifoPuffer); });
    }

    const int rc = app.exec();
    if (fifoFd >= 0) {
        ::close(fifoFd);
        ::close(fifoSchreiber);
        ::unlink(fifo.constData());
    }
    sim.stop();
    if (!quiet) out("links removed, bye");
    return rc;
}
