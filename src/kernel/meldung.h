#pragma once
// Messages as data: a message box with its text and title in German and
// English is one row of its subsystem's table; code names the row by a key.
// The tables live with the texts (src/texts/meldungen_*); this is the
// mechanism that shows a row in the program's language gSprache.
#include <QString>
#include <QStringList>
#include <type_traits>
#include <vector>

// What a value of gSprache other than 1 (German) and 2 (English) shows.
enum class SonstSprache {
    Nichts,        // no box
    NullDeutsch,   // 0 (before a language is chosen) German, any other value no box
    Englisch,      // every value but 1 English
    Deutsch,       // every value but 2 German
};

struct MeldungZeile {
    int schlüssel;         // the key's value; a table's rows stand in the order of their keys
    const char* name;      // the key's name, for reports of the test that walks the tables
    int stil;              // buttons | icon | default button (mb::)
    const char* de;        // text and title; nullptr = no box in this language
    const char* titelDe;
    const char* en;
    const char* titelEn;
    SonstSprache sonst = SonstSprache::Nichts;
};

using MeldungTabelle = std::vector<MeldungZeile>;

// 1 German, 2 English, 0 no box: the language a row shows for `sprache`.
int meldungsSprache(const MeldungZeile& z, int sprache);
// The language of a description told inside a box or a log line whose own
// language is decided elsewhere: English for 2, German for every other value
// (a description is always told).
int beschreibungsSprache(int sprache);
// The text and title of a row for a language (1 or 2) with %1..%9 replaced by
// the arguments in one pass (an argument's own "%1" stays as it is); null
// strings when the row has no text in that language.
QString meldungsText(const MeldungZeile& z, int sprache, const QStringList& args = {});
QString meldungsTitel(const MeldungZeile& z, int sprache);

// Shows the row in gSprache's language through the message service and
// returns the answer; 0 when no box is shown for that language.
int fnc_Meldung(const MeldungZeile& z, const QStringList& args = {});

// Shows the row as the notice of a wait (no button, no answer) into
// `hinweis`, in gSprache's language; nothing when the row has no text in it.
class Wartehinweis;
void fnc_Wartehinweis(Wartehinweis& hinweis, const MeldungZeile& z, const QStringList& args = {});

// The same, named by a subsystem's key: meldungsZeile(key) is declared beside
// the key's enum.
template <typename Key, typename... Args>
    requires std::is_enum_v<Key>
int fnc_Meldung(Key key, const Args&... args)
{
    return fnc_Meldung(meldungsZeile(key), QStringList{QString(args)...});
}
