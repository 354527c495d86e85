#pragma once
// The optimizer engines' options, converted between the optimizer settings
// record and the server's engine-data objects, one object per engine.

#include "model/QXOptimizerSettings.h"
#include "model/exchange/ExchangeFields.h"
#include "server/datamodel/OptimizerData.h"

namespace corvant::model::exchange {

// The five engines' objects, in the order "Lsq", "Random", "Hybrid",
// "Discrete", "Simulated Annealing", each option under its key with the
// record's text unchanged. The Modified LSQ one-goal mode goes as "opt":
// "1" for Minimize, "0" otherwise.
struct EngineDataForServer {
  OwnedObjects<COptEngineData> engines;
  // What handing the Discrete engine its tables answered.
  int tablesStatus = 0;
};
EngineDataForServer EngineDataToServer(const CQXOptimizerSettings& settings);

// What reading one engine's object into the settings found.
struct EngineDataRead {
  // False for an engine name the program does not know; nothing was read.
  bool known = true;
  // Not 0 when the Discrete engine's tables could not be read.
  int tablesStatus = 0;
};
// Takes every option the object gives into the settings field of the same
// key, and the server's limits into the ranges. The Discrete engine's
// tables replace the settings' three lists; a table comes in only when its
// alias, file and type are all given.
EngineDataRead ReadEngineData(COptEngineData& object, CQXOptimizerSettings& settings);

}  // namespace corvant::model::exchange
