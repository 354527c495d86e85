/*
 * Marks a status cell when a row's results have lost their saved data. MarkedStatus raises the
 * flag to at least a warning and adds the problem text to the tip. RunDataMarks asks the manager
 * for each profile name's problem once and keeps the answer, so one grid fill reads each profile's
 * data file only once. Of builds the row's own status and marks it only when the row has results.
 */
#include "app/status/RunDataMarks.h"

#include <algorithm>
#include <utility>

#include "app/manager/CorvantManager.h"
#include "core/document/AnalysisDataFile.h"
#include "model/RecordValues.h"

namespace corvant::app {

RowStatus MarkedStatus(RowStatus status, const std::string& problem) {
  // An empty problem means the data was found or none is named, so the status comes back
  // unchanged.
  if (problem.empty()) return status;
  status.flag = std::max(status.flag, corvant::model::kStatusWarning);
  const bool saysMore =
      !status.tip.empty() &&
      !corvant::model::EqualNoCase(status.tip.c_str(), corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY));
  status.tip = saysMore ? status.tip + "; " + problem : problem;
  return status;
}

RunDataMarks::RunDataMarks(const CCorvantManager& manager, int type)
    : m_manager(manager), m_fileName(AnalysisDataFileName(type)) {}

const std::string& RunDataMarks::Problem(const char* profileName) {
  // A null name is kept under the empty string, so the manager is asked about it only once, like
  // any other name.
  const std::string name = profileName ? profileName : "";
  auto found = m_problems.find(name);
  if (found == m_problems.end())
    found = m_problems.emplace(name, m_manager.RunDataProblem(name.c_str(), m_fileName)).first;
  return found->second;
}

RowStatus RunDataMarks::Of(const char* profileName, bool hasResults, int flag, const char* notes) {
  RowStatus status{flag, notes ? notes : ""};
  // Problem is called only for rows with results, so a row without results never causes a read.
  return hasResults ? MarkedStatus(std::move(status), Problem(profileName)) : status;
}

}  // namespace corvant::app
