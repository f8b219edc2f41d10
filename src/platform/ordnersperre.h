#pragma once
// The lock of a working folder over its database files: each rename and
// removal of them is one step of one program at a time. It is an flock() on
// the folder itself (a descriptor opened for reading), so it needs no file of
// its own: nothing can lie in its place (a link, a file of another user), and
// a read-only folder is locked as well. It ends with the descriptor, so a
// program that dies holds nothing.
//
// Within one process each object is a holder of its own: a second object on
// the same folder waits for the first, as another program would.
#include <QString>
#include <functional>

class OrdnerSperre {
public:
    // How long a wait passes between two tries of the lock.
    static constexpr int kTaktMs = 20;
    // Between two tries while another holds the lock: called with the ms
    // waited so far (0 at the first), it passes the time to the next try,
    // about kTaktMs.
    using Zwischenzeit = std::function<void(int gewartetMs)>;

    // Not held.
    OrdnerSperre() = default;
    // Takes the lock of `ordner`. When another holds it, the lock is tried
    // again every kTaktMs, at most `wartenMs` ms (0 tries once); in between
    // `zwischen` runs, or without it the thread sleeps.
    OrdnerSperre(const QString& ordner, int wartenMs, const Zwischenzeit& zwischen = {});
    ~OrdnerSperre();
    OrdnerSperre(OrdnerSperre&& o) noexcept;
    OrdnerSperre& operator=(OrdnerSperre&& o) noexcept;
    OrdnerSperre(const OrdnerSperre&) = delete;
    OrdnerSperre& operator=(const OrdnerSperre&) = delete;

    bool gehalten() const { return m_fd >= 0; }
    // Why it is not held: the system's error number when the folder could not
    // be opened, 0 when another held it for the whole wait.
    int fehlerCode() const { return m_fehler; }
    // Lets go of the lock (before a box, for one).
    void freigeben();

private:
    int m_fd = -1;
    int m_fehler = 0;
};
