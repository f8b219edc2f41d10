#include "support/testsupport.h"
#include "platform/locale_setup.h"
#include "platform/waits.h"
#include "kernel/state.h"
#include "texts/fehlertexte.h"
#include <QDir>

TestUmgebung::TestUmgebung(double zeitFaktor)
    : m_altesVerzeichnis(QDir::currentPath()), m_msg(std::make_shared<ScriptedMessages>())
{
    QDir::setCurrent(m_dir.path());
    // As the program's start does: the number format of C routines stays "C"
    // under whatever locale the test runs.
    fnc_LocaleEinrichten();
    fnc_FehlertexteEinrichten();
    setMessageService(m_msg);
    setzeZeitFaktor(zeitFaktor);
    fnc_ResetState();
}

TestUmgebung::~TestUmgebung()
{
    setMessageService(nullptr);
    setzeZeitFaktor(1.0);
    setzeUhr(QDateTime());
    QDir::setCurrent(m_altesVerzeichnis);
}

QString TestUmgebung::pfad(const QString& datei) const
{
    return datei.isEmpty() ? m_dir.path() : m_dir.filePath(datei);
}
