#pragma once
// Hands each write of the program on port 1 to the test as it goes out: from
// inside the routine that writes, before the routine goes on (its next
// pause, its wait for the answer). The test may change there what the rest
// of the routine meets, the time factor of its next waits, say. It is the
// port's traffic logger while it lives.
#include <QByteArray>
#include <functional>

class BeimSchreiben {
public:
    explicit BeimSchreiben(std::function<void(const QByteArray& bytes)> f);
    ~BeimSchreiben();
    BeimSchreiben(const BeimSchreiben&) = delete;
    BeimSchreiben& operator=(const BeimSchreiben&) = delete;
};
