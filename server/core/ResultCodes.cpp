/*
 * Checks the result codes of an opened profile against their setting rules. Each optimizer run's
 * engine is checked by the optimizer's engine rule, renamed for that run. The severity of each
 * optimizer specification and parameter, and of each sensitivity and Monte Carlo specification, is
 * checked by SeverityRule. ReadSettingCode may replace a code, and a replaced severity is written
 * back to its object.
 */
#include "server/core/ResultCodes.h"

#include <string>

#include "server/engines/common/SettingNotes.h"
#include "server/engines/optimizer/run/EngineSettings.h"

namespace corvant::server {

namespace {

// Reads the severity of every object of the list; `owner` names them
// ("Monte Carlo specification"), each with its place in the list.
template <class T>
void ReadSeverities(ProfileContents& contents, Analysis analysis, const std::string& owner, ObjectList<T>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    int code = 0;
    // An object whose severity getter answers nonzero is skipped, so nothing is checked or set for
    // it.
    if (list[i].severity(code) != 0) continue;
    // Numbered from 1, so the first Monte Carlo specification is "Monte Carlo specification 1",
    // with the key "Monte Carlo specification 1.severity".
    const std::string name = owner + " " + std::to_string(i + 1);
    const int read = code;
    ReadSettingCode(contents, analysis, name + ".severity", SeverityRule(name), code);
    // setSeverity is called only when the rule changed the code: 9 becomes the fallback 0 and is
    // written back, while 2 is left as it is.
    if (code != read) list[i].setSeverity(code);
  }
}

}  // namespace

SettingRule SeverityRule(const std::string& owner) {
  SettingRule rule;
  rule.name = owner + "'s severity";
  rule.kind = SettingRule::Kind::Choice;
  rule.choices = {{0, "okay"},    {1, "information"},          {2, "warning"},
                  {3, "error"},   {4, "initialisation error"}, {5, "input error"}};
  rule.fallback = 0;
  rule.whenBad = SettingRule::WhenBad::TakeDefault;
  return rule;
}

void ReadResultCodes(ProfileContents& contents) {
  for (std::size_t run = 0; run < contents.optimizer.runs.size(); ++run) {
    OptimizerRun& entry = contents.optimizer.runs[run];
    const std::string name = "optimizer run " + std::to_string(run + 1);
    SettingRule engine = opt::EngineRule();
    engine.name = name + "'s engine";
    ReadSettingCode(contents, Analysis::Optimizer, name + ".engine", engine, entry.engine);
    ReadSeverities(contents, Analysis::Optimizer, name + " specification", entry.specifications);
    ReadSeverities(contents, Analysis::Optimizer, name + " parameter", entry.parameters);
  }
  ReadSeverities(contents, Analysis::Sensitivity, "sensitivity specification", contents.sensitivity.specifications);
  ReadSeverities(contents, Analysis::MonteCarlo, "Monte Carlo specification", contents.monteCarlo.specifications);
}

}  // namespace corvant::server
