/*
 * Reads the engine code and the curve-fit mode through choice rules, then each engine's options
 * from the profile's optimizer section into EngineSettings. Options finds one engine's entry by
 * name. It turns each option text into a number through a SettingRule that takes the fallback on a
 * bad text, and pushes the rule's problem text onto the shared warnings list. An engine entry or
 * an option that is absent takes its default without a warning.
 */
#include "server/engines/optimizer/run/EngineSettings.h"

#include <thread>

#include "server/control/EngineLimits.h"
#include "server/engines/common/SettingRule.h"

namespace corvant::server::opt {

namespace {

// One engine's option texts, by key.
class Options {
 public:
  // Scans every engine entry; when several share the name, the last one found is kept.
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
    return Read(key, SettingRule::Kind::Number, fallback, min, max);
  }

  int Whole(const char* key, int fallback, int min, int max) const {
    return static_cast<int>(Read(key, SettingRule::Kind::Whole, fallback, min, max));
  }

 private:
  // With no engine entry, or a nonzero status from getOptionValue, the fallback is returned
  // without a warning. The rule's name makes any warning say which engine and key it is about.
  double Read(const char* key, SettingRule::Kind kind, double fallback, double min, double max) const {
    std::string text;
    if (engine_ == nullptr || engine_->getOptionValue(key, text) != 0) return fallback;
    SettingRule rule;
    rule.name = engineName_ + " engine's option " + key;
    rule.kind = kind;
    rule.min = min;
    rule.max = max;
    rule.percent = SettingRule::Percent::Fraction;
    rule.fallback = fallback;
    rule.whenBad = SettingRule::WhenBad::TakeDefault;
    const SettingValue read = ReadSetting(rule, text);
    if (!read.problem.empty()) warnings_.push_back(read.problem);
    return *read.value;
  }

  std::string engineName_;
  std::vector<std::string>& warnings_;
  const COptEngineData* engine_ = nullptr;
};

// Upper bound for options with no practical ceiling.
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
  // Reached only for a value outside the five enumerators, such as a cast from an unchecked int
  // could give.
  return "LSQ";
}

SettingRule EngineRule() {
  SettingRule rule;
  rule.name = "optimizer setting engine";
  rule.kind = SettingRule::Kind::Choice;
  for (EngineCode code : {EngineCode::Lsq, EngineCode::Random, EngineCode::ModifiedLsq, EngineCode::Discrete,
                          EngineCode::SimulatedAnnealing}) {
    rule.choices.push_back({static_cast<int>(code), DisplayName(code)});
  }
  // A code outside the five falls back to LSQ, and ReadEngineSettings warns about it.
  rule.fallback = static_cast<int>(EngineCode::Lsq);
  rule.whenBad = SettingRule::WhenBad::TakeDefault;
  return rule;
}

SettingRule CurveFitModeRule() {
  SettingRule rule;
  rule.name = "optimizer setting curveFitErrorMode";
  rule.kind = SettingRule::Kind::Choice;
  // Codes 0 to 3 match the CurveFitMode enumerators, so the value read casts straight to the enum.
  rule.choices = {{0, "Reference Only"}, {1, "Simulation Also"}, {2, "Weight Reference"}, {3, "Legacy"}};
  rule.fallback = static_cast<int>(CurveFitMode::ReferenceOnly);
  rule.whenBad = SettingRule::WhenBad::TakeDefault;
  return rule;
}

EngineSettings ReadEngineSettings(const OptimizerSection& section, std::vector<std::string>& warnings) {
  EngineSettings settings;
  const SettingValue engine = ReadSetting(EngineRule(), section.engine);
  const SettingValue mode = ReadSetting(CurveFitModeRule(), section.curveFitErrorMode);
  for (const SettingValue* read : {&engine, &mode}) {
    if (!read->problem.empty()) warnings.push_back(read->problem);
  }
  // The values are used without a check, relying on TakeDefault to put the fallback in place of a
  // bad code, as the header describes.
  settings.engine = static_cast<EngineCode>(*engine.value);
  settings.curveFitMode = static_cast<CurveFitMode>(*mode.value);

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
  // A NumRuns of 0 means the default: 0 gives 100 iterations, and 30 gives 30.
  int lsqRuns = lsq.Whole("NumRuns", 0, 0, limits::kOptimizerRunsMax);
  l.maxIterations = lsqRuns == 0 ? 100 : lsqRuns;

  // Modified LSQ's options are kept under the engine name "Hybrid".
  Options hybrid(section, "Hybrid", warnings);
  LsqSettings& h = settings.modifiedLsq;
  h.geodesicAcceleration = true;
  h.step = hybrid.Number("delta", 0.01, 1e-9, 0.25);
  h.maxIterations = hybrid.Whole("maxiters", 20, 1, limits::kOptimizerIterationsMax);
  // The cutback is the part taken off. The default of 0.25 gives an acceleration ratio of 0.75,
  // and the cap of 0.99 keeps the ratio at 0.01 or more.
  h.accelerationRatio = 1 - hybrid.Number("cutback", 0.25, 0, 0.99);
  h.costTolerance = hybrid.Number("threshold", 0, 0, kHuge);
  // These three tolerances are fixed for Modified LSQ; no option sets them.
  h.stepTolerance = 1e-6;
  h.gradientTolerance = 1e-14;
  h.costChangeTolerance = 1e-10;
  // Only "opt" 1 turns minimizing on; 0, or a bad text that falls back to 0, leaves it off.
  settings.minimize = hybrid.Whole("opt", 0, 0, 1) == 1;

  Options random(section, "Random", warnings);
  RandomSettings& r = settings.random;
  // The steps may be 0, while at least one run is required.
  r.steps = random.Whole("NumSteps", 10, 0, limits::kOptimizerRunsMax);
  r.runs = random.Whole("NumRuns", 10, 1, limits::kOptimizerRunsMax);
  r.replayBest = random.Whole("ReplayBest", 0, 0, limits::kOptimizerReplayBestMax);
  r.seed = static_cast<std::uint64_t>(random.Whole("RandomSeed", 0, 0, limits::kOptimizerSeedMax));
  // Each batch has at least 4 runs, also when hardware_concurrency reports 0 for an unknown count.
  r.batchSize = SampleBatchSize();

  Options annealing(section, "Simulated Annealing", warnings);
  settings.annealing.movesFactor = annealing.Number("MovesPerTemperatureFactor", 5, 1e-3, 1e6);
  settings.annealing.convergenceFactor = annealing.Number("ConvergenceFactor", 0.0005, 1e-12, 0.99);
  // Simulated Annealing reads no seed of its own and takes Random's.
  settings.annealing.seed = r.seed;

  Options discrete(section, "Discrete", warnings);
  // Without a "Discrete" engine entry, the table list stays empty.
  if (const COptEngineData* engine = discrete.Engine()) {
    // The object hands out its tables only from a copy the caller may change.
    COptEngineData copy(*engine);
    std::vector<CDiscreteTable*> tables;
    copy.getDiscreteTables(tables);
    // Each table gives its alias, file and type as texts; TableOf later matches the alias without
    // regard to case.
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
