#pragma once
// A child process forked from the test with a pipe each way: another program
// (or another start of this one) that holds a file or a lock, or runs to a
// point, while the test looks on and tells it when to go on.
#include <QByteArray>
#include <functional>
#include <sys/types.h>

class KindProzess {
public:
    // Forks; the child runs `lauf(von, an)` and exits with what it returns (1
    // when it throws). `von` reads what the parent sends and ends (EOF) at the
    // parent's go (weiter()) or end; `an` writes to the parent. The ends the
    // test holds to other children are closed in the child first: held there,
    // they would keep those children from seeing their go.
    explicit KindProzess(const std::function<int(int von, int an)>& lauf);
    // Gives the go, and waits for the child's end.
    ~KindProzess();
    KindProzess(const KindProzess&) = delete;
    KindProzess& operator=(const KindProzess&) = delete;

    pid_t pid() const { return m_pid; }
    // The go: closes the pipe to the child.
    void weiter();
    // One byte from the child within `ms`; 0 when none came (time-out, its end).
    char lies(int ms);
    // Everything the child still writes, up to its end.
    QByteArray liesRest();
    // Gives the go and waits for the child's end.
    void beenden();
    // A crash: the child ends where it stands.
    void abbrechen();

private:
    void schließeVon();
    void warteAufEnde();
    pid_t m_pid = -1;
    int m_an = -1;
    int m_von = -1;
};

// A child that does `halten` (takes a lock, opens a file), reports that it
// holds it and keeps it until the parent's go or end; then it does `danach`
// and exits. The object waits for the report: ok() tells whether it came
// (not when `halten` failed or threw).
class HaltendesKind {
public:
    explicit HaltendesKind(const std::function<bool()>& halten, const std::function<void()>& danach = {});

    bool ok() const { return m_ok; }
    pid_t pid() const { return m_kind.pid(); }
    // Lets it go, and waits for its end.
    void beenden() { m_kind.beenden(); }

private:
    KindProzess m_kind;
    bool m_ok = false;
};
