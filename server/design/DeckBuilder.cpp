/*
 * Turns a design, a simulation profile, value overrides and wanted vectors into a simulator job,
 * and checks vector names against the design. BuildDeck validates and de-duplicates the vectors,
 * then writes the title line and the design's statements through Design::WriteStatements. It
 * follows them with the .save lines, the profile's option and analysis lines and .end.
 * BuildCircuitChanges splits overrides into changes for a loaded circuit, each with its restored
 * original number, and overrides that must stay in the deck text, using DeviceValueParameter to
 * decide.
 */
#include "server/design/DeckBuilder.h"

#include <algorithm>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"
#include "server/sim/VectorNames.h"

namespace corvant::server {

namespace {

// Longest vector name CheckVectorName accepts.
constexpr std::size_t kMaxVectorName = 256;
// Names per .save line; a longer list is split over several lines.
constexpr std::size_t kSavesPerLine = 8;

// A name the ".save" line reads as one vector and nothing else.
bool CheckVectorName(const std::string& name, std::string& error) {
  // Every character must be visible ASCII, since a blank or control character would split or break
  // the .save line.
  bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7f; });
  if (name.empty() || name.size() > kMaxVectorName || !printable ||
      name.find_first_of(";$\"'{}=*") != std::string::npos) {
    error = "'" + name + "' is not a vector name";
    return false;
  }
  // "v(a,b)" asks for a voltage between two nodes, which is not one saved vector; the caller must
  // ask for v(a) and v(b).
  if ((StartsWithNoCase(name, "v(") || StartsWithNoCase(name, "i(")) && name.find(',') != std::string::npos) {
    error = "'" + name + "' is not one vector: ask for the voltage of each node";
    return false;
  }
  return true;
}

// The number a value text stands for, written as the simulator reads it
// back exactly; empty for an expression.
std::string RestoreText(const std::string& value) {
  // "10k" gives its number formatted back by FormatSpiceNumber; "{rval}" does not parse and gives
  // an empty text.
  std::optional<double> number = ParseSpiceNumber(value);
  return number ? FormatSpiceNumber(*number) : std::string();
}

}  // namespace

bool DesignHasVector(const Design& design, std::string_view vector, std::string& error) {
  // Takes the text between the prefix and the closing character: for "v(out)" with open 2 this is
  // "out"; "v()" or a text not ending in close gives an empty view.
  auto inner = [&](std::size_t open, char close) -> std::string_view {
    if (vector.size() < open + 2 || vector.back() != close) return {};
    return vector.substr(open, vector.size() - open - 1);
  };
  std::string_view node = StartsWithNoCase(vector, "v(") ? inner(2, ')') : std::string_view();
  std::string_view part = StartsWithNoCase(vector, "i(") ? inner(2, ')') : std::string_view();
  // "@r1[p]" names part "r1", the text after '@' up to the bracket; without a bracket, the whole
  // rest.
  if (vector.rfind('@', 0) == 0) part = vector.substr(1, vector.find('[') == std::string_view::npos ? std::string_view::npos : vector.find('[') - 1);
  // A terminal suffix is dropped: "i(q1:c)" gives part "q1".
  part = part.substr(0, part.find(':'));
  std::string_view name = node.empty() ? part : node;
  // Names with a dot lie inside a subcircuit call, and vectors of other kinds give an empty name;
  // both are left to the simulator.
  if (name.empty() || name.find('.') != std::string_view::npos) return true;
  if (!node.empty()) {
    // Ground needs no part joining it.
    if (node == "0" || EqualsNoCase(node, "gnd")) return true;
    for (const DesignPart& candidate : design.Parts()) {
      for (const std::string& joined : candidate.nodes) {
        if (EqualsNoCase(joined, node)) return true;
      }
    }
    error = "the design has no node '" + platform::EchoedText(node) + "', so " + platform::EchoedText(vector) +
            " cannot be had";
    return false;
  }
  if (design.FindPart(part) != nullptr) return true;
  error = "the design has no part '" + platform::EchoedText(part) + "', so " + platform::EchoedText(vector) +
          " cannot be had";
  return false;
}

const char* DeviceValueParameter(char kind) {
  switch (kind) {
    case 'R': return "resistance";
    case 'C': return "capacitance";
    case 'L': return "inductance";
    case 'V':
    case 'I': return "dc";
    case 'E':
    case 'F':
    case 'G':
    case 'H': return "gain";
    case 'K': return "coefficient";
    // Any other letter, such as 'Q', gives null, so BuildCircuitChanges keeps that override in the
    // deck.
    default: return nullptr;
  }
}

bool BuildCircuitChanges(const Design& design, const std::vector<ValueOverride>& overrides,
                         std::vector<CircuitChange>& changes, std::vector<ValueOverride>& inDeck,
                         std::string& error) {
  // Everything is checked first, so a bad override fails before the outputs are cleared, and each
  // name below is known to be exactly one part or parameter.
  if (!design.CheckOverrides(overrides, error)) return false;
  changes.clear();
  inDeck.clear();
  for (const ValueOverride& override : overrides) {
    if (const DesignParameter* parameter = design.FindParameter(override.name)) {
      // Names are lowered, and the last element is the original value as a number, empty when it
      // is an expression.
      changes.push_back({CircuitChange::Target::Parameter, ToLower(parameter->name), {}, override.value,
                         RestoreText(parameter->value)});
      continue;
    }
    const DesignPart* part = design.FindPart(override.name);
    const char* parameter = DeviceValueParameter(part->kind);
    // A part kind with no changeable parameter keeps its override for the run's own deck.
    if (parameter == nullptr) {
      inDeck.push_back(override);
      continue;
    }
    changes.push_back({CircuitChange::Target::Device, ToLower(part->reference), parameter, override.value,
                       RestoreText(part->value)});
  }
  return true;
}

bool BuildDeck(const Design& design, const SimulationProfile& profile, const std::vector<ValueOverride>& overrides,
               const std::vector<std::string>& vectors, SimJob& job, std::string& error) {
  std::vector<std::string> saves;
  for (const std::string& vector : vectors) {
    if (!CheckVectorName(vector, error)) return false;
    std::string name = ToLower(vector);
    // Duplicates are compared after lowering, so "V(OUT)" and "v(out)" give one save, kept at the
    // first position.
    if (std::find(saves.begin(), saves.end(), name) == saves.end()) saves.push_back(std::move(name));
  }
  // An empty first line falls back to the netlist's file name as the title.
  std::string deck = design.Title().empty() ? design.NetlistPath().filename().string() : design.Title();
  deck += '\n';
  if (!design.WriteStatements(overrides, deck, error)) return false;
  // 20 vectors at 8 per line give three .save lines of 8, 8 and 4 names; with no vectors, no .save
  // line is written.
  for (std::size_t i = 0; i < saves.size(); i += kSavesPerLine) {
    deck += ".save";
    for (std::size_t j = i; j < saves.size() && j < i + kSavesPerLine; ++j) deck += ' ' + SimulatorVectorName(saves[j]);
    deck += '\n';
  }
  for (const std::string& line : profile.optionLines) deck += line + '\n';
  deck += profile.analysisLine + "\n.end\n";
  // The job is written only after every step succeeded, so a failing call leaves it untouched.
  job.deck = std::move(deck);
  job.vectors = std::move(saves);
  job.kind = profile.kind;
  job.scaleName = profile.ScaleName();
  return true;
}

}  // namespace corvant::server
