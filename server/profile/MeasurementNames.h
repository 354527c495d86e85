#pragma once
// The measurements a profile lists name expressions the server evaluates:
// the specifications of the optimizer's runs and its error curves, the
// sensitivity measurements (those its last run could not use and its
// results among them), the Monte Carlo measurements and the parametric
// plotter's. No expression a person writes comes near kLongestMeasurement
// characters; a longer name is no measurement but a damaged or forged file,
// and every step that shows or evaluates it would take time and memory in
// proportion to it (a name of 10 MB held a Monte Carlo run for minutes). So
// such a profile is refused as it is read, naming the entry, in one pass
// over the lists.

#include <cstddef>
#include <string>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

constexpr std::size_t kLongestMeasurement = 4096;

// False, with a text naming the list's entry, its simulation profile, the
// name's length and the limit, when one of those lists names a measurement
// longer than kLongestMeasurement characters.
bool FindOverlongMeasurement(const ProfileContents& contents, std::string& error);

}  // namespace corvant::server
