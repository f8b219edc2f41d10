#pragma once
// The step notice between the measuring cycles: it keeps the measuring
// window disabled for two seconds, then enables it again; the measuring
// window's activation that follows starts the next cycle (or closes it at
// the end of measuring).
#include "platform/ui/hinweisfenster.h"

class frmMeldung : public Hinweisfenster {
public:
    frmMeldung();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};
