#include "app/RegisterAnalyses.h"

#include "smoke/RegisterSmoke.h"

void RegisterAnalyses() { RegisterSmoke(); }
