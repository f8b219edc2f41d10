#pragma once
// Words that say a box's text is English, or German: a box in one language
// holds none of the other's. Each returns the first such word found, empty
// when there is none. Paths belong to no language: leave them out first.
#include <QString>

// The database engine's English (every text of its result codes and the
// words its messages are made of), the system's English for errors on files
// and folders, and plain English words.
QString englischGefunden(const QString& text);
// German words and letters.
QString deutschGefunden(const QString& text);
// The word of the language other than `sprache` (2 English, any other value
// German) that `text` holds.
QString fremdeWorte(const QString& text, int sprache);
