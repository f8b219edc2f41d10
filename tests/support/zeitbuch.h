#pragma once
// The ledger of what the program asks of the clock, while a Zeitbuch lives:
// one line per pause, wait's time-out, Wecker's deadline or timer started,
// as asked (scaled), in order: "Pause 50", "Frist 300", "Wecker 100",
// "Timer1 2000" (a timer by its object name). No load changes these lines:
// a test checks by them how long the program waits, not by how long it took.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class Zeitbuch {
public:
    Zeitbuch();
    ~Zeitbuch();
    Zeitbuch(const Zeitbuch&) = delete;
    Zeitbuch& operator=(const Zeitbuch&) = delete;
    // The lines that begin with `anfang` ("Timer1_6R ", "Pause ").
    QStringList mit(const QString& anfang) const;
    QStringList zeilen;
};

// The ledger's lines for a pause and a timer as the program asks for them now
// (scaled by the time factor in force).
QString pauseZeile(int ms);
QString timerZeile(const char* name, int ms);

// Whether a running timer (Timer1 by default) was set anew between looks:
// from the first look on, what is left of its interval must shrink by the
// time that passed since, as the program's deadline stays where it is. That
// holds however late the looks come; a timer set anew has more left.
class QTimer;
class RestFrist {
public:
    RestFrist();
    explicit RestFrist(QTimer& timer);
    void probe();   // one look (while the timer runs)
    bool neuGestellt() const { return m_neu; }

private:
    QTimer* m_timer;
    QElapsedTimer m_uhr;
    int m_rest0 = 0;
    bool m_neu = false;
};
