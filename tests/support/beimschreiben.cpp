/*
 * Forwards only outgoing bytes ('>') from port 1's logger to the callback; the destructor clears
 * the logger.
 */
#include "support/beimschreiben.h"
#include "devices/rigports.h"

BeimSchreiben::BeimSchreiben(std::function<void(const QByteArray& bytes)> f)
{
    MSComm1().setLogger([f = std::move(f)](char richtung, const QByteArray& bytes) {
        if (richtung == '>')
            f(bytes);
    });
}

BeimSchreiben::~BeimSchreiben()
{
    MSComm1().setLogger({});
}
