#pragma once
// The register of every message table, walked by one test: a table added for a
// new subsystem is entered here.
#include "kernel/meldung.h"
#include <vector>

struct MeldungRegister {
    const char* subsystem;
    const MeldungTabelle& (*tabelle)();
};

const std::vector<MeldungRegister>& alleMeldungstabellen();
