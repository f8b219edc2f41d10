#pragma once
// The registry of window texts: for each window that has a text table, its
// name, the table, its text procedure and a way to load it. Each subsystem
// lists its own windows beside their text procedures (<subsystem>/ui/settexts_*.h);
// the shell joins the lists (shell/ui/fenstertexte.h), and one test walks
// every row: the window loads, the procedure sets every row in both
// languages, every control the table names exists.
#include "platform/ui/window.h"
#include "texts/texttable.h"
#include <vector>

struct FensterTexte {
    const char* name;                  // the window; its table is texte_<name>()
    const TextTabelle& (*tabelle)();
    void (*setTexts)();                // fnc_SetTexts_<name>
    QWidget& (*laden)();               // loads the window (or finds it loaded)
};
using FensterTexteListe = std::vector<FensterTexte>;

template <class T>
QWidget& fnc_FensterLaden()
{
    return form<T>();
}
