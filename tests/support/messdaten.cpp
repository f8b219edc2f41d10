/*
 * Fills the open database with the rows a measuring-window test needs and points the global
 * selection state at them: customer, device, recipe and tolerance 1, method "M", clockwise
 * direction and an examiner.
 */
#include "support/messdaten.h"
#include "kernel/state.h"
#include "platform/database.h"

void fnc_MessTestdatenAnlegen(const MessTestdaten& d)
{
    auto& db = *gDatenbank;
    db.execute(QStringLiteral("INSERT INTO Toleranzen (ID, Bezeichnung, Prozent, Watt, GrenzAbw, GKlasse, Messverfahren)"
                              " VALUES (1, 'T5', 5, ?1, 2, 'Medizinische Geräte', 'M')"),
               {d.watt});
    db.execute(QStringLiteral("INSERT INTO Rezeptnamen (RezeptID, RezName, ToleranzID) VALUES (1, 'R1', 1)"));
    // schritte is appended as raw SQL, so it must be a comma-separated list of parenthesised rows.
    db.execute(QStringLiteral("INSERT INTO Rezepte (RezeptID, Prüfschritt, Drehzahl, Leistung, Prüfart) VALUES ")
               + d.schritte);
    // The count keeps a second standard row out when the table already has one.
    if (d.normal && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Normalkalibrierdaten")).toInt() == 0)
        db.execute(QStringLiteral("INSERT INTO Normalkalibrierdaten (NK_ID, SerienNr) VALUES (1, 'N1')"));
    gKundenID = 1;
    gGerätID = 1;
    gRezeptID = 1;
    gToleranzID = 1;
    gMessverfahren = "M";
    gDrehrichtung = kDrehrichtungRechts;
    gPrüfer = "Anna";
}
