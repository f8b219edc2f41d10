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
