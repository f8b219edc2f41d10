/*
 * Decides, after each change of a live box, what the store button does. fnc_Speicherentscheid is
 * the entry: it blocks while the values are not current, works out completeness from the boxes the
 * step's kind needs, then asks either the measuring window's rule or the older final-inspection
 * window's rule. A default Speicherentscheid (Nichts, Keiner) leaves the button as it is.
 */
#include "measurement/speicherregel.h"
#include "texts/texttable.h"

Schrittart fnc_Schrittart(const QString& messArt)
{
    // Code 1 is a power step and 2 a speed step; any other code gives Keine.
    switch (fnc_MessartAusText(messArt)) {
    case 1: return Schrittart::Leistung;
    case 2: return Schrittart::Drehzahl;
    default: return Schrittart::Keine;
    }
}

bool fnc_MesswerteVollständig(Schrittart art, const QString& istN, const QString& istD, const QString& istP,
                              const QString& ergoN)
{
    // Both kinds need the rig's three boxes; only a speed step also needs ergoN. Keine is never
    // complete.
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
    // An unknown kind leaves the button untouched.
    if (art == Schrittart::Keine)
        return {};
    if (art == Schrittart::Drehzahl) {
        if (!vollständig || wartend)
            return {A::Sperren, F::Keiner};
        // In final-inspection mode only the torque box leaves a complete speed step as it is; the
        // other boxes still release it.
        if (box == LiveBox::Drehmoment && epModus)
            return {};
        return {A::Freigeben, F::Keiner};
    }
    // Power step: the ergometer box plays no part in completeness.
    if (!vollständig) {
        // An ergometer change cannot alter a power step's completeness, so in final-inspection
        // mode it changes nothing.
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
        // In final-inspection mode the speed and power boxes still request the focus move, but
        // leave the button's state alone.
        return {epModus ? A::Nichts : A::Freigeben, F::WennFensterAktiv};
    case LiveBox::Leistung:
        return {epModus ? A::Nichts : A::Freigeben, F::WennKnopfAktiv};
    case LiveBox::Ergometer:
        return epModus ? Speicherentscheid{} : Speicherentscheid{A::Freigeben, F::WennFensterAktiv};
    }
    // Reached only for a box value outside the enum.
    return {};
}

Schrittart fnc_SchrittartDeutsch(const QString& messArt)
{
    // Only the exact German texts match; an English kind text gives Keine, and so no change.
    if (messArt == QStringLiteral("Leistungsmessung"))
        return Schrittart::Leistung;
    if (messArt == QStringLiteral("Drehzahlmessung"))
        return Schrittart::Drehzahl;
    return Schrittart::Keine;
}

Speicherentscheid fnc_SpeicherregelEP(LiveBox box, Schrittart art, bool vollständig, bool wartend, bool epModus)
{
    if (art == Schrittart::Keine)
        return {};
    Speicherentscheid e;
    // Blocking wins over final-inspection mode; a complete step in that mode keeps aktion Nichts.
    if (!vollständig || wartend)
        e.aktion = Speicheraktion::Sperren;
    else if (!epModus)
        e.aktion = Speicheraktion::Freigeben;
    // The focus is set even when blocked: an incomplete power step's speed box gives Sperren with
    // WennKnopfAktiv.
    if (art == Schrittart::Leistung && box != LiveBox::Drehmoment)
        e.fokus = Speicherfokus::WennKnopfAktiv;
    return e;
}

bool fnc_WerteSpeicherbar(const Aktualität& a)
{
    return a.aktuell();
}

Speicherentscheid fnc_Speicherentscheid(LiveBox box, Schrittart art, const Aktualität& a, const LiveWerte& w,
                                        bool wartend, bool epModus, bool altesFenster)
{
    // Checked before the kind, so stale values block even a step of kind Keine.
    if (!fnc_WerteSpeicherbar(a))
        return {Speicheraktion::Sperren, Speicherfokus::Keiner};
    const bool voll = fnc_MesswerteVollständig(art, w.istN, w.istD, w.istP, w.ergoN);
    return altesFenster ? fnc_SpeicherregelEP(box, art, voll, wartend, epModus)
                        : fnc_Speicherregel(box, art, voll, wartend, epModus);
}
