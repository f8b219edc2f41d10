#pragma once
// Another program that keeps a file open (as its standard input) for as long
// as the object lives, as a viewer or a second copy of the program would.
#include <QProcess>
#include <QString>

class DateiHalter {
public:
    // Starts the process and waits (up to 5 s) until the file shows as in use.
    explicit DateiHalter(const QString& pfad);
    ~DateiHalter();
    DateiHalter(const DateiHalter&) = delete;
    DateiHalter& operator=(const DateiHalter&) = delete;

    // The process runs and holds the file.
    bool ok() const { return m_ok; }
    qint64 pid() const { return m_p.processId(); }
    void beenden();

private:
    QProcess m_p;
    bool m_ok = false;
};
