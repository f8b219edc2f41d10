#pragma once
// Makes an update disc's database: a database of this program at a given
// schema version, with ToDo holding the update's code and, for a new
// calibration of the working standard, Normalkalibrierdaten_neu with the
// lever-arm rows that belong to it, and uncertainty bands. Used by the tests and by tools/updatedisc.
#include "platform/database.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct UpdateCD {
    QString code = QStringLiteral("301");   // the migration code; null: no ToDo at all
    bool ja = true;                         // ToDo.ja of the row
    int version = -1;                       // schema version; -1 the newest of the steps
    // A new calibration: Normalkalibrierdaten_neu with `kalibrierZeilen` rows
    // of this calibrated-until date (an invalid date: a row without date).
    std::optional<QDate> kalibriertBis;
    int kalibrierZeilen = 1;
    QString seriennummer = QStringLiteral("CD-4711");
    int hebelarmZeilen = 1;                 // lever-arm rows the disc brings
    int bänder = 0;                         // rows of each uncertainty-band table the disc brings
};

// Writes the disc to `pfad` (replaced when it exists). Raises AppError.
void fnc_UpdateCDErstellen(const QString& pfad, const UpdateCD& cd, const std::vector<SchemaSchritt>& schritte);
