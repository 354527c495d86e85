/*
 * Tears down the server link in an order that respects who owns what, and routes an analysis's
 * progress and text callbacks to its controller.
 */
#include "app/manager/QXServerLink.h"

#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"
#include "smoke/records/SmokeCtl.h"

void CQXServerLink::Release() {
  // The smoke wrapper uses the server's controller and the server owns the
  // profile object and controllers: the wrapper goes first.
  delete smokeCtl;
  smokeCtl = nullptr;
  delete server;
  server = nullptr;
  // These four are only forgotten, not deleted: the server owned them, so after the server's
  // deletion they would dangle.
  profileObject = nullptr;
  optimizerController = nullptr;
  sensitivityController = nullptr;
  monteCarloController = nullptr;
  pplotController = nullptr;
  delete curveFit;
  curveFit = nullptr;
  if (aliasService) {
    aliasService->Close(1);
    delete aliasService;
    aliasService = nullptr;
  }
  delete simData;
  simData = nullptr;
  // Cleared with the data file so the path never names a file no object holds open.
  simDataPath.clear();
}

bool CQXServerLink::SetCallbacks(AnalysisType type, QXProgressCallback progress, QXTextCallback text,
                                 void* context) const {
  IQXController* controller = nullptr;
  // The progress callback is each controller kind's own.
  auto setProgress = [&](auto* kind) {
    if (kind) kind->SetProgressCallback(progress, context);
    // Taken even when null, so an analysis with no controller reaches the false return below.
    controller = kind;
  };
  switch (type) {
    case AnalysisOptimizer:
      setProgress(optimizerController);
      break;
    case AnalysisSensitivity:
      setProgress(sensitivityController);
      break;
    case AnalysisMonteCarlo:
      setProgress(monteCarloController);
      break;
    case AnalysisPPlot:
      setProgress(pplotController);
      break;
    default:
      break;
  }
  if (controller == nullptr) return false;
  // The text callback, unlike progress, goes through the common controller interface.
  controller->SetTextCallback(text, context);
  return true;
}
