#pragma once
// The optimizer settings of one profile: data collection, the chosen engine,
// the curve-fit error mode and the options of the five engines.

#include <cstdint>

#include "model/QXOptimizerEngineSettings.h"
#include "model/RecordAccessors.h"
#include "model/SimDataOptions.h"

enum QXCurveFitErrorMode : std::int32_t {
  QX_CURVEFIT_REFERENCE_ONLY = 0,
  QX_CURVEFIT_SIMULATION_ALSO = 1,
  QX_CURVEFIT_WEIGHT_REFERENCE = 2,
  QX_CURVEFIT_LEGACY = 3,
};

class CQXOptimizerSettings {
 public:
  CQXOptimizerSettings() = default;
  // Built like a new record, which reloads the configured discrete tables,
  // then assigned.
  CQXOptimizerSettings(const CQXOptimizerSettings& other);
  // Copies every field but the displayed-run engine, a scratch value of its own.
  CQXOptimizerSettings& operator=(const CQXOptimizerSettings&) = default;
  virtual ~CQXOptimizerSettings() = default;

  QX_GET_REF(DataCollection, m_dataCollection)
  QX_REF(Engine, std::int32_t, m_engine)
  // Written by the engine selector before each read.
  QX_REF(DisplayedEngine, std::int32_t, m_displayedEngine.value)
  QX_REF(CurveFitErrorMode, std::int32_t, m_curveFitErrorMode)
  QX_GET_REF(LSQSettings, m_lsq)
  QX_GET_REF(LSQModifiedSettings, m_lsqModified)
  QX_GET_REF(RandomSettings, m_random)
  QX_GET_REF(DiscreteSettings, m_discrete)
  QX_GET_REF(SimAnnealSettings, m_simAnneal)

 private:
  SimDataOptions m_dataCollection;
  std::int32_t m_engine = QX_ENGINE_MODIFIED_LSQ;
  corvant::model::NotCopied<std::int32_t> m_displayedEngine;
  std::int32_t m_curveFitErrorMode = QX_CURVEFIT_REFERENCE_ONLY;
  CQXOptimizerLSQSettings m_lsq;
  CQXOptimizerLSQModifiedSettings m_lsqModified;
  CQXOptimizerRandomSettings m_random;
  CQXOptimizerDiscreteSettings m_discrete;
  CQXOptimizerSimAnnealSettings m_simAnneal;
};

// The display name of engines 0 to 3 ("LSQ", "Modified LSQ", "Random",
// "Discrete"); any other index gives "Discrete" and false.
bool GetEngineName(int index, CString& name);
// The name an engine is shown by: those of GetEngineName, and "Simulated
// Annealing" for engine 4.
CString EngineDisplayName(int engine);
// The name of curve-fit error modes 0 to 3 ("Reference Only", "Simulation
// Also", "Weight Reference", "Legacy"); any other mode gives "Reference Only"
// and false.
bool GetCurveFitErrorModeName(int index, CString& name);
