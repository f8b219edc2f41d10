// Every test program's own deadline. A test whose awaited state never comes
// must fail at its own limit, not hang until the runner's time-out; a wait
// that sits inside the program's code (a loop that never ends, an open that
// blocks) would never look at the test's own limit. This watch holds the
// whole program to its limit, also before, between and after the test
// functions: a plain thread, started before main, that sleeps on a
// condition variable until the limit has passed. It needs neither the event
// loop nor anything of the program under test, so it fires also when the
// main thread is blocked. Once the limit has passed it names the test
// function (and data row) that is running and aborts the process. Qt Test's
// own watchdog per test function is set beyond this limit
// (tests/CMakeLists.txt): on a busy machine it can miss the end of a
// function and count its limit across several.
//
// The limit in seconds comes from TAMRIX_TEST_LIMIT (CTest sets it for each
// test program, see tests/CMakeLists.txt); without it kStandardSekunden
// holds, and 0 turns the watch off (under a debugger, say).
//
// This file is linked into every test program by tests/CMakeLists.txt; no
// test names it.
#include <QTest>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kStandardSekunden = 240;

class TestFrist {
public:
    TestFrist()
    {
        int sekunden = kStandardSekunden;
        if (const char* wert = std::getenv("TAMRIX_TEST_LIMIT"); wert && *wert) {
            char* ende = nullptr;
            const long l = std::strtol(wert, &ende, 10);
            if (ende && *ende == '\0' && l >= 0 && l < 86400)
                sekunden = int(l);
        }
        if (sekunden == 0)
            return;
        m_pid = ::getpid();
        m_wache = std::thread([this, sekunden] { wachen(sekunden); });
    }

    ~TestFrist()
    {
        if (!m_wache.joinable())
            return;
        // A child made by fork() has no such thread: nothing to wait for.
        if (::getpid() != m_pid) {
            m_wache.detach();
            return;
        }
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_ende = true;
        }
        m_bedingung.notify_all();
        m_wache.join();
    }

    TestFrist(const TestFrist&) = delete;
    TestFrist& operator=(const TestFrist&) = delete;

private:
    void wachen(int sekunden)
    {
        // The process's signals (SIGTERM, SIGINT, SIGHUP of the tests) go to
        // the test's own thread, never to this one.
        sigset_t alle;
        sigfillset(&alle);
        pthread_sigmask(SIG_BLOCK, &alle, nullptr);
        {
            std::unique_lock<std::mutex> l(m_mutex);
            if (m_bedingung.wait_for(l, std::chrono::seconds(sekunden), [this] { return m_ende; }))
                return;
        }
        // The main thread hangs: what it runs is read once, as it stands.
        const char* funktion = QTest::currentTestFunction();
        const char* zeile = QTest::currentDataTag();
        std::fprintf(stderr,
                     "FAIL!  : %s: %s(%s) still runs after the test program's own limit of %d s: aborted\n",
                     program_invocation_short_name, funktion ? funktion : "(outside any test function)",
                     zeile ? zeile : "", sekunden);
        std::fflush(stderr);
        std::fflush(stdout);
        std::abort();
    }

    std::thread m_wache;
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_ende = false;
    pid_t m_pid = 0;
};

TestFrist g_testFrist;

}  // namespace
