#pragma once
// A pseudo-terminal pair for tests of the serial code: the program opens the
// slave side through the link "ports/comN" in the current working folder
// (as the real program finds its ports), the test reads and writes the
// master side. The master is raw, so every byte (0x00, 0xFF, CR) passes
// unchanged.
#include <QByteArray>
#include <QProcess>
#include <QString>

class PtyPaar {
public:
    PtyPaar();    // opens the pair; ok() tells whether it worked
    ~PtyPaar();   // removes the link it made and closes the master
    PtyPaar(const PtyPaar&) = delete;
    PtyPaar& operator=(const PtyPaar&) = delete;

    bool ok() const { return m_master >= 0; }
    QString fehler() const { return m_fehler; }
    int masterFd() const { return m_master; }
    QString slavePfad() const { return m_slave; }

    // Closes the master side: the line hangs up for the program (as when the
    // device is pulled or the other end goes). The link stays and points
    // nowhere.
    void legeAuf();

    // Creates "ports/com<nummer>" in the current working folder, pointing at
    // the slave side. Returns false on failure.
    bool verlinkeAlsPort(int nummer);

    // Writes all bytes to the master side (the program reads them).
    bool schreibe(const QByteArray& bytes);
    // Reads from the master side until `anzahl` bytes have come or `timeoutMs`
    // has passed; returns what came.
    QByteArray lies(int anzahl, int timeoutMs = 2000);
    // Everything that arrives within `ruheMs` of quiet.
    QByteArray liesAlles(int ruheMs = 50);

private:
    int m_master = -1;
    QString m_slave;
    QString m_link;
    QString m_fehler;
};

// Another program that has a device open and reads from it, as a shell reads
// its terminal: a child process (`cat`) on the device.
class FremderLeser {
public:
    explicit FremderLeser(const QString& geraet);   // ok() once it has the device open
    ~FremderLeser();
    FremderLeser(const FremderLeser&) = delete;
    FremderLeser& operator=(const FremderLeser&) = delete;

    bool ok() const { return m_ok; }
    QString fehler() const { return m_fehler; }
    // Ends it; true once it no longer has the device open.
    bool beende();

private:
    QString m_geraet;
    QProcess m_p;
    bool m_ok = false;
    QString m_fehler;
};
