// Feeds the netlist reader, the simulation-profile reader and the deck
// builder with arbitrary text. The input is cut at NUL bytes into a netlist,
// up to three files it may include ("a.inc", "b.inc", "c.inc") and a
// simulation profile, all served from memory.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/design/DeckBuilder.h"

using namespace corvant::server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static const char* const kNames[] = {"/d/top.cir", "/d/a.inc", "/d/b.inc", "/d/c.inc", "/d/p.sim"};
  std::map<std::string, std::string> files;
  for (const char* name : kNames) {
    std::size_t end = input.find('\0');
    files[name] = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  NetlistFileLoader loader = [&files](const std::filesystem::path& file, std::string& text, std::string& error) {
    auto it = files.find(file.generic_string());
    if (it == files.end()) {
      error = "no such file";
      return false;
    }
    text = it->second;
    return true;
  };
  Design design;
  SimulationProfile profile;
  std::string error;
  bool haveProfile = ParseSimulationProfile(files["/d/p.sim"], "/d/p.sim", profile, error);
  if (!design.Read("/d/top.cir", loader, error)) return 0;
  std::vector<ValueOverride> overrides;
  for (const DesignPart& part : design.Parts()) overrides.push_back({part.reference, part.value.empty() ? "1" : "2k"});
  for (const DesignParameter& parameter : design.Parameters()) overrides.push_back({parameter.name, "{3}"});
  std::string statements;
  design.WriteStatements(overrides, statements, error);
  if (haveProfile) {
    SimJob job;
    BuildDeck(design, profile, {}, {"v(out)", "i(q1:c)"}, job, error);
  }
  return 0;
}
