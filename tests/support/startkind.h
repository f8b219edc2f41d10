#pragma once
// A start of the program in a child process (its own process, as a second
// program would be), and scripted message boxes with something to do when
// one shows.
#include "platform/messages.h"
#include "support/kindprozess.h"

#include <QString>
#include <functional>

// Scripted answers, with something to do when a message shows, and when the
// notice of a wait shows (the wait goes on once it has run).
class MeldungenMitHaken : public ScriptedMessages {
public:
    std::function<void()> haken;
    std::function<void()> hinweisHaken;
    int msgBox(const QString& prompt, int style, const QString& title) override;
    int hinweisZeigen(const QString& text, const QString& title) override;
};

// The start (fnc_OpenDatabase) in a child process. It stops at its halt,
// reports that, and goes on when told; at its end it reports the result of
// the opening and its messages.
class StartImKind {
public:
    enum Halt {
        AnDerNaht,   // where it has checked the files, before it renames any (it holds the folder's lock)
        ImKasten,    // in its first message box
    };
    // `nachDemÖffnen` runs in the child while its database is open (a store,
    // for one); what it returns is reported as one more line.
    explicit StartImKind(double zeitFaktor, Halt halt = AnDerNaht,
                         const std::function<QString()>& nachDemÖffnen = {});
    // Whether the start reached its halt within `ms` (it waits there then).
    bool amHaltBinnen(int ms);
    // Lets it go on past its halt.
    void weiter() { m_kind.weiter(); }
    // Its result (0 open, 1 failed) and its messages (each ending with a line
    // break), once it has ended within `ms`; -1 when it did not.
    int ende(QString& meldungen, int ms = 30000);
    // A crash: the process ends where it stands.
    void abbrechen() { m_kind.abbrechen(); }

private:
    char lies(int ms);
    KindProzess m_kind;
    char m_zurück = 0;   // read by amHaltBinnen() and not its answer
};
