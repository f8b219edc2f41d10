#include "devices/ergometer.h"
#include "texts/meldungen_devices.h"
#include "devices/modcom.h"
#include "devices/rigports.h"
#include "devices/rigprotokoll.h"
#include "kernel/errorreport.h"
#include "platform/messages.h"
#include "platform/waits.h"
#include "kernel/state.h"

#include <QDeadlineTimer>

QString fnc_Transformation(const QString& text)
{
    try {
        return fnc_TransformationText(text);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("mSI 4"), e);
        return QString();
    }
}

std::optional<QString> fnc_ReadErgometerDrehzahl()
{
    CommPort& port = MSComm2();
    try {
        if (!port.PortOpen())
            port.setPortOpen(true);
        port.discardInput();
        gTimeoutErgometer = kFalsch;
        QDeadlineTimer frist(skaliert(kErgometerTimeoutMs), Qt::PreciseTimer);
        auto abgelaufen = [&] {
            if (frist.hasExpired())
                gTimeoutErgometer = kWahr;
            return gTimeoutErgometer != 0;
        };
        // Old input never counts: what is still coming in (the rest of a
        // reply to an earlier query that gave up) is dropped as well, until
        // the line has been quiet for a moment. Only then the query goes out.
        QDeadlineTimer ruhe(skaliert(kErgometerRuheMs), Qt::PreciseTimer);
        warteBis([&] {
            if (port.InBufferCount() > 0) {
                port.discardInput();
                ruhe = QDeadlineTimer(skaliert(kErgometerRuheMs), Qt::PreciseTimer);
            }
            return ruhe.hasExpired() || abgelaufen();
        }, -1, 5);
        ErgoAntwortParser antwort;
        if (!abgelaufen()) {
            port.Output(fnc_TransformationText(QStringLiteral("D[13]")));
            // The reply counts when its four bytes are in, however many
            // reads they took.
            warteBis([&] {
                if (port.InBufferCount() > 0) {
                    for (char c : port.Input())
                        if (antwort.feed(uint8_t(c)) != ErgoAntwortParser::Offen)
                            break;
                }
                return antwort.stand() != ErgoAntwortParser::Offen || abgelaufen();
            }, -1, 5);
        }
        if (antwort.stand() == ErgoAntwortParser::Fehler)
            throw AppError(fehler::kTypUnvertraeglich, QStringLiteral("Type mismatch"));
        if (antwort.stand() == ErgoAntwortParser::Fertig || antwort.stand() == ErgoAntwortParser::Falsch) {
            const QString text = antwort.text();
            if (rigAnzeige().ergometerDrehzahl)
                rigAnzeige().ergometerDrehzahl(text);
            return text;
        }
        fnc_Meldung(MeldungGeräte::KeineKommunikationErgometer);
        gTimeoutErgometer = kFalsch;
        return std::nullopt;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return std::nullopt;
        }
        fnc_Fehlermeldung(QStringLiteral("mSI 1"), e);
        return std::nullopt;
    }
}

bool fnc_ErgometerSenden(const QString& gespeichert, bool verwerfen, bool schliessen)
{
    const QString text = fnc_Transformation(gespeichert);
    if (text.isEmpty())
        return false;
    CommPort& port = MSComm2();
    try {
        if (!port.PortOpen())
            port.setPortOpen(true);
        if (verwerfen)
            port.discardInput();
        port.Output(text);
        if (schliessen)
            port.setPortOpen(false);
        return true;
    } catch (const AppError& e) {
        if (e.nummer() == fehler::kUngueltigerPort) {
            gSecondInterfaceVorhanden = kFalsch;
            return false;
        }
        fnc_Fehlermeldung(QStringLiteral("mSI 1"), e);
        return false;
    }
}
