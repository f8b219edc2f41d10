/*
 * Hands out protocol numbers. It gives the next number over both protocol tables and its caption
 * text. It also offers the combined step the dialogs use to store that number in gProtokollID.
 */
#include "measurement/protokollnummer.h"
#include "kernel/errorreport.h"
#include "kernel/state.h"
#include "platform/numbers.h"

int32_t fnc_NächsteProtokollNr(Datenbank& db)
{
    const QVariant temp = db.scalar(QStringLiteral("SELECT Max(ProtokollID) FROM Protokoll_temp"));
    const QVariant archiv = db.scalar(QStringLiteral("SELECT Max(ProtokollID) FROM Protokoll"));
    // Max over an empty table gives Null, which counts as 0, so two empty tables yield 1. Highest
    // numbers 41 in Protokoll_temp and 57 in Protokoll give 58.
    const long long höchste = std::max(temp.isNull() ? 0LL : temp.toLongLong(),
                                       archiv.isNull() ? 0LL : archiv.toLongLong());
    // Numbers are 32-bit like the other keys; CLng raises the overflow beyond them.
    return int32_t(CLng(double(höchste + 1)));
}

QString fnc_ProtokollNrText(int32_t nummer) { return QString::number(nummer) + QStringLiteral(" - "); }

std::optional<QString> fnc_GetNextProtokollID()
{
    try {
        const int32_t nr = fnc_NächsteProtokollNr(*gDatenbank);
        gProtokollID = nr;
        return fnc_ProtokollNrText(nr);
    } catch (const AppError& e) {
        fnc_Fehlermeldung(QStringLiteral("9702"), e);
        return std::nullopt;
    }
}
