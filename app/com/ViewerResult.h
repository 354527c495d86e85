#pragma once
// Whether the waveform viewer holds the data of the last run: the simulator
// side reports it to the main frame after a load, and a show request that
// could not reach the viewer clears it. The manager and the optimizer's
// views read it. User-interface thread only.

extern bool g_vistelDataLoaded;
