#pragma once
// The options of the optimizer's engines. Each engine keeps its options as
// texts, exactly as typed or as the server sent them, under the keys the
// server and the engine dialogs share; the LSQ, Modified LSQ and Random
// engines also keep a validation range per option, which the server's
// limits replace. Each record also names its options' defaults, in key
// order: what the engine dialogs show for an option never given and put back
// on Reset, and what the engines run an empty option with.

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/types/ZWStringArray.h"
#include "model/RecordAccessors.h"

namespace corvant::model {

// N option texts with their ranges, each range starting as the widest one.
template <std::size_t N>
class EngineOptions {
 public:
  static constexpr std::size_t kCount = N;

  CString& Text(std::size_t index) { return m_texts.at(index); }
  const CString& Text(std::size_t index) const { return m_texts.at(index); }
  double& Min(std::size_t index) { return m_minimums.at(index); }
  double Min(std::size_t index) const { return m_minimums.at(index); }
  double& Max(std::size_t index) { return m_maximums.at(index); }
  double Max(std::size_t index) const { return m_maximums.at(index); }

 private:
  static std::array<double, N> Filled(double value) {
    std::array<double, N> values;
    values.fill(value);
    return values;
  }

  std::array<CString, N> m_texts;
  std::array<double, N> m_minimums = Filled(kRangeFloor);
  std::array<double, N> m_maximums = Filled(kRangeCeiling);
};

}  // namespace corvant::model

// Get<Name>, Get<Name>Min and Get<Name>Max of the option at `index`; every
// engine record with ranges declares its options with it.
#define QX_ENGINE_OPTION(Name, index)                                \
  CString& Get##Name() { return m_options.Text(index); }             \
  const CString& Get##Name() const { return m_options.Text(index); } \
  double& Get##Name##Min() { return m_options.Min(index); }          \
  double Get##Name##Min() const { return m_options.Min(index); }     \
  double& Get##Name##Max() { return m_options.Max(index); }          \
  double Get##Name##Max() const { return m_options.Max(index); }

// The option by index, in key order, for code that walks the keys.
#define QX_ENGINE_OPTION_TABLE(Count)                                      \
  corvant::model::EngineOptions<Count>& GetOptions() { return m_options; } \
  const corvant::model::EngineOptions<Count>& GetOptions() const { return m_options; }

// Engine codes of the optimizer settings.
enum QXOptimizerEngine : std::int32_t {
  QX_ENGINE_LSQ = 0,
  QX_ENGINE_MODIFIED_LSQ = 1,
  QX_ENGINE_RANDOM = 2,
  QX_ENGINE_DISCRETE = 3,
  QX_ENGINE_SIM_ANNEAL = 4,
};

class CQXOptimizerLSQSettings {
 public:
  static constexpr const char* kEngineName = "Lsq";
  static constexpr std::array<const char*, 8> kOptionKeys = {"delta", "AFCTOL", "RFCTOL", "XCTOL",
                                                             "XFTOL", "INCFAC", "RDFCMX", "NumRuns"};
  static constexpr std::array<const char*, 8> kOptionDefaults = {"0.005", "1.0e-20", "1.0e-10", "1.0e-4",
                                                                 "1.0e-14", "2.0",     "4.0",     "0"};

  CQXOptimizerLSQSettings() = default;
  CQXOptimizerLSQSettings(const CQXOptimizerLSQSettings&) = default;
  CQXOptimizerLSQSettings& operator=(const CQXOptimizerLSQSettings&) = default;
  virtual ~CQXOptimizerLSQSettings() = default;

  QX_ENGINE_OPTION_TABLE(8)
  QX_ENGINE_OPTION(Delta, 0)
  QX_ENGINE_OPTION(AFCTOL, 1)
  QX_ENGINE_OPTION(RFCTOL, 2)
  QX_ENGINE_OPTION(XCTOL, 3)
  QX_ENGINE_OPTION(XFTOL, 4)
  QX_ENGINE_OPTION(INCFAC, 5)
  QX_ENGINE_OPTION(RDFCMX, 6)
  QX_ENGINE_OPTION(NumRuns, 7)

 private:
  corvant::model::EngineOptions<8> m_options;
};

// Shown as "Modified LSQ".
class CQXOptimizerLSQModifiedSettings {
 public:
  static constexpr const char* kEngineName = "Hybrid";
  static constexpr std::array<const char*, 4> kOptionKeys = {"delta", "maxiters", "cutback", "threshold"};
  // The delta is a share of each parameter's range, hence the percent sign.
  static constexpr std::array<const char*, 4> kOptionDefaults = {"1%", "20", "0.25", "0"};
  // The one-goal mode travels as this option: "1" for Minimize, else "0".
  static constexpr const char* kOneGoalModeKey = "opt";
  static constexpr const char* kOneGoalModeDefault = "0";

  // The engine dialog's "One Goal" group.
  enum OneGoalMode : std::int32_t { LEAST_SQUARES = 0, MINIMIZE = 1 };

  CQXOptimizerLSQModifiedSettings() = default;
  CQXOptimizerLSQModifiedSettings(const CQXOptimizerLSQModifiedSettings&) = default;
  CQXOptimizerLSQModifiedSettings& operator=(const CQXOptimizerLSQModifiedSettings&) = default;
  virtual ~CQXOptimizerLSQModifiedSettings() = default;

  QX_ENGINE_OPTION_TABLE(4)
  QX_ENGINE_OPTION(Delta, 0)
  QX_ENGINE_OPTION(MaxIters, 1)
  QX_ENGINE_OPTION(Cutback, 2)
  QX_ENGINE_OPTION(Threshold, 3)
  QX_REF(OneGoalMode, std::int32_t, m_oneGoalMode)

 private:
  corvant::model::EngineOptions<4> m_options;
  std::int32_t m_oneGoalMode = LEAST_SQUARES;
};

class CQXOptimizerRandomSettings {
 public:
  static constexpr const char* kEngineName = "Random";
  static constexpr std::array<const char*, 4> kOptionKeys = {"NumSteps", "NumRuns", "ReplayBest", "RandomSeed"};
  static constexpr std::array<const char*, 4> kOptionDefaults = {"10", "10", "0", "0"};

  CQXOptimizerRandomSettings() = default;
  CQXOptimizerRandomSettings(const CQXOptimizerRandomSettings&) = default;
  CQXOptimizerRandomSettings& operator=(const CQXOptimizerRandomSettings&) = default;
  virtual ~CQXOptimizerRandomSettings() = default;

  QX_ENGINE_OPTION_TABLE(4)
  QX_ENGINE_OPTION(NumSteps, 0)
  QX_ENGINE_OPTION(NumRuns, 1)
  QX_ENGINE_OPTION(ReplayBest, 2)
  QX_ENGINE_OPTION(RandomSeed, 3)

 private:
  corvant::model::EngineOptions<4> m_options;
};

class CQXOptimizerSimAnnealSettings {
 public:
  static constexpr const char* kEngineName = "Simulated Annealing";
  static constexpr const char* kMovesPerTemperatureFactorKey = "MovesPerTemperatureFactor";
  static constexpr const char* kConvergenceFactorKey = "ConvergenceFactor";
  static constexpr const char* kMovesPerTemperatureFactorDefault = "5";
  static constexpr const char* kConvergenceFactorDefault = "0.0005";

  CQXOptimizerSimAnnealSettings() = default;
  CQXOptimizerSimAnnealSettings(const CQXOptimizerSimAnnealSettings&) = default;
  CQXOptimizerSimAnnealSettings& operator=(const CQXOptimizerSimAnnealSettings&) = default;
  virtual ~CQXOptimizerSimAnnealSettings() = default;

  QX_REF(MovesPerTemperatureFactor, CString, m_movesPerTemperatureFactor)
  QX_REF(ConvergenceFactor, CString, m_convergenceFactor)

 private:
  CString m_movesPerTemperatureFactor;
  CString m_convergenceFactor;
};

// The Discrete engine's tables: entry i of the three lists describes table i.
class CQXOptimizerDiscreteSettings {
 public:
  static constexpr const char* kEngineName = "Discrete";

  // Starts empty and reloads the program-wide configured tables.
  CQXOptimizerDiscreteSettings();
  // A copy takes the three lists and does not reload the configured tables.
  CQXOptimizerDiscreteSettings(const CQXOptimizerDiscreteSettings&) = default;
  CQXOptimizerDiscreteSettings& operator=(const CQXOptimizerDiscreteSettings&) = default;
  virtual ~CQXOptimizerDiscreteSettings() = default;

  QX_GET_REF(TableFiles, m_tableFiles)
  QX_GET_REF(TableAliases, m_tableAliases)
  QX_GET_REF(PartTypes, m_partTypes)

 private:
  CZWStringArray m_tableFiles;
  CZWStringArray m_tableAliases;
  CZWStringArray m_partTypes;
};
