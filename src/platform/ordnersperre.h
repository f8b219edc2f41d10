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
    // Not held.
    OrdnerSperre() = default;
    // Takes the lock of `ordner`. When another holds it, `beimWarten` is
    // called once and the lock is tried again every few milliseconds (the
    // thread sleeps in between), at most `wartenMs` ms; 0 tries once.
    OrdnerSperre(const QString& ordner, int wartenMs, const std::function<void()>& beimWarten = {});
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
