#include "server/engines/optimizer/run/EngineSettings.h"

#include <cmath>
#include <optional>
#include <thread>

#include "server/control/EngineLimits.h"
#include "server/engines/common/ValueText.h"

namespace corvant::server::opt {

namespace {

// One engine's option texts, by key.
class Options {
 public:
  Options(const OptimizerSection& section, const char* engineName, std::vector<std::string>& warnings)
      : engineName_(engineName), warnings_(warnings) {
    section.engines.ForEach([&](const COptEngineData& engine) {
      std::string name;
      engine.name(name);
      if (name == engineName) engine_ = &engine;
    });
  }

  const COptEngineData* Engine() const { return engine_; }

  // The option's number, when it has one within [min, max]; the default
  // otherwise. A text ending in "%" is a percentage: "1%" is 0.01.
  double Number(const char* key, double fallback, double min, double max) const {
    std::string text;
    if (engine_ == nullptr || engine_->getOptionValue(key, text) != 0 || text.find_first_not_of(" \t") == std::string::npos) {
      return fallback;
    }
    std::optional<double> value = ReadValueText(text);
    if (value && text.find('%') != std::string::npos) *value /= 100;
    if (!value || *value < min || *value > max) {
      warnings_.push_back("The option \"" + std::string(key) + "\" of the " + engineName_ + " engine, \"" + text +
                          "\", is not a value it can use; it takes its default, " + WriteValueText(fallback) + ".");
      return fallback;
    }
    return *value;
  }

  int Whole(const char* key, int fallback, int min, int max) const {
    return static_cast<int>(std::lround(Number(key, fallback, min, max)));
  }

 private:
  std::string engineName_;
  std::vector<std::string>& warnings_;
  const COptEngineData* engine_ = nullptr;
};

constexpr double kHuge = 1e300;

// The batch a sampling engine hands the simulator at once: enough runs for
// every worker of the pool, which is sized to the machine.
std::size_t SampleBatchSize() { return std::max(4u, std::thread::hardware_concurrency()); }

}  // namespace

const char* DisplayName(EngineCode engine) {
  switch (engine) {
    case EngineCode::Lsq:
      return "LSQ";
    case EngineCode::Random:
      return "Random";
    case EngineCode::ModifiedLsq:
      return "Modified LSQ";
    case EngineCode::Discrete:
      return "Discrete";
    case EngineCode::SimulatedAnnealing:
      return "Simulated Annealing";
  }
  return "LSQ";
}

EngineSettings ReadEngineSettings(const OptimizerSection& section, std::vector<std::string>& warnings) {
  EngineSettings settings;
  if (section.engine >= 0 && section.engine <= 4) settings.engine = static_cast<EngineCode>(section.engine);
  if (section.curveFitErrorMode >= 0 && section.curveFitErrorMode <= 3) {
    settings.curveFitMode = static_cast<CurveFitMode>(section.curveFitErrorMode);
  }

  Options lsq(section, "Lsq", warnings);
  LsqSettings& l = settings.lsq;
  l.step = lsq.Number("delta", 0.005, 1e-9, 0.25);
  l.costTolerance = lsq.Number("AFCTOL", 1e-20, 0, kHuge);
  l.costChangeTolerance = lsq.Number("RFCTOL", 1e-10, 0, kHuge);
  l.stepTolerance = lsq.Number("XCTOL", 1e-4, 0, kHuge);
  l.gradientTolerance = lsq.Number("XFTOL", 1e-14, 0, kHuge);
  // Read for their range only: GSL's Levenberg-Marquardt scales its damping
  // by Nielsen's rule, which has no trust-radius factors.
  lsq.Number("INCFAC", 2.0, 0, kHuge);
  lsq.Number("RDFCMX", 4.0, 0, kHuge);
  int lsqRuns = lsq.Whole("NumRuns", 0, 0, limits::kOptimizerRunsMax);
  l.maxIterations = lsqRuns == 0 ? 100 : lsqRuns;

  Options hybrid(section, "Hybrid", warnings);
  LsqSettings& h = settings.modifiedLsq;
  h.geodesicAcceleration = true;
  h.step = hybrid.Number("delta", 0.01, 1e-9, 0.25);
  h.maxIterations = hybrid.Whole("maxiters", 20, 1, limits::kOptimizerIterationsMax);
  h.accelerationRatio = 1 - hybrid.Number("cutback", 0.25, 0, 0.99);
  h.costTolerance = hybrid.Number("threshold", 0, 0, kHuge);
  h.stepTolerance = 1e-6;
  h.gradientTolerance = 1e-14;
  h.costChangeTolerance = 1e-10;
  settings.minimize = hybrid.Whole("opt", 0, 0, 1) == 1;

  Options random(section, "Random", warnings);
  RandomSettings& r = settings.random;
  r.steps = random.Whole("NumSteps", 10, 0, limits::kOptimizerRunsMax);
  r.runs = random.Whole("NumRuns", 10, 1, limits::kOptimizerRunsMax);
  r.replayBest = random.Whole("ReplayBest", 0, 0, limits::kOptimizerReplayBestMax);
  r.seed = static_cast<std::uint64_t>(random.Whole("RandomSeed", 0, 0, limits::kOptimizerSeedMax));
  r.batchSize = SampleBatchSize();

  Options annealing(section, "Simulated Annealing", warnings);
  settings.annealing.movesFactor = annealing.Number("MovesPerTemperatureFactor", 5, 1e-3, 1e6);
  settings.annealing.convergenceFactor = annealing.Number("ConvergenceFactor", 0.0005, 1e-12, 0.99);
  settings.annealing.seed = r.seed;

  Options discrete(section, "Discrete", warnings);
  if (const COptEngineData* engine = discrete.Engine()) {
    // The object hands out its tables only from a copy the caller may change.
    COptEngineData copy(*engine);
    std::vector<CDiscreteTable*> tables;
    copy.getDiscreteTables(tables);
    for (const CDiscreteTable* table : tables) {
      TableEntry entry;
      table->aliasName(entry.alias);
      table->getDiscreteFile(entry.file);
      table->getDiscreteType(entry.type);
      settings.tables.push_back(std::move(entry));
    }
  }
  return settings;
}

}  // namespace corvant::server::opt
