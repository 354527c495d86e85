// The optimizer's exchange with the server: specifications and parameters
// of a run of the history, pulled into the manager's lists and pushed back
// as the next run's inputs.

#include <climits>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "model/exchange/OptimizerExchange.h"
#include "server/interface/IQXServer.h"

namespace {

using corvant::app::GoesOn;
using corvant::app::SendConverted;
namespace exchange = corvant::model::exchange;

constexpr int kBothKinds = 0;
constexpr int kStandard = 1;
constexpr int kCurveFit = 2;
// Any run index at or past the last entry of the history is the next run.
constexpr int kNextRun = INT_MAX;

bool Includes(int kind, int part) { return kind == kBothKinds || kind == part; }

bool IsCurveFit(const COptSpecification& object) {
  bool curveFit = false;
  object.isCurveFit(curveFit);
  return curveFit;
}

// The server's specifications of one kind into the list, which is emptied
// only once the server answered.
template <class Record, class Convert>
bool PullSpecKind(CCorvantManager& manager, IQXOptimizerController& controller, int run, bool curveFit,
                  std::vector<Record>& list, Convert convert) {
  std::vector<COptSpecification*> objects;
  if (!GoesOn(manager, controller.GetSpecifications(objects, run, curveFit), AnalysisOptimizer)) return false;
  list.clear();
  for (const COptSpecification* object : objects) {
    if (object != nullptr && IsCurveFit(*object) == curveFit) list.push_back(convert(*object));
  }
  return true;
}

// Whether an enabled row of the list is to be shown live in the viewer.
bool AnyLive(const std::vector<CQXOptimizerCurveFitSpecs>& specs) {
  for (const CQXOptimizerCurveFitSpecs& spec : specs)
    if (spec.GetState() && spec.GetDynamic()) return true;
  return false;
}

}  // namespace

bool CCorvantManager::PullOptimizerSpecs(int run, int kind) {
  if (!EnsureServer()) return false;
  if (Includes(kind, kStandard) && !PullSpecKind(*this, *m_link.optimizerController, run, false,
                                                 m_records.optimizerData.GetStdSpecs(), exchange::StdSpecFromServer)) {
    return false;
  }
  if (!Includes(kind, kCurveFit)) return true;
  if (!PullSpecKind(*this, *m_link.optimizerController, run, true, m_records.optimizerData.GetCurveFitSpecs(),
                    exchange::CurveFitSpecFromServer))
    return false;
  // The next run's rows, as the profile holds them, say whether it is shown
  // live, also when no grid pushes them before the run starts.
  if (run >= m_LatestRun) m_DynamicCurveFitSpecs = AnyLive(m_records.optimizerData.GetCurveFitSpecs());
  return true;
}

bool CCorvantManager::PullOptimizerParams(int run) {
  if (!EnsureServer()) return false;
  std::vector<COptParameter*> objects;
  if (!GoesOn(*this, m_link.optimizerController->GetParameters(objects, run), AnalysisOptimizer)) return false;
  std::vector<CQXOptimizerParams>& params = m_records.optimizerData.GetParams();
  params.clear();
  for (const COptParameter* object : objects) {
    if (object != nullptr) params.push_back(exchange::ParamFromServer(*object));
  }
  return true;
}

bool CCorvantManager::PushOptimizerSpecs(int kind) {
  if (!EnsureServer()) return false;
  if (Includes(kind, kStandard)) {
    const int status = SendConverted(m_records.optimizerData.GetStdSpecs(), exchange::StdSpecToServer, [&](const auto& list) {
      return m_link.optimizerController->SetSpecifications(list, false);
    });
    if (!GoesOn(*this, status, AnalysisOptimizer)) return false;
  }
  // Only the curve-fit list says whether a row is shown live: a push of the
  // standard list alone leaves what the curve-fit list last said.
  if (!Includes(kind, kCurveFit)) return true;
  m_DynamicCurveFitSpecs = AnyLive(m_records.optimizerData.GetCurveFitSpecs());
  const int status =
      SendConverted(m_records.optimizerData.GetCurveFitSpecs(), exchange::CurveFitSpecToServer,
                    [&](const auto& list) { return m_link.optimizerController->SetSpecifications(list, true); });
  return GoesOn(*this, status, AnalysisOptimizer);
}

bool CCorvantManager::PushOptimizerParams() {
  if (!EnsureServer()) return false;
  const int status = SendConverted(m_records.optimizerData.GetParams(), exchange::ParamToServer,
                                   [&](const auto& list) { return m_link.optimizerController->SetParameters(list); });
  return GoesOn(*this, status, AnalysisOptimizer);
}

bool CCorvantManager::RefreshOptimizerData() {
  // The lists show the next run's inputs, which the next start takes and a
  // push replaces; the runs of the history are asked for by their index.
  return EnsureServer() && PullOptimizerParams(kNextRun) && PullOptimizerSpecs(kNextRun, kStandard) &&
         PullOptimizerSpecs(kNextRun, kCurveFit);
}

std::vector<CQXOptimizerStdSpecs>& CCorvantManager::GetOptimizerStdSpecs(int run) {
  PullOptimizerSpecs(run, kStandard);
  return m_records.optimizerData.GetStdSpecs();
}

std::vector<CQXOptimizerCurveFitSpecs>& CCorvantManager::GetOptimizerCurveFitSpecs(int run) {
  PullOptimizerSpecs(run, kCurveFit);
  return m_records.optimizerData.GetCurveFitSpecs();
}

std::vector<CQXOptimizerParams>& CCorvantManager::GetOptimizerParams(int run) {
  PullOptimizerParams(run);
  return m_records.optimizerData.GetParams();
}

bool CCorvantManager::CopyHistoryToNextRun() {
  PullOptimizerSpecs(m_SelectedRun, kStandard);
  PullOptimizerSpecs(m_SelectedRun, kCurveFit);
  PullOptimizerParams(m_SelectedRun);
  PushOptimizerParams();
  return true;
}
