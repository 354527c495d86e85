#pragma once
// The records of one open profile that the manager owns and the views edit:
// the design's simulation profiles and property map, and each analysis's
// settings, inputs and results. Filled from the server when the profile
// opens (and after runs), pushed back before it is written and before every
// start. Plain data: the exchange with the server is the manager's.

#include <vector>

#include "model/QXMonteCarloData.h"
#include "model/QXMonteCarloSettings.h"
#include "model/QXOptimizerData.h"
#include "model/QXOptimizerSettings.h"
#include "model/QXPPlotData.h"
#include "model/QXProfile.h"
#include "model/QXPropertyMap.h"
#include "model/QXSensitivityParams.h"
#include "model/QXSensitivitySettings.h"
#include "model/QXSensitivitySpecs.h"
#include "smoke/records/QXSmokeResults.h"
#include "smoke/records/QXSmokeSettings.h"

struct CQXAnalysisRecords {
  std::vector<CQXProfile> simulationProfiles;
  std::vector<CQXPropertyMap> propertyMap;
  CQXOptimizerData optimizerData;
  CQXOptimizerSettings optimizerSettings;
  std::vector<CQXSensitivitySpecs> sensitivitySpecs;
  std::vector<CQXSensitivityParams> sensitivityParams;
  CQXSensitivitySettings sensitivitySettings;
  std::vector<CQXMonteCarloData> monteCarloData;
  CQXMonteCarloSettings monteCarloSettings;
  std::vector<CQXSmokeResults> smokeResults;
  CQXSmokeSettings smokeSettings;
  CQXPPlotData pplotData;
};
