#pragma once
// The pattern match of the classic LIKE operator, on texts in memory:
//   *       any run of characters (also none)
//   ?       exactly one character
//   #       exactly one digit 0-9
//   [abc]   one of the characters listed; ranges such as [a-z]; [!...]
//           negates; [*], [?], [#] and [[] stand for the character itself
// Letter case is ignored (umlauts too). A pattern with an unclosed bracket
// matches nothing. A text equal to the pattern (case ignored) always matches,
// so a name with brackets or wildcards finds itself.
#include <QString>

bool fnc_PasstMuster(const QString& text, const QString& muster);
