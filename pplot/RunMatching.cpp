/*
 * Formats, parses and compares the per-run values of a sweep, selects the runs that meet every
 * condition, and shows a selection's trace in the viewer. Formatting and matching share
 * kValueDigits, so a value copied from a cell finds its run. ShowTraceRuns checks the run data and
 * the data file before passing the run list to the manager.
 */
#include "pplot/RunMatching.h"

#include <algorithm>
#include <cmath>

#include "app/manager/CorvantManager.h"
#include "core/document/AnalysisDataFile.h"
#include "foundation/types/SweptValueLabel.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/FileSystem.h"
#include "server/interface/IQXServer.h"

namespace corvant::pplot {
namespace {

// "The simulation data file %s does not exist. ..."
constexpr unsigned long kMissingDataFileMessage = 2039;
// The data file of this analysis.
constexpr const char* kTraceDataFile = AnalysisDataFileName(AnalysisPPlot);
constexpr double kRelativeTolerance = 1e-6;

}  // namespace

CString FormatRunValue(double value) {
  CString text;
  text.Format("%.*g", kValueDigits, value);
  return text;
}

double ShownRunValue(double value, double largest) {
  // kRounding is 10^(1-14), that is 1e-13. With a largest value of 0.7 the threshold is 7e-14, so
  // 1.1e-16 shows as 0.
  static const double kRounding = std::pow(10.0, 1 - kValueDigits);
  return std::fabs(value) < kRounding * largest ? 0.0 : value;
}

double LargestRunValue(const std::vector<CZWDoubleEx>& values) {
  double largest = 0;
  for (const CZWDoubleEx& value : values) {
    // Values that are not finite are ignored.
    if (std::isfinite(value.GetValue())) largest = std::max(largest, std::fabs(value.GetValue()));
  }
  return largest;
}

bool ParseRunValue(const char* text, double& value) {
  CZWDoubleEx number(0.0, kValueDigits);
  // On failure the value is left unchanged.
  if (!text || !number.Parse(text)) return false;
  value = number.GetValue();
  return true;
}

bool RunValueMatches(double target, double value) {
  // The tolerance scales with the target: for 2.5e9 it is 2500. A target of 0 matches only through
  // the exact or the formatted comparison.
  if (std::fabs(target - value) <= kRelativeTolerance * std::fabs(target)) return true;
  return FormatRunValue(target) == FormatRunValue(value);
}

std::vector<int> MatchingRuns(const std::vector<RunCondition>& conditions, int runCount) {
  std::vector<int> runs;
  if (conditions.empty()) return runs;
  for (int run = 0; run < runCount; ++run) {
    bool matches = true;
    for (const RunCondition& condition : conditions) {
      const auto index = static_cast<std::size_t>(run);
      // A missing value list, or a run past its end, fails the condition.
      if (!condition.values || index >= condition.values->size() ||
          !RunValueMatches(condition.target, (*condition.values)[index].GetValue())) {
        matches = false;
        break;
      }
    }
    if (matches) runs.push_back(run);
  }
  return runs;
}

CString FormatRunList(const std::vector<int>& runs) {
  CString list;
  for (int run : runs) {
    if (!list.IsEmpty()) list += " ";
    list.AppendFormat("%d", run);
  }
  return list;
}

CString FormatNamedRunList(const std::vector<int>& runs, const CString& parameter,
                           const std::vector<CZWDoubleEx>& values) {
  const double largest = LargestRunValue(values);
  CString list;
  for (int run : runs) {
    if (!list.IsEmpty()) list += " ";
    list.AppendFormat("%d", run);
    // Runs outside the values are listed without a quoted name.
    if (run >= 0 && static_cast<std::size_t>(run) < values.size()) {
      list += " \"";
      list += core::SweptValueLabel(parameter.str(),
                                    ShownRunValue(values[static_cast<std::size_t>(run)].GetValue(), largest))
                  .c_str();
      list += "\"";
    }
  }
  return list;
}

std::string TraceDataFile(CCorvantManager& manager, const char* profileName) {
  IQXProfileObject* profile = manager.GetProfileObject();
  std::string directory;
  std::string path;
  // A nonzero result from either server call counts as failure. A null profile name is passed as
  // empty.
  if (!profile || profile->GetDataDirectory(profileName ? profileName : "", directory) != 0 ||
      profile->GetDataFilePath(directory, kTraceDataFile, path) != 0) {
    return std::string();
  }
  return path;
}

bool ShowTraceRuns(CCorvantManager& manager, const char* profileName, const char* trace, const CString& runList) {
  if (!manager.GetProfileObject()) return false;
  // Kept runs of another save are never drawn for these results.
  if (const std::string problem = manager.RunDataProblem(profileName, kTraceDataFile); !problem.empty()) {
    AfxMessageBox(problem.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string path = TraceDataFile(manager, profileName);
  // The missing-file message carries the path, which may be empty.
  if (path.empty() || !PathFileExists(path.c_str())) {
    ShowCatalogMessageStr(kCorvantCatalog, kMissingDataFileMessage, 0, 0, path.c_str());
    return false;
  }
  manager.ShowPlotInViewer(path.c_str(), trace, 1, runList);
  return true;
}

}  // namespace corvant::pplot
