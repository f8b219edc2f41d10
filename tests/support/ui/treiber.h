#pragma once
// Drives a window test from the event loop, as the inspector would: runs `f`
// every 15 ms until it returns true or the driver goes (at the end of the
// test: `f` refers to the test's locals). Each round is scheduled before `f`
// runs, so a round that waits inside (a measuring cycle run by a click) does
// not stop the next ones.
#include <QTimer>
#include <functional>
#include <memory>

class Treiber {
public:
    explicit Treiber(std::function<bool()> f) : m_an(std::make_shared<bool>(true))
    {
        auto an = m_an;
        auto runde = std::make_shared<std::function<void()>>();
        *runde = [runde, an, f] {
            if (!*an)
                return;
            QTimer::singleShot(15, [runde, an] {
                if (*an)
                    (*runde)();
            });
            if (f())
                *an = false;
        };
        QTimer::singleShot(0, [runde] { (*runde)(); });
    }
    ~Treiber() { *m_an = false; }
    Treiber(const Treiber&) = delete;
    Treiber& operator=(const Treiber&) = delete;

private:
    std::shared_ptr<bool> m_an;
};
