#pragma once
// Shared helpers of the tests: a fresh working folder per test, scripted
// message boxes, scaled time-outs.
#include "platform/messages.h"
#include <QTemporaryDir>
#include <memory>

// Creates a temporary working folder, makes it the current directory, installs
// a ScriptedMessages service and a time factor; restores all on destruction.
// Starts as the program's main does: the locale's number format and the
// error descriptions in the program's languages (fnc_FehlertexteEinrichten).
class TestUmgebung {
public:
    explicit TestUmgebung(double zeitFaktor = 0.01);
    ~TestUmgebung();
    QString pfad(const QString& datei = QString()) const;
    ScriptedMessages& msg() { return *m_msg; }

private:
    QTemporaryDir m_dir;
    QString m_altesVerzeichnis;
    std::shared_ptr<ScriptedMessages> m_msg;
};
