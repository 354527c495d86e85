#pragma once
// Vector names as the program writes them and as ngspice knows them. The
// program asks for a device's current as "i(r1)" or for a pin's as
// "i(q1:c)"; ngspice keeps only voltage sources' (and inductors') branch
// currents under "i(...)" and has the others as device quantities: "@r1[i]",
// "@q1[ic]". Every other name is ngspice's own and passes unchanged.

#include <string>
#include <string_view>

namespace corvant::server {

// The name to save and fetch for a lower-case vector name:
//   i(<dev>:<pin>)              -> @<dev>[i<pin>]   (transistor and diode pins)
//   i(r..), i(c..)              -> @<dev>[i]
//   i(d..)                      -> @<dev>[id]
//   i(i..)                      -> @<dev>[current]
std::string SimulatorVectorName(std::string_view name);

}  // namespace corvant::server
