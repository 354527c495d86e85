#pragma once
// The manager's link to the analysis server: the server itself, the objects
// it hands out for the open profile (its profile object and one controller
// per analysis), and what the manager makes beside it (the curve-fit
// object, the smoke wrapper, the design's alias service, the open
// simulation-data file). The link owns the server, the curve-fit object,
// the smoke wrapper, the alias service and the data file; the profile
// object and the controllers are the server's. The manager makes the
// missing parts (EnsureServer) and releases them once no run can report any
// more.

#include <string>

#include "core/document/AnalysisType.h"
#include "server/interface/IQXControllers.h"

class CSmokeCtl;
class IQXAlias;
class IQXMdpHeader;
class IQXMonteCarloController;
class IQXOptimizerController;
class IQXPPlotController;
class IQXProfileObject;
class IQXSensitivityController;
class IQXServer;
class IQXSimData;

struct CQXServerLink {
  CQXServerLink() = default;
  CQXServerLink(const CQXServerLink&) = delete;
  CQXServerLink& operator=(const CQXServerLink&) = delete;
  ~CQXServerLink() { Release(); }

  // Deletes what the link owns (the alias service closed first) and forgets
  // every part.
  void Release();
  // Sets the progress and text callbacks of the analysis's controller (null
  // ones clear them); false when the link has no controller for it.
  bool SetCallbacks(AnalysisType type, QXProgressCallback progress, QXTextCallback text, void* context) const;

  IQXServer* server = nullptr;
  IQXProfileObject* profileObject = nullptr;
  // Whether the server had a profile open when its profile object was taken.
  bool profileOpen = true;
  IQXOptimizerController* optimizerController = nullptr;
  IQXSensitivityController* sensitivityController = nullptr;
  IQXMonteCarloController* monteCarloController = nullptr;
  IQXPPlotController* pplotController = nullptr;
  IQXMdpHeader* curveFit = nullptr;
  CSmokeCtl* smokeCtl = nullptr;
  // Made on first use; once tried, never again (null when it failed).
  IQXAlias* aliasService = nullptr;
  bool aliasLoaded = false;
  IQXSimData* simData = nullptr;
  // The data file the simulation-data object has open.
  std::string simDataPath;
};
