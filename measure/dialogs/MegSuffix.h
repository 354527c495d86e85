#pragma once
// The correction the import of stored measurements makes: the simulator's
// waveform viewer reads a capital "M" after a number as mega, while this
// program (like the simulator) reads "m" and "M" alike as milli. A number
// followed by a capital "M" that does not begin "Me..." or "Mi..." gets
// "Meg" in its place.

#include <string>

// The measurement with the correction made; `changed` tells whether it made
// one. Numbers are read as the C locale reads them, whatever the process's
// locale.
std::string WithMegSuffixes(const std::string& measurement, bool& changed);
