#include "app/status/RunDataMarks.h"

#include <algorithm>
#include <utility>

#include "app/manager/CorvantManager.h"
#include "core/document/AnalysisType.h"
#include "model/RecordValues.h"

namespace corvant::app {

namespace {

// The data file in its simulation profile's data folder that an analysis's
// results name; none for an analysis whose results name no data.
const char* ResultDataFile(int type) {
  switch (type) {
    case AnalysisMonteCarlo:
      return "mc.dat";
    case AnalysisOptimizer:
      return "opt.dat";
    case AnalysisPPlot:
      return "pp.dat";
    case AnalysisSmoke:
      return "smoke.dat";
    default:
      return "";
  }
}

}  // namespace

RowStatus MarkedStatus(RowStatus status, const std::string& problem) {
  if (problem.empty()) return status;
  status.flag = std::max(status.flag, corvant::model::kStatusWarning);
  const bool saysMore =
      !status.tip.empty() &&
      !corvant::model::EqualNoCase(status.tip.c_str(), corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY));
  status.tip = saysMore ? status.tip + "; " + problem : problem;
  return status;
}

RunDataMarks::RunDataMarks(const CCorvantManager& manager, int type)
    : m_manager(manager), m_fileName(ResultDataFile(type)) {}

const std::string& RunDataMarks::Problem(const char* profileName) {
  const std::string name = profileName ? profileName : "";
  auto found = m_problems.find(name);
  if (found == m_problems.end())
    found = m_problems.emplace(name, m_manager.RunDataProblem(name.c_str(), m_fileName.c_str())).first;
  return found->second;
}

RowStatus RunDataMarks::Of(const char* profileName, bool hasResults, int flag, const char* notes) {
  RowStatus status{flag, notes ? notes : ""};
  return hasResults ? MarkedStatus(std::move(status), Problem(profileName)) : status;
}

}  // namespace corvant::app
