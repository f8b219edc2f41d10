#pragma once
// A two-second notice (the end of the running-in); closes itself.
#include "platform/ui/hinweisfenster.h"

class frmMeldung1 : public Hinweisfenster {
public:
    frmMeldung1();
    void Form_Load() override;
};
