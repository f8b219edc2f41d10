#pragma once
// When a step may be stored: each change of a live box decides again
// whether the store button is released (enabled, light blue) or blocked,
// and whether the focus moves to it.
//  - A power step needs the rig's speed, torque and power; a speed step
//    also the ergometer's speed as typed.
//  - Set-points changed and not yet executed ("waiting") block storing:
//    the live values still belong to the set-points before.
//  - In final-inspection mode the store is automatic: the torque box never
//    releases, a power step is never released, the button stays hidden.
#include "devices/aktualitaet.h"
#include <QString>

enum class Schrittart { Keine, Leistung, Drehzahl };
enum class LiveBox { Drehzahl, Drehmoment, Leistung, Ergometer };
enum class Speicheraktion { Nichts, Freigeben, Sperren };
// A focus move to the store button, made only when the condition holds and
// the button can take the focus.
enum class Speicherfokus { Keiner, WennFensterAktiv, WennKnopfAktiv };

struct Speicherentscheid {
    Speicheraktion aktion = Speicheraktion::Nichts;
    Speicherfokus fokus = Speicherfokus::Keiner;
    bool operator==(const Speicherentscheid&) const = default;
};

// The kind of the step from the kind text, in either language.
Schrittart fnc_Schrittart(const QString& messArt);

// Whether the boxes the step's kind needs hold a value.
bool fnc_MesswerteVollständig(Schrittart art, const QString& istN, const QString& istD, const QString& istP,
                              const QString& ergoN);

Speicherentscheid fnc_Speicherregel(LiveBox geändert, Schrittart art, bool vollständig, bool wartend, bool epModus);

// The older final-inspection window's rule: the kind only from the German
// kind texts; every box acts alike for both kinds (not complete or waiting:
// block; else release, but nothing in final-inspection mode); a power step's
// speed, power and ergometer boxes then move the focus to the store button
// when it can take it.
Schrittart fnc_SchrittartDeutsch(const QString& messArt);
Speicherentscheid fnc_SpeicherregelEP(LiveBox geändert, Schrittart art, bool vollständig, bool wartend, bool epModus);

// ---- May these values be stored? ------------------------------------------------
// The one answer the measuring window shows and every store asks (Speichern,
// the cycle's end store, the final inspection's automatic store).

// The live boxes as the window shows them.
struct LiveWerte {
    QString istN, istD, istP, ergoN;
};

// The values shown may be stored now: they are current by the rule
// (devices/aktualitaet.h: a whole frame taken, none dropped since, the next
// not overdue, both ports working). Every store asks it at the moment it
// stores (a click may come between the overdue moment and the greying).
bool fnc_WerteSpeicherbar(const Aktualität& a);

// What the store button shows after a change of a live box or of the rule's
// state: blocked (no focus move) while the values may not be stored;
// otherwise the storing rule of the window for that box, with the boxes the
// step's kind needs (fnc_Speicherregel, or the older final-inspection
// window's fnc_SpeicherregelEP).
Speicherentscheid fnc_Speicherentscheid(LiveBox geändert, Schrittart art, const Aktualität& a, const LiveWerte& w,
                                        bool wartend, bool epModus, bool altesFenster);
