#include "support/ui/fensterbuehne.h"
#include "platform/ui/window.h"

FensterBühne::~FensterBühne() { Fenster::unloadAll(); }
