/*
 * Holds the single definition of the flag, false at start: no run data loaded.
 */
#include "app/com/ViewerResult.h"

bool g_vistelDataLoaded = false;
