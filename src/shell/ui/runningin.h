#pragma once
// The main window's motor, direction and running-in controls. The main
// window's handlers (pbDrehR_Click, pbMotein_Click, pbMotaus_Click,
// tiEinlauf_Timer) call these.
void fnc_pbDrehR_Click();
void fnc_pbMotein_Click();
void fnc_pbMotaus_Click();
void fnc_tiEinlauf_Timer();
