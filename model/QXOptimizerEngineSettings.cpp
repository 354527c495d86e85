/*
 * Loads the configured discrete tables into each newly constructed Discrete engine settings
 * record.
 */
#include "model/QXOptimizerEngineSettings.h"

#include "model/ConfiguredDiscreteTables.h"

CQXOptimizerDiscreteSettings::CQXOptimizerDiscreteSettings() { LoadConfiguredDiscreteTables(); }
