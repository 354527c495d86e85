/*
 * Answers design reads and profile listings from maps a test fills by path, and counts every
 * design read, all under one mutex so tests on several threads can ask how often a netlist was
 * read; SampleDesign builds a fixed small design for such tests.
 */
#include "server/fake/FakeDesignSource.h"

#include <filesystem>

namespace corvant::server::fake {

void FakeDesignSource::SetDesign(const std::string& netlistPath, DesignInfo design) {
  std::lock_guard lock(mutex_);
  designs_[netlistPath] = std::move(design);
}

void FakeDesignSource::SetProfiles(const std::string& designFolder, std::vector<SimulationProfileInfo> profiles) {
  std::lock_guard lock(mutex_);
  profiles_[designFolder] = std::move(profiles);
}

int FakeDesignSource::ReadCount() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

// The count goes up before the lookup, so failed reads of unknown paths are counted too.
bool FakeDesignSource::ReadDesign(const std::string& netlistPath, DesignInfo& design, std::string& error) {
  std::lock_guard lock(mutex_);
  ++reads_;
  auto found = designs_.find(netlistPath);
  if (found == designs_.end()) {
    // The message takes the "path:1: text" form, naming the first line of the netlist asked for.
    error = netlistPath + ":1: not a design this test gave";
    return false;
  }
  design = found->second;
  return true;
}

std::vector<SimulationProfileInfo> FakeDesignSource::ListSimulationProfiles(const std::string& designFolder) {
  std::lock_guard lock(mutex_);
  auto found = profiles_.find(designFolder);
  // An unknown folder gives an empty list, not a failure; the stored list is returned by value, so
  // the caller gets its own copy.
  return found == profiles_.end() ? std::vector<SimulationProfileInfo>() : found->second;
}

bool FakeDesignSource::IsNetlistName(const std::string& path) const {
  // Only the last extension counts, so "net.cir.bak" is not a netlist while "net.bak.cir" is.
  return std::filesystem::path(path).extension() == ".cir";
}

DesignInfo SampleDesign() {
  DesignInfo design;
  design.parts = {
      {"R1", "R", {{"r", "10k", "1k", "100k", "5", "gauss", "filter.cir:3"}}},
      {"C1", "C", {{"c", "10n", "1n", "100n", "10", "uniform", "filter.cir:4"}}},
      {"Q1", "Q", {}},
      {"PARAM", "P", {{"gain", "2", "1", "4", "", "", "filter.cir:6"}}},
  };
  design.devices = {
      {"R1", {"1", "2"}, {"in", "out"}},
      {"C1", {"1", "2"}, {"out", "0"}},
      {"Q1", {"c", "b", "e"}, {"out", "in", "7"}},
  };
  // "7" is all digits, so FakeAlias::GetNames lists it as a numbered node, while "in" and "out" go
  // to the other category.
  design.nodes = {"in", "out", "7"};
  return design;
}

}  // namespace corvant::server::fake
