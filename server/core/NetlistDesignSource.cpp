/*
 * Turns what the netlist reader reads into the DesignInfo the server answers with. Each part
 * becomes a part entry with at most one property and a device with its pins and nodes, and its new
 * non-ground nodes are added to the node list. The .param parameters become the properties of one
 * extra part placed after the real ones. It also lists a design folder's simulation profiles,
 * reading each file for its name, kind and sweep source.
 */
#include "server/core/NetlistDesignSource.h"

#include <algorithm>
#include <filesystem>

#include "server/design/Design.h"
#include "server/design/NetlistName.h"
#include "server/design/SimulationProfile.h"
#include "server/design/SpiceText.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

constexpr const char* kParameterPart = "PARAM";

std::string Written(const PartProperties& properties, std::string_view key) {
  const std::string* text = properties.Find(key);
  // A ";@" key that is absent gives an empty text, not a failure.
  return text == nullptr ? std::string() : *text;
}

DesignPropertyInfo PropertyOf(std::string name, const std::string& value, const PartProperties& properties,
                              const SourceLocation& source) {
  DesignPropertyInfo property{std::move(name), value, Written(properties, "min"), Written(properties, "max"),
                              Written(properties, "tol"), {}, source.file + ":" + std::to_string(source.line)};
  if (properties.tolerance) {
    // Any distribution other than Uniform is reported as "gauss".
    property.distribution = properties.tolerance->distribution == ToleranceDistribution::Uniform ? "uniform" : "gauss";
  }
  return property;
}

// The pins of a part by its letter, as the program names pin currents
// ("I(Q1:c)"); parts of other letters number theirs.
std::vector<std::string> PinsOf(const DesignPart& part) {
  std::vector<std::string> pins;
  std::string_view named = part.kind == 'Q' ? "cbes" : part.kind == 'M' ? "dgsb" : part.kind == 'J' ? "dgs" : "";
  for (std::size_t i = 0; i < part.nodes.size(); ++i) {
    // A Q with four nodes gets c, b, e, s; a J with four gets d, g, s, 4; an R with two gets 1, 2.
    pins.push_back(i < named.size() ? std::string(1, named[i]) : std::to_string(i + 1));
  }
  return pins;
}

// Node "0" and "gnd" in any case are ground and are kept out of the node list.
bool IsGround(const std::string& node) { return node == "0" || EqualsNoCase(node, "gnd"); }

// Transient gives 0, DC 1, AC 2, and any other analysis 3.
short KindOf(AnalysisKind kind) {
  switch (kind) {
    case AnalysisKind::Transient:
      return 0;
    case AnalysisKind::Dc:
      return 1;
    case AnalysisKind::Ac:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

bool NetlistDesignSource::ReadDesign(const std::string& netlistPath, DesignInfo& design, std::string& error) {
  Design read;
  if (!read.Read(netlistPath, error)) return false;
  DesignInfo info;
  for (const DesignPart& part : read.Parts()) {
    DesignPartInfo entry{part.reference, std::string(1, part.kind), {}};
    if (!part.value.empty()) {
      // The property is named by the lower-case letter, so R1 valued "10k" gets the property "r"
      // with the text "10k".
      entry.properties.push_back(PropertyOf(ToLower(std::string(1, part.kind)), part.value, part.properties, part.source));
    }
    info.parts.push_back(std::move(entry));
    info.devices.push_back({part.reference, PinsOf(part), part.nodes});
    for (const std::string& node : part.nodes) {
      // Nodes are compared ignoring case, so "OUT" and "out" count once, under the first spelling
      // seen.
      bool known = std::any_of(info.nodes.begin(), info.nodes.end(), [&](const std::string& seen) { return EqualsNoCase(seen, node); });
      if (!known && !IsGround(node)) info.nodes.push_back(node);
    }
  }
  // The PARAM part exists only when the netlist has parameters.
  if (!read.Parameters().empty()) {
    DesignPartInfo parameters{kParameterPart, "P", {}};
    for (const DesignParameter& parameter : read.Parameters()) {
      parameters.properties.push_back(PropertyOf(parameter.name, parameter.value, parameter.properties, parameter.source));
    }
    info.parts.push_back(std::move(parameters));
  }
  design = std::move(info);
  return true;
}

std::vector<SimulationProfileInfo> NetlistDesignSource::ListSimulationProfiles(const std::string& designFolder) {
  std::vector<SimulationProfileInfo> profiles;
  for (const fs::path& file : FindSimulationProfiles(designFolder)) {
    SimulationProfile profile;
    std::string error;
    std::string fileName = file.filename().string();
    if (ReadSimulationProfile(file, profile, error)) {
      profiles.push_back({profile.name, fileName, file.string(), fileName, KindOf(profile.kind), profile.sweepSource});
    } else {
      // A profile the reader refuses still shows, with its file stem as name, kind 3 and no sweep
      // source.
      profiles.push_back({file.stem().string(), fileName, file.string(), fileName, 3, ""});
    }
  }
  return profiles;
}

bool NetlistDesignSource::IsNetlistName(const std::string& path) const {
  return HasNetlistExtension(path);
}

}  // namespace corvant::server
