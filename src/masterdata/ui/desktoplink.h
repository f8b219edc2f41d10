#pragma once
// What the master-data windows touch of the main window: its boxes, the
// enabled state of its commands and of the window itself, reached by
// objectName so that they do not depend on its member layout. When the main
// window is not loaded, reads give "" and writes do nothing.
#include <QString>

QString fnc_DesktopText(const char* box);
void fnc_DesktopSetText(const char* box, const QString& text);
// A button or a menu item (QAction) of the main window.
void fnc_DesktopEnable(const char* befehl, bool an);
void fnc_DesktopFensterEnable(bool an);
// Applies the main window's command-availability rules from its boxes.
void fnc_DesktopFreigeben();
