// The parametric plotter's exchange with the server: its parameters and
// measurements with the values of every run, its plot definitions, and the
// settings a sweep is built from.

#include <filesystem>
#include <string>
#include <vector>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "app/run/WaitCursor.h"
#include "app/settings/SweepLimit.h"
#include "app/status/EngineCallbacks.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "model/exchange/PPlotExchange.h"
#include "model/exchange/PPlotPlotExchange.h"
#include "server/datamodel/PPlotData.h"
#include "server/design/SpiceText.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"

namespace {

using corvant::app::GoesOn;
using corvant::app::SendConverted;
namespace exchange = corvant::model::exchange;
namespace status = corvant::server::status;

// The status of a sweep whose runs pass the limit, and the message that
// says the limit and where it is changed.
constexpr int kTooManySweeps = 10354;
constexpr unsigned long kSweepLimitMessage = 2087;

// Asks the controller for the values of every run of an item; false when
// the status stops the pull.
template <class Object, class Record>
bool PullRunValues(CCorvantManager& manager, IQXPPlotController& controller, const Object& object, Record& record) {
  std::vector<double> values;
  if (!GoesOn(manager, controller.GetRunValues(exchange::ServerFullName(object), values), AnalysisPPlot)) return false;
  record.SetRunValues(exchange::RunValuesFromServer(values));
  return true;
}

// The items of one plot as the controller walks them; an item it cannot
// describe is left out.
std::vector<exchange::ServerPlotItem> PlotItems(IQXPPlotController& controller, const std::string& plot) {
  std::vector<exchange::ServerPlotItem> items;
  std::string name;
  for (int status = controller.FirstPlotItem(plot, name); status == 0 && !name.empty();
       status = controller.NextPlotItem(plot, std::string(name), name)) {
    exchange::ServerPlotItem item;
    item.name = name;
    if (controller.GetPlotItem(plot, name, item.role, item.isMeasurement, item.position, item.constPosition) == 0) {
      items.push_back(std::move(item));
    }
  }
  return items;
}

}  // namespace

int CCorvantManager::PullPPlotData() {
  if (!EnsureServer()) return 0;
  corvant::app::WaitCursor wait(*this);
  std::vector<CPplotParameter*> parameters;
  m_link.pplotController->GetParameters(parameters);
  std::vector<CPplotSpecification*> specifications;
  if (!GoesOn(*this, m_link.pplotController->GetSpecifications(specifications), AnalysisPPlot)) return 0;
  m_records.pplotData.Clear(false);
  for (const CPplotParameter* object : parameters) {
    if (object == nullptr) continue;
    CQXPPlotParameterData parameter = exchange::PPlotParameterFromServer(*object);
    if (!PullRunValues(*this, *m_link.pplotController, *object, parameter)) return 0;
    m_records.pplotData.AddParameter(parameter);
  }
  for (const CPplotSpecification* object : specifications) {
    if (object == nullptr) continue;
    CQXPPlotMeasurementData measurement = exchange::PPlotMeasurementFromServer(*object);
    if (!PullRunValues(*this, *m_link.pplotController, *object, measurement)) return 0;
    m_records.pplotData.AddMeasurement(measurement);
  }
  return 1;
}

bool CCorvantManager::PullPPlotPlots() {
  if (!EnsureServer()) return false;
  // The run values are the profile's: a sweep table, whatever wrote it last
  // (a run or an edit that was never saved, another profile's sweep), is
  // never read back over them. A path that an older profile kept is
  // replaced by the name of this profile's own table.
  if (const std::string table = SweepTablePath(); !table.empty() && !PushSweepTableName(table)) return false;
  CPplotPlotInfo* info = nullptr;
  if (!GoesOn(*this, m_link.pplotController->GetPlotInfo(info), AnalysisPPlot)) return false;
  std::string plot;
  int index = 0;
  for (int walk = m_link.pplotController->FirstPlot(plot); walk == 0 && !plot.empty() && index < CQXPPlotData::kPlotSlots;
       walk = m_link.pplotController->NextPlot(std::string(plot), plot), ++index) {
    m_records.pplotData.SetPlotAt(index,
                          exchange::PlotFromServer(plot, PlotItems(*m_link.pplotController, plot), m_records.simulationProfiles));
  }
  return true;
}

std::string CCorvantManager::SweepTablePath() {
  // Named after the file the server works on, so that it is the profile's
  // own (asked each time: the document may open another profile), and in a
  // folder of the program's own when the profile runs apart.
  std::string table;
  if (!m_link.profileObject || m_link.profileObject->GetFilePath(corvant::server::kSweepTableFile, table) != 0)
    return {};
  return table;
}

bool CCorvantManager::PushSweepTableName(const std::string& table) {
  // The profile keeps the table's name only: a copied or moved profile
  // names the table beside it, never the folder it came from.
  CPplotSettings settings;
  settings.setSweepFilePath(std::filesystem::path(table).filename().string().c_str());
  return GoesOn(*this, m_link.pplotController->SetSettings(&settings), AnalysisPPlot);
}

bool CCorvantManager::PushPPlotSettings() {
  if (!EnsureServer()) return false;
  const std::string table = SweepTablePath();
  if (table.empty()) return false;

  const bool idle = IsIdle();
  bool prepare = false;
  for (const CQXPPlotParameterData& parameter : m_records.pplotData.GetParameters()) {
    prepare = prepare || (idle && exchange::NeedsSweepPreparation(parameter));
  }
  int status = SendConverted(m_records.pplotData.GetMeasurements(), exchange::PPlotMeasurementToServer,
                             [&](const auto& list) { return m_link.pplotController->SetSpecifications(list); });
  if (!GoesOn(*this, status, AnalysisPPlot)) return false;
  // What the server holds goes back as it is where the records did not change it.
  std::vector<CPplotParameter*> held;
  if (m_link.pplotController->GetParameters(held) != 0) held.clear();
  status = SendConverted(
      m_records.pplotData.GetParameters(),
      [&](const CQXPPlotParameterData& record) { return exchange::PPlotParameterToServer(record, held); },
      [&](const auto& list) { return m_link.pplotController->SetParameters(list); });
  if (!GoesOn(*this, status, AnalysisPPlot)) return false;
  if (!PushSweepTableName(table)) return false;
  const std::unique_ptr<CPplotPlotInfo> info = exchange::PlotInfoToServer(m_records.pplotData);
  if (!GoesOn(*this, m_link.pplotController->SetPlotInfo(info.get()), AnalysisPPlot)) return false;
  if (prepare && !ReportSweepStatus(m_link.pplotController->PrepareSweeps())) return false;
  return WriteSweepTable();
}

bool CCorvantManager::WriteSweepTable() {
  const std::string table = SweepTablePath();
  return !table.empty() && GoesOn(*this, m_link.pplotController->WriteSweepFile(table), AnalysisPPlot);
}

bool CCorvantManager::FetchPPlotMeasurementValues(CQXPPlotMeasurementData& measurement) {
  if (!EnsureServer()) return false;
  // A measurement the kept runs cannot give waits for the next Start, and
  // the controller's line saying so reaches the output.
  if (!m_bClosing && CreateManagerWindow()) m_link.pplotController->SetTextCallback(&OnEngineText, GetSafeHwnd());
  const std::string profile = measurement.GetProfileName().str();
  const std::string name = measurement.GetName().str();
  if (m_link.pplotController->EvaluateMeasurement(profile, name) != 0) return false;
  std::vector<double> values;
  if (m_link.pplotController->GetRunValues(profile + "::" + name, values) != 0) return false;
  measurement.SetRunValues(exchange::RunValuesFromServer(values));
  return true;
}

bool CCorvantManager::UpdatePPlotMeasurementValues() {
  if (m_records.pplotData.GetParameters().empty() || m_records.pplotData.GetRunCount() == 0) return true;
  for (CQXPPlotMeasurementData& measurement : m_records.pplotData.GetMeasurements()) {
    if (measurement.GetState() == 1 && measurement.GetRunValues().empty()) FetchPPlotMeasurementValues(measurement);
  }
  return true;
}

bool CCorvantManager::ReportSweepStatus(int code) {
  if (code == 0) {
    m_saidSweepRefusal.clear();
    return true;
  }
  // While a profile opens, the status is not said, and neither is why.
  if (IsStatusFilterActive() || (code != status::kInvalidParameters && code != kTooManySweeps)) {
    return ReportStatus(code, AnalysisPPlot);
  }
  std::vector<std::string> reasons;
  bool marked = false;
  std::vector<CPplotParameter*> parameters;
  if (m_link.pplotController->GetParameters(parameters) == 0) {
    for (const CPplotParameter* parameter : parameters) {
      bool valid = true;
      std::string notes;
      if (parameter == nullptr || parameter->isValid(valid) != 0 || valid || parameter->notes(notes) != 0) continue;
      reasons.push_back(notes);
      // The parameter's row says it too, until its sweep changes.
      if (CQXPPlotParameterData* record = m_records.pplotData.FindParameter(exchange::ServerFullName(*parameter).c_str())) {
        record->SetNotes(notes.c_str());
        marked = true;
      }
    }
  }
  if (marked) UpdateAllViews(HintPPlotParametersRefused);
  // Without case: the server spells a parameter as whoever handed it over
  // last spelled it, the profile (R1) or the window (r1), and it is one part.
  std::string said = std::to_string(code);
  for (const std::string& reason : reasons) said += '\n' + reason;
  said = corvant::server::ToLower(said);
  if (said == m_saidSweepRefusal) return m_saidSweepRefusalGoesOn;
  const bool goesOn = ReportStatus(code, AnalysisPPlot);
  for (const std::string& reason : reasons) corvant::app::PrintOutput(OutputError, ("Parameter error: " + reason).c_str());
  if (code == kTooManySweeps) {
    corvant::app::PrintCatalog(OutputError, kSweepLimitMessage,
                               corvant::app::ReadSweepLimit().value_or(corvant::app::kDefaultSweepLimit));
  }
  m_saidSweepRefusal = said;
  m_saidSweepRefusalGoesOn = goesOn;
  return goesOn;
}

bool CCorvantManager::PushSweepLimit(int limit) {
  return m_link.pplotController && m_link.pplotController->SetMaxSweeps(limit) == 0;
}
