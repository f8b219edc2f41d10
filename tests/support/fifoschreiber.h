#pragma once
// A writer at the other end of a FIFO for as long as it lives. Code that must
// never open the FIFO and does so all the same does not wait forever for a
// writer: its open returns, it reads `inhalt` and then the FIFO's end, and
// the test fails on what that code made of it.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

class FifoSchreiber {
public:
    FifoSchreiber(const QString& pfad, QByteArray inhalt);
    ~FifoSchreiber();
    FifoSchreiber(const FifoSchreiber&) = delete;
    FifoSchreiber& operator=(const FifoSchreiber&) = delete;

private:
    void schreiben();
    QByteArray m_pfad;
    QByteArray m_inhalt;
    std::atomic<bool> m_ende{false};
    std::thread m_faden;
};
