#pragma once
// Drives a window test from the event loop, as the inspector would: runs `f`
// every 15 ms until it returns true or the driver goes (at the end of the
// test: `f` refers to the test's locals). Each round is scheduled before `f`
// runs, so a round that waits inside (a measuring cycle run by a click) does
// not stop the next ones.
//
// With a limit: once `fristMs` have passed since the driver began and `f`
// has not yet returned true, the driver calls `beiFrist` (which ends what the
// test waits for: unloads the window, so its receive loop ends) and stops;
// fristAbgelaufen() then tells the test to fail. A test whose awaited state
// never comes fails within its own limit, also when its wait sits under the
// window's loop and is never checked.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class Treiber {
public:
    explicit Treiber(std::function<bool()> f, int fristMs = -1, std::function<void()> beiFrist = {})
        : m_an(std::make_shared<bool>(true)), m_abgelaufen(std::make_shared<bool>(false))
    {
        auto an = m_an;
        auto abgelaufen = m_abgelaufen;
        auto seit = std::make_shared<QElapsedTimer>();
        seit->start();
        auto runde = std::make_shared<std::function<void()>>();
        *runde = [runde, an, abgelaufen, seit, f, fristMs, beiFrist] {
            if (!*an)
                return;
            if (fristMs >= 0 && seit->elapsed() > fristMs) {
                *an = false;
                *abgelaufen = true;
                if (beiFrist)
                    beiFrist();
                return;
            }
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
    // The limit passed before `f` returned true.
    bool fristAbgelaufen() const { return *m_abgelaufen; }

private:
    std::shared_ptr<bool> m_an;
    std::shared_ptr<bool> m_abgelaufen;
};
