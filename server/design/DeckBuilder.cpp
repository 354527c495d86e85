#include "server/design/DeckBuilder.h"

#include <algorithm>

#include "server/design/SpiceText.h"
#include "server/sim/VectorNames.h"

namespace corvant::server {

namespace {

constexpr std::size_t kMaxVectorName = 256;
constexpr std::size_t kSavesPerLine = 8;

// A name the ".save" line reads as one vector and nothing else.
bool CheckVectorName(const std::string& name, std::string& error) {
  bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7f; });
  if (name.empty() || name.size() > kMaxVectorName || !printable ||
      name.find_first_of(";$\"'{}=*") != std::string::npos) {
    error = "'" + name + "' is not a vector name";
    return false;
  }
  if ((StartsWithNoCase(name, "v(") || StartsWithNoCase(name, "i(")) && name.find(',') != std::string::npos) {
    error = "'" + name + "' is not one vector: ask for the voltage of each node";
    return false;
  }
  return true;
}

}  // namespace

bool BuildDeck(const Design& design, const SimulationProfile& profile, const std::vector<ValueOverride>& overrides,
               const std::vector<std::string>& vectors, SimJob& job, std::string& error) {
  std::vector<std::string> saves;
  for (const std::string& vector : vectors) {
    if (!CheckVectorName(vector, error)) return false;
    std::string name = ToLower(vector);
    if (std::find(saves.begin(), saves.end(), name) == saves.end()) saves.push_back(std::move(name));
  }
  std::string deck = design.Title().empty() ? design.NetlistPath().filename().string() : design.Title();
  deck += '\n';
  if (!design.WriteStatements(overrides, deck, error)) return false;
  for (std::size_t i = 0; i < saves.size(); i += kSavesPerLine) {
    deck += ".save";
    for (std::size_t j = i; j < saves.size() && j < i + kSavesPerLine; ++j) deck += ' ' + SimulatorVectorName(saves[j]);
    deck += '\n';
  }
  for (const std::string& line : profile.optionLines) deck += line + '\n';
  deck += profile.analysisLine + "\n.end\n";
  job.deck = std::move(deck);
  job.vectors = std::move(saves);
  job.kind = profile.kind;
  job.scaleName = profile.ScaleName();
  return true;
}

}  // namespace corvant::server
