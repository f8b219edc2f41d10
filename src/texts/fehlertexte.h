#pragma once
// The description of an error for a message box or a log line, in a language
// of the program: an error of the database engine (AppError::engineCode() set)
// is described from the table of engine errors, since the engine's own text is
// English; any other error keeps its description.
#include "platform/errors.h"
#include <QString>

// sprache: 1 German, 2 English (any other value: German).
QString fnc_FehlerText(const AppError& e, int sprache);
