#pragma once
// What the server needs to know of a design and of its folder's simulation
// profiles, behind one interface: the netlist reader provides it, and tests
// give a fake. The design-properties object, the alias service, the
// simulation-profile list and the default sensitivity parameters read this,
// never a netlist themselves.

#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

// A value of a part the analyses may vary: for R, C and L parts the value,
// named by the part's letter ("r", "c", "l"); for the parameter part "PARAM"
// each .param parameter. Texts as the netlist writes them; empty when absent.
struct DesignPropertyInfo {
  std::string name;
  std::string value;
  std::string minimum;
  std::string maximum;
  std::string tolerance;     // per cent
  std::string distribution;  // "gauss" or "uniform"
  std::string source;        // "file:line" of the value
};

struct DesignPartInfo {
  std::string name;  // as written: "R1", "PARAM"
  std::string kind;  // the kind letter, upper case: "R", "Q", "P" for PARAM
  std::vector<DesignPropertyInfo> properties;
};

// A device with its pins, for the alias service: pin names and the nodes
// they connect to, in the same order.
struct DesignDeviceInfo {
  std::string name;
  std::vector<std::string> pins;
  std::vector<std::string> nodes;
};

struct DesignInfo {
  std::vector<DesignPartInfo> parts;
  std::vector<DesignDeviceInfo> devices;
  std::vector<std::string> nodes;  // every node name as written, ground excluded
};

// One simulation profile file of a design folder, "<name>.sim".
struct SimulationProfileInfo {
  std::string name;         // the file's name without its extension ("tran"): its data go under it
  std::string profileName;  // the file's name ("tran.sim"), as specifications name the profile
  std::string path;         // the profile file
  std::string viewerName;   // the name the waveform viewer shows
  short kind = 3;           // 0 transient, 1 DC sweep, 2 AC, 3 other
  std::string sweepName;    // a DC sweep's swept variable
};

// The profile a specification or the program names, by either of its names,
// without regard to case; null when the list has none.
const SimulationProfileInfo* FindSimulationProfile(const std::vector<SimulationProfileInfo>& profiles,
                                                   std::string_view name);

class DesignSource {
 public:
  virtual ~DesignSource();
  // Reads the design of a netlist; false with a text naming the file and line.
  virtual bool ReadDesign(const std::string& netlistPath, DesignInfo& design, std::string& error) = 0;
  // The simulation profiles of a design folder, in name order.
  virtual std::vector<SimulationProfileInfo> ListSimulationProfiles(const std::string& designFolder) = 0;
  // Whether a file, by its name, is a netlist this source reads.
  virtual bool IsNetlistName(const std::string& path) const = 0;
};

}  // namespace corvant::server
