/*
 * Runs the current test row again in a copy of the test program that drops to uid and gid 65534,
 * and turns the outcome into an exit code. The parent passes the row as "function:tag", marks the
 * child through TAMRIX_TEST_OHNE_ROOT so that it runs the checks itself, and then looks for a PASS
 * line of the function in the merged output.
 */
#include "support/ohneroot.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <unistd.h>

namespace {
const char* const kKindVariable = "TAMRIX_TEST_OHNE_ROOT";
constexpr uid_t kNobody = 65534;
}  // namespace

int zeileOhneRootAusführen(QString& ausgabe)
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet(kKindVariable))
        return -1;
    // Example: function "nurLesen" with data tag "ordner" gives the argument "nurLesen:ordner",
    // the Qt Test form for one row.
    QString zeile = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag(); tag && *tag)
        zeile += QLatin1Char(':') + QString::fromUtf8(tag);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKindVariable), QStringLiteral("1"));
    // HOME points at /tmp and XDG_RUNTIME_DIR is dropped, so the child does not use the ones
    // inherited from root.
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The test's own folder may be closed to other users (a clone in a
    // private temporary folder): the child runs a copy in a folder it may read.
    QTemporaryDir kopieOrdner(QStringLiteral("/tmp/tamrix-ohneroot-XXXXXX"));
    const QString kopie = kopieOrdner.filePath(QStringLiteral("test"));
    if (!kopieOrdner.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), kopie)) {
        ausgabe = QStringLiteral("could not copy the test for the child");
        return 95;
    }
    const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                      | QFileDevice::ExeOther;
    // Group and others get read and execute but no write, so uid 65534 can enter the folder and
    // run the copy.
    QFile::setPermissions(kopieOrdner.path(), alle);
    QFile::setPermissions(kopie, alle);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/"));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([] {
        // Runs in the child between fork and exec; groups and gid are dropped first, while still
        // root, since after setuid they can no longer be changed. Exit 97 reports that a drop
        // failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(97);
    });
    p.start(kopie, {zeile});
    // After two minutes the child is killed; 98 carries what it printed so far.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ausgabe = QStringLiteral("child did not end: ") + QString::fromLocal8Bit(p.readAll());
        return 98;
    }
    ausgabe = QString::fromLocal8Bit(p.readAll());
    // A crash or kill gives 99 before the output is looked at.
    if (p.exitStatus() != QProcess::NormalExit)
        return 99;
    // A row that the child did not run (not found, skipped) has not passed.
    const QString funktion = QStringLiteral("::") + QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('(');
    bool bestanden = false;
    for (const QString& z : ausgabe.split(QLatin1Char('\n')))
        if (z.startsWith(QStringLiteral("PASS")) && z.contains(funktion))
            bestanden = true;
    // A nonzero exit code is passed on as it is; exit 0 with no PASS line of this function gives
    // 96.
    if (p.exitCode() != 0)
        return p.exitCode();
    return bestanden ? 0 : 96;
}
