#include "app/RegisterAnalyses.h"

void RegisterAnalyses() {}
