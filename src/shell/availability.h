#pragma once
// Which commands of the main window the selection boxes allow. One rule for
// every window that changes a box: the main window applies it in
// DesktopButton_Freigeben(), and the customer, device and recipe windows call
// that after they have written a box.
//  - device command (pbGerät, mnuGerät): a customer is chosen;
//  - safety check and blood pressure (pbSecControl, pbBlutdruck): customer
//    and device are chosen;
//  - test start (pbMessen, mnuStartMessen): customer, device and recipe are
//    chosen.
// A box counts as chosen when its text is not empty.
#include <QString>

struct DesktopAuswahl {
    QString kunde;     // txtKunde
    QString gerät;     // txtGerät (type; shown together with the ident number)
    QString gerätID;   // txtGerätID
    QString rezept;    // txtRezept
};

struct DesktopFreigabe {
    bool gerät = false;        // pbGerät, mnuGerät
    bool secControl = false;   // pbSecControl
    bool blutdruck = false;    // pbBlutdruck
    bool messen = false;       // pbMessen, mnuStartMessen
    bool operator==(const DesktopFreigabe&) const = default;
};

DesktopFreigabe fnc_DesktopFreigabe(const DesktopAuswahl& auswahl);
