#pragma once
// The test data a measuring-window test starts from: tolerance 1 ('T5',
// 5 % / the given watts, 2 1/min, medical devices, method 'M'), recipe 1
// ('R1') with the given steps, a working standard 'N1', and the state of a
// chosen customer, device, recipe and direction.
#include <QString>

struct MessTestdaten {
    // Rows of Rezepte as (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart).
    QString schritte = QStringLiteral("(1, 1, 60, 100, 1), (1, 2, 70, 0, 2)");
    int watt = 3;
    bool normal = true;   // a working-standard row, unless the table holds one
};

void fnc_MessTestdatenAnlegen(const MessTestdaten& d = {});
