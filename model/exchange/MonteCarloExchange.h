#pragma once
// The Monte Carlo measurements and settings, converted between the records
// and the server's objects.

#include <memory>

#include "model/QXMonteCarloData.h"
#include "model/QXMonteCarloSettings.h"
#include "server/datamodel/MonteCarloData.h"

namespace corvant::model::exchange {

// A measurement with the value of every run and the statistics texts the
// server keeps; the profile name lower-cased.
CQXMonteCarloData MonteCarloDataFromServer(const CMonteSpecification& object);
// The measurement with its cursors, statistics and the value of every run.
// The yield is computed afresh first (the record keeps it). The run values
// and the starting run travel too: the server replaces its measurements
// with what it is sent, and they are the analysis's results.
std::unique_ptr<CMonteSpecification> MonteCarloDataToServer(CQXMonteCarloData& record);

// Runs, seed, bins and starting run, and their ranges, each when the server
// gives it.
void ReadMonteCarloSettings(const CMonteSettings& object, CQXMonteCarloSettings& record);
std::unique_ptr<CMonteSettings> MonteCarloSettingsToServer(const CQXMonteCarloSettings& record);

}  // namespace corvant::model::exchange
