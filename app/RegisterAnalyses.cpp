#include "app/RegisterAnalyses.h"

#include "sensitivity/RegisterSensitivity.h"

void RegisterAnalyses() { RegisterSensitivity(); }
