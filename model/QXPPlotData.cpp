/*
 * Holds the items of a parametric plot, which are swept parameters and measurements, each with its
 * run values, together with a fixed row of plot slots. Items are found, removed and counted by
 * their full name, compared without case, and an item is active while its state is nonzero.
 * BuildPlot turns the active items and an X-axis choice into plot settings in one slot, and
 * deleting keeps the slots packed from slot 1, which CountPlots relies on. A dump of every item's
 * values is appended to a trace file only when the machine-wide trace switch was on at
 * construction.
 */
#include "model/QXPPlotData.h"

#include <algorithm>
#include <climits>

#include "foundation/ReleaseVersion.h"
#include "foundation/system/ZWRegKey.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "model/PPlotTraceFile.h"

namespace {

using corvant::model::EqualNoCase;

// The key under HKEY_LOCAL_MACHINE whose TRACE value switches the trace dump on; its path follows
// the release.
constexpr const char* kTraceKey = "SOFTWARE\\Norvane\\Tessary\\" CORVANT_RELEASE "\\ProductConfiguration\\Corvanta";
constexpr const char* kTraceValue = "TRACE";
// The catalog message, with its code, shown with the file path when the trace text cannot be
// appended.
constexpr unsigned long kTraceFileMessage = 2067;
constexpr int kTraceFileMessageCode = 260;
constexpr int kOuterRank = 0;
// INT_MAX ranks every level that is not outer or inner<n> after all known levels, so the stable
// sort puts such levels last.
constexpr int kUnknownRank = INT_MAX;

// The switch is on only when the key opens, the value reads, and the value is exactly 1; a missing
// key or any other value leaves it off.
bool ReadTraceSwitch() {
  CZWRegKey key;
  DWORD value = 0;
  return key.Open(HKEY_LOCAL_MACHINE, kTraceKey, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
         key.QueryDWORDValue(value, kTraceValue) == ERROR_SUCCESS && value == 1;
}

template <class Item>
bool HasFullName(const Item& item, const char* fullName) {
  return EqualNoCase(item.GetFullName(), fullName);
}

template <class Item>
Item* FindByFullName(std::vector<Item>& items, const char* fullName) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return HasFullName(i, fullName); });
  return found == items.end() ? nullptr : &*found;
}

// Only the first match is erased; a second item with the same full name stays.
template <class Item>
void RemoveByFullName(std::vector<Item>& items, const char* fullName) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return HasFullName(i, fullName); });
  if (found != items.end()) items.erase(found);
}

template <class Item>
int CountActive(const std::vector<Item>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.GetState() != 0; }));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The nesting rank of a sweep level: 0 for "outer", n for "inner<n>" as
// "Inner%d" writes it (n from 1, no leading zero), kUnknownRank otherwise.
int SweepLevelRank(const CString& level) {
  if (EqualNoCase(level, "Outer")) return kOuterRank;
  static constexpr int kPrefix = 5;  // "Inner"
  // "Inner" alone is too short to carry a number and is unknown; "inner12" passes this check and
  // yields rank 12.
  if (level.GetLength() <= kPrefix || !EqualNoCase(level.Left(kPrefix), "Inner")) return kUnknownRank;
  const CString digits = level.Mid(kPrefix);
  // The length check above leaves at least one character here, and "Inner01" is rejected because
  // "Inner%d" never writes a leading zero.
  if (digits[0] == '0') return kUnknownRank;
  long long rank = 0;
  for (int i = 0; i < digits.GetLength(); ++i) {
    if (!IsDigit(digits[i])) return kUnknownRank;
    rank = rank * 10 + (digits[i] - '0');
    // Stopping once the rank reaches INT_MAX keeps the long long far from overflow, since each
    // step starts below INT_MAX.
    if (rank >= kUnknownRank) return kUnknownRank;
  }
  return static_cast<int>(rank);
}

// The inverse of SweepLevelRank for ranks from 0: 0 gives "Outer" and 3 gives "Inner3".
CString SweepLevelText(int rank) {
  return rank == kOuterRank ? CString("Outer") : CString(FormatString("Inner%d", rank));
}

// Slots are numbered from 1, so slot n lives in array entry n - 1.
bool IsSlot(int slot) { return slot >= 1 && slot <= CQXPPlotData::kPlotSlots; }

}  // namespace

// The trace switch is read once here, so a later change in the registry does not reach this
// record.
CQXPPlotData::CQXPPlotData() : m_traceDump(ReadTraceSwitch() ? 1 : 0) {}

void CQXPPlotData::Clear(bool alsoPlots) {
  m_measurements.clear();
  m_parameters.clear();
  if (alsoPlots) m_plots.fill(std::nullopt);
}

void CQXPPlotData::ClearValues() {
  for (auto& measurement : m_measurements) measurement.GetRunValues().clear();
  for (auto& parameter : m_parameters) parameter.GetRunValues().clear();
}

void CQXPPlotData::RemoveMeasurement(const char* fullName) { RemoveByFullName(m_measurements, fullName); }

void CQXPPlotData::RemoveParameter(const char* fullName) { RemoveByFullName(m_parameters, fullName); }

CQXPPlotParameterData* CQXPPlotData::FindParameter(const char* fullName) {
  return FindByFullName(m_parameters, fullName);
}

CQXPPlotMeasurementData* CQXPPlotData::FindMeasurement(const char* fullName) {
  return FindByFullName(m_measurements, fullName);
}

// A null or empty name returns 0 and leaves isStateOne untouched. Parameters are searched before
// measurements, so a parameter wins over a measurement of the same name. The return is 1 for a
// match, and isStateOne is true only when the matched item's state is exactly 1.
int CQXPPlotData::FindActiveItem(const char* fullName, bool& isStateOne) const {
  if (fullName == nullptr || *fullName == '\0') return 0;
  isStateOne = false;
  auto activeMatch = [&](const auto& item) { return item.GetState() != 0 && HasFullName(item, fullName); };
  std::int32_t state = 0;
  if (const auto p = std::find_if(m_parameters.begin(), m_parameters.end(), activeMatch); p != m_parameters.end()) {
    state = p->GetState();
  } else if (const auto m = std::find_if(m_measurements.begin(), m_measurements.end(), activeMatch);
             m != m_measurements.end()) {
    state = m->GetState();
  } else {
    return 0;
  }
  isStateOne = state == 1;
  return 1;
}

int CQXPPlotData::CountActiveParameters() const { return CountActive(m_parameters); }

int CQXPPlotData::CountActiveMeasurements() const { return CountActive(m_measurements); }

// The run count is the number of values of the first active parameter, or 0 when no parameter is
// active.
int CQXPPlotData::GetRunCount() const {
  for (const auto& parameter : m_parameters) {
    if (parameter.GetState() != 0) return static_cast<int>(parameter.GetRunValues().size());
  }
  return 0;
}

int CQXPPlotData::FindParameterByLevel(const char* level, int after) const {
  // The search starts after `after`; -1 or any lower value starts at index 0, and -1 is returned
  // when nothing matches.
  for (int i = std::max(after + 1, 0); i < static_cast<int>(m_parameters.size()); ++i) {
    if (EqualNoCase(m_parameters[static_cast<std::size_t>(i)].GetSweepVariable(), level)) return i;
  }
  return -1;
}

int CQXPPlotData::OrderSweepLevels(bool renumber) {
  // Outer comes first, then inner1, inner2 and so on, with unknown levels last; parameters on the
  // same level keep their order.
  if (!renumber) {
    std::stable_sort(m_parameters.begin(), m_parameters.end(), [](const auto& a, const auto& b) {
      return SweepLevelRank(a.GetSweepVariable()) < SweepLevelRank(b.GetSweepVariable());
    });
    return 0;
  }
  // One step per parameter, over the levels outer, inner1, inner2 and so
  // on: a level that no parameter has is taken by the first parameter of
  // the level after it. A step where neither level is there changes
  // nothing, so a wider gap stays (outer, inner3 stays as it is).
  const int steps = static_cast<int>(m_parameters.size());
  // Example with outer, inner2, inner3: rank 0 is found; rank 1 is missing, so inner2 becomes
  // inner1; rank 2 is now missing, so inner3 becomes inner2. Only the first parameter on the next
  // level is renamed at each step.
  for (int rank = kOuterRank; rank < kOuterRank + steps; ++rank) {
    if (FindParameterByLevel(SweepLevelText(rank).GetString(), -1) >= 0) continue;
    const int next = FindParameterByLevel(SweepLevelText(rank + 1).GetString(), -1);
    if (next >= 0) m_parameters[static_cast<std::size_t>(next)].SetSweepVariable(SweepLevelText(rank));
  }
  return 0;
}

void CQXPPlotData::ResetAxisRoles() {
  for (auto& measurement : m_measurements) measurement.ResetRole();
  for (auto& parameter : m_parameters) parameter.ResetRole();
}

void CQXPPlotData::BuildPlot(int slot, const char* xAxisText) {
  if (!IsSlot(slot)) return;
  const bool hasXAxis = xAxisText != nullptr && *xAxisText != '\0';
  CQXPPlotSettings plot;
  bool xAxisMatched = false;
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    const CQXPPlotParameterData& parameter = m_parameters[i];
    std::int32_t role = parameter.GetRole();
    // A parameter whose group matches the X-axis text, compared without case, becomes the X axis
    // of this plot only; its stored role is not changed.
    if (hasXAxis && EqualNoCase(xAxisText, parameter.GetGroup())) {
      xAxisMatched = true;
      role = PPLOT_ROLE_X_AXIS;
    }
    // An inactive parameter is added only when its role is X axis and some parameter at or before
    // it matched the X-axis text.
    if (parameter.GetState() != 0 || (role == PPLOT_ROLE_X_AXIS && xAxisMatched)) {
      plot.AddItem(parameter.GetFullName(), false, static_cast<std::int32_t>(i), role, parameter.GetConstantPosition());
    }
  }
  for (std::size_t i = 0; i < m_measurements.size(); ++i) {
    const CQXPPlotMeasurementData& measurement = m_measurements[i];
    if (measurement.GetState() == 0) continue;
    // Measurements are added only while active and carry no constant position (-1).
    plot.AddItem(measurement.GetFullName(), true, static_cast<std::int32_t>(i), measurement.GetRole(), -1);
  }
  // An X axis that is a swept parameter plots measurement values against
  // it; only a text of its own ("Time", "Frequency") plots traces.
  if (hasXAxis && !xAxisMatched) {
    plot.AddItem(xAxisText, true, -1, PPLOT_ROLE_X_AXIS, -1);
    plot.SetTraceMode(1);
  }
  plot.SetName(FormatString("Plot %d", slot));
  // The slot is overwritten whatever it held, and the plot is named after its slot, such as "Plot
  // 3".
  m_plots[static_cast<std::size_t>(slot - 1)] = std::move(plot);
}

void CQXPPlotData::SetPlotAt(int index, const CQXPPlotSettings& plot) {
  // Unlike the slot methods, this takes an index from 0: index 0 is slot 1, and any index outside
  // the row is ignored.
  if (IsSlot(index + 1)) m_plots[static_cast<std::size_t>(index)] = plot;
}

CQXPPlotSettings* CQXPPlotData::GetPlot(int slot) {
  if (!IsSlot(slot)) return nullptr;
  auto& plot = m_plots[static_cast<std::size_t>(slot - 1)];
  // The result is null for a slot outside the row or an empty slot; otherwise it points into the
  // record's own slot.
  return plot ? &*plot : nullptr;
}

void CQXPPlotData::DeletePlot(int slot) {
  if (!IsSlot(slot)) return;
  const auto deleted = m_plots.begin() + (slot - 1);
  // Later plots move down one slot and the last slot empties, so plots 1, 2, 3 with slot 2 deleted
  // become 1, 3.
  std::move(deleted + 1, m_plots.end(), deleted);
  m_plots.back().reset();
}

void CQXPPlotData::SetPlotProfile(int slot, const char* profileName, std::int32_t profileKind) {
  if (CQXPPlotSettings* plot = GetPlot(slot)) {
    plot->SetProfileName(profileName);
    plot->SetProfileKind(profileKind);
  }
}

int CQXPPlotData::CountPlots(int& count) const {
  // Counts the filled slots before the first empty one, which equals the number of plots only
  // while the slots stay packed; the count is both stored and returned.
  const auto firstEmpty = std::find(m_plots.begin(), m_plots.end(), std::nullopt);
  count = static_cast<int>(firstEmpty - m_plots.begin());
  return count;
}

void CQXPPlotData::ResetPlotStates() {
  for (auto& plot : m_plots) {
    // Only stale plots become valid; every other status is left as it is.
    if (plot && plot->GetStatus() == PPLOT_STATUS_STALE) plot->SetStatus(PPLOT_STATUS_VALID);
  }
}

std::string CQXPPlotData::ItemDump() const {
  std::string dump;
  // Each item writes its full name and a used mark; it then writes either "No Data" or its value
  // count followed by each value in %g form.
  auto appendItem = [&](const auto& item, bool used) {
    dump += "\n" + item.GetFullName().str() + " ";
    dump += used ? "\nIs Used " : "\nNot Used ";
    const auto& values = item.GetRunValues();
    if (values.empty()) {
      dump += "\nNo Data ";
      return;
    }
    dump += FormatString("\n%d ", static_cast<int>(values.size())) + "\n";
    for (const CZWDoubleEx& value : values) dump += FormatString("%g ", value.GetValue());
  };
  for (const auto& parameter : m_parameters) appendItem(parameter, parameter.GetState() != 0);
  // Measurements are always marked as used; parameters are marked as used only while active.
  for (const auto& measurement : m_measurements) appendItem(measurement, true);
  return dump;
}

int CQXPPlotData::WriteTraceDump(std::string text) {
  // Returns 1 in every case, including when tracing is off, in which case nothing is written.
  if (!IsTraceDumpOn()) return 1;
  if (text.empty()) {
    // An empty text dumps every item's values instead; given text gets a trailing newline.
    text = ItemDump();
  } else {
    text += "\n";
  }
  const std::string path = corvant::model::TraceDumpPath();
  if (!corvant::model::AppendToTraceFile(path, text)) {
    ShowCatalogMessageIntStr(kCorvantCatalog, kTraceFileMessage, 0, 0, kTraceFileMessageCode, path.c_str());
  }
  return 1;
}
