#pragma once
// The main window's commands that open the master-data windows.
//  - fnc_mnuKunden_Click: pbKunde / mnuKunden: shows frmKunden.
//  - fnc_mnuGerät_Click: pbGerät / mnuGerät / next step 2: the device list
//    when the current customer has devices, else the new-device dialog with
//    its note "Noch kein Gerät vorhanden!" (error code 6000).
//  - fnc_mnuToleranzen_Click: mnuToleranzen: shows frmToleranzen; the main
//    window stays enabled.
void fnc_mnuKunden_Click();
void fnc_mnuGerät_Click();
void fnc_mnuToleranzen_Click();
