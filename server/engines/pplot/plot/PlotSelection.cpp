/*
 * Turns a plot's items into PlotRoles and picks the runs the plot draws. ReadPlotRoles goes
 * through the items in order. X-Axis, Y-Axis and Parameter are matched without case and each may
 * appear once. Any role starting with "Constant" holds an item at one value. SelectRuns keeps the
 * runs in which every held item's run value matches its held value within a relative tolerance.
 */
#include "server/engines/pplot/plot/PlotSelection.h"

#include <algorithm>
#include <cmath>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server::pplot {

namespace {

constexpr std::string_view kHeldRole = "Constant";
constexpr double kHeldMatch = 1e-6;

// The tolerance is relative to the larger magnitude. A target of 1000 matches 1000.0005, since
// 0.0005 is at most 0.001, but a target of 0 matches only an exact 0.
bool Matches(double value, double target) {
  return std::fabs(value - target) <= kHeldMatch * std::max(std::fabs(target), std::fabs(value));
}

// A second item for the same role fails, and the error names both items.
bool Take(std::string& slot, const std::string& name, const char* role, std::string& error) {
  if (!slot.empty()) {
    error = "the plot has two " + std::string(role) + " items, " + slot + " and " + name;
    return false;
  }
  slot = name;
  return true;
}

// The value the item had in run constPosition comes first. A negative or out-of-range position
// falls back to the number after the first '=' in the role text.
bool HeldValueOf(const CPplotItem& item, const std::vector<RunValues>& runValues, double& value, std::string& error) {
  const RunValues* values = FindRunValues(runValues, item.name);
  if (values != nullptr && item.constPosition >= 0 &&
      static_cast<std::size_t>(item.constPosition) < values->values.size()) {
    value = values->values[static_cast<std::size_t>(item.constPosition)];
    return true;
  }
  std::size_t equals = item.role.find('=');
  if (equals != std::string::npos) {
    if (std::optional<double> written = ParseSpiceNumber(item.role.substr(equals + 1))) {
      value = *written;
      return true;
    }
  }
  error = "the value at which " + item.name + " is held is not known";
  return false;
}

}  // namespace

// Returns the first entry whose name matches without regard to case, or nullptr when none does.
const RunValues* FindRunValues(const std::vector<RunValues>& runValues, const std::string& fullName) {
  auto found = std::find_if(runValues.begin(), runValues.end(),
                            [&](const RunValues& entry) { return EqualsNoCase(entry.fullName, fullName); });
  return found == runValues.end() ? nullptr : &*found;
}

bool ReadPlotRoles(const CPplotPlot& plot, const std::vector<RunValues>& runValues, PlotRoles& roles,
                   std::string& error) {
  PlotRoles read;
  for (const CPplotItem& item : plot.items) {
    bool ok = true;
    if (EqualsNoCase(item.role, "X-Axis")) {
      ok = Take(read.x, item.name, "X-Axis", error);
    } else if (EqualsNoCase(item.role, "Y-Axis")) {
      ok = Take(read.y, item.name, "Y-Axis", error);
    } else if (EqualsNoCase(item.role, "Parameter")) {
      ok = Take(read.curves, item.name, "Parameter", error);
    } else if (item.role.compare(0, kHeldRole.size(), kHeldRole) == 0) {
      HeldValue held{item.name, 0};
      ok = HeldValueOf(item, runValues, held.value, error);
      read.held.push_back(std::move(held));
    }
    if (!ok) return false;
  }
  // The caller's roles change only when the whole plot reads without error.
  if (read.x.empty() || read.y.empty()) {
    error = "the plot " + plot.name + " has no " + (read.x.empty() ? "X-Axis" : "Y-Axis") + " item";
    return false;
  }
  // An X item that is not among the run values is taken to be the scale, and the plot is drawn
  // over traces.
  read.overScale = FindRunValues(runValues, read.x) == nullptr;
  roles = std::move(read);
  return true;
}

std::vector<std::size_t> SelectRuns(const PlotRoles& roles, const std::vector<RunValues>& runValues,
                                    std::size_t runCount) {
  std::vector<const RunValues*> held;
  // A held item that is not among the run values stays null and rejects every run. With no held
  // items, every run from 0 to runCount-1 is kept.
  for (const HeldValue& value : roles.held) held.push_back(FindRunValues(runValues, value.name));
  std::vector<std::size_t> runs;
  for (std::size_t run = 0; run < runCount; ++run) {
    bool selected = true;
    for (std::size_t h = 0; h < held.size() && selected; ++h) {
      const RunValues* values = held[h];
      selected = values != nullptr && run < values->values.size() && Matches(values->values[run], roles.held[h].value);
    }
    if (selected) runs.push_back(run);
  }
  return runs;
}

}  // namespace corvant::server::pplot
