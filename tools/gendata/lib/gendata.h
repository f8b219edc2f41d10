#pragma once
// Fills a database with the volume of years of use: customers, their devices,
// tolerances, recipes with their steps, working and archived protocols with
// measured values, safety and blood-pressure checks, the working standard and
// the lever-arm calibrations (with their reference row ID 1), the rig's
// uncertainty bands, and the final inspections (recipes, headers, judged steps). Deterministic for a given seed. One transaction,
// prepared statements.
#include "platform/database.h"
#include <cstdint>

struct GenUmfang {
    int kunden = 2000;
    int geräteJeKunde = 5;              // 10,000 devices
    int protokolle = 100000;            // spread over the devices
    int messwerteJeProtokoll = 10;      // 1,000,000 measured values
    int prozentArchiviert = 90;         // the rest stays in the working tables
    int prozentSicherheit = 20;         // protocols with a safety check
    int prozentBlutdruck = 10;          // protocols with a blood-pressure check (7 rows)
    int toleranzen = 12;
    int rezepte = 500;                  // recipes of 5 to 40 steps; the first has 40
    int kalibrierungen = 240;           // lever-arm calibrations, one a month for ten years
    int epRezepte = 12;                 // final-inspection recipes of 5 to 20 steps
    int epProtokolle = 30000;           // final-inspection headers, one per serial number
    int epSchritteJeProtokoll = 20;     // 600,000 judged steps
    uint32_t seed = 408;
};

struct GenErgebnis {
    int kunden = 0, geräte = 0, protokolle = 0, toleranzen = 0, rezepte = 0;
    long long rezeptSchritte = 0;
    long long messwerte = 0, sicherheit = 0, blutdruck = 0;
    int kalibrierungen = 0;
    int epRezepte = 0, epProtokolle = 0;
    long long epSchritte = 0;
};

// Appends to an open database that has the program's schema.
GenErgebnis fnc_Testdaten(Datenbank& db, const GenUmfang& umfang = {});
// Creates (or extends) the file with the schema, then appends the data.
GenErgebnis fnc_TestdatenDatei(const QString& pfad, const GenUmfang& umfang = {});
