#pragma once
// The rig bench for tests with windows: the windows are unloaded first, while
// the ports and the simulator are still there, then the bench is put back.
#include "support/rigbuehne.h"

class FensterBühne : public RigBühne {
public:
    using RigBühne::RigBühne;
    ~FensterBühne();
};
