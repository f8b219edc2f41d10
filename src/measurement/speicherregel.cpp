#include "measurement/speicherregel.h"

Schrittart fnc_Schrittart(const QString& messArt)
{
    if (messArt == QLatin1String("Leistungsmessung") || messArt == QLatin1String("Power Measurement"))
        return Schrittart::Leistung;
    if (messArt == QLatin1String("Drehzahlmessung") || messArt == QLatin1String("Speed Measurement"))
        return Schrittart::Drehzahl;
    return Schrittart::Keine;
}

bool fnc_MesswerteVollständig(Schrittart art, const QString& istN, const QString& istD, const QString& istP,
                              const QString& ergoN)
{
    const bool rig = !istN.isEmpty() && !istD.isEmpty() && !istP.isEmpty();
    switch (art) {
    case Schrittart::Leistung: return rig;
    case Schrittart::Drehzahl: return rig && !ergoN.isEmpty();
    case Schrittart::Keine: break;
    }
    return false;
}

Speicherentscheid fnc_Speicherregel(LiveBox box, Schrittart art, bool vollständig, bool wartend, bool epModus)
{
    using A = Speicheraktion;
    using F = Speicherfokus;
    if (art == Schrittart::Keine)
        return {};
    if (art == Schrittart::Drehzahl) {
        if (!vollständig || wartend)
            return {A::Sperren, F::Keiner};
        if (box == LiveBox::Drehmoment && epModus)
            return {};
        return {A::Freigeben, F::Keiner};
    }
    // Power step: the ergometer box plays no part in completeness.
    if (!vollständig) {
        if (box == LiveBox::Ergometer && epModus)
            return {};
        return {A::Sperren, F::Keiner};
    }
    if (wartend)
        return {A::Sperren, F::Keiner};
    switch (box) {
    case LiveBox::Drehmoment:
        return epModus ? Speicherentscheid{} : Speicherentscheid{A::Freigeben, F::Keiner};
    case LiveBox::Drehzahl:
        return {epModus ? A::Nichts : A::Freigeben, F::WennFensterAktiv};
    case LiveBox::Leistung:
        return {epModus ? A::Nichts : A::Freigeben, F::WennKnopfAktiv};
    case LiveBox::Ergometer:
        return epModus ? Speicherentscheid{} : Speicherentscheid{A::Freigeben, F::WennFensterAktiv};
    }
    return {};
}
