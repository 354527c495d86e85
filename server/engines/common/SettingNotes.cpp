/*
 * Applies setting rules to codes read from a profile and keeps notes for the codes that were
 * replaced. ReadSettingCode adds a note when the profile is read. SaySettingNotes later takes one
 * analysis's notes out of the profile and warns them, so each note is said once. DropSettingNote
 * clears a field's note once it gets its own value.
 */
#include "server/engines/common/SettingNotes.h"

#include <algorithm>

#include "server/interface/QXStatus.h"

namespace corvant::server {

SettingRule SaveModeRule(const std::string& analysis) {
  SettingRule rule;
  rule.name = analysis + " setting dataCollection.saveMode";
  rule.kind = SettingRule::Kind::Choice;
  rule.choices = {{0, "every run's data kept"}, {1, "no run's data kept"}};
  rule.fallback = 0;
  rule.whenBad = SettingRule::WhenBad::TakeDefault;
  return rule;
}

void ReadSettingCode(ProfileContents& contents, Analysis analysis, const std::string& field, const SettingRule& rule,
                     int& code) {
  const SettingValue read = ReadSetting(rule, code);
  // A code read without a problem stays as it is, and a refused read leaves both the code and the
  // notes unchanged.
  if (read.problem.empty() || read.Refused()) return;
  // Otherwise the problem came with the rule's default. Under SaveModeRule, for example, code 5
  // becomes 0 and a note is kept.
  code = static_cast<int>(*read.value);
  contents.settingNotes.push_back({analysis, field, read.problem});
}

std::vector<std::string> TakeSettingNotes(ProfileContents& contents, Analysis analysis) {
  std::vector<std::string> texts;
  for (const SettingNote& note : contents.settingNotes) {
    if (note.analysis == analysis) texts.push_back(note.text);
  }
  std::erase_if(contents.settingNotes, [&](const SettingNote& note) { return note.analysis == analysis; });
  return texts;
}

void SaySettingNotes(EngineContext& context, Analysis analysis) {
  std::vector<std::string> notes;
  {
    // The notes are taken while the profile is locked but said after the lock is released, so the
    // text callback runs without holding it.
    auto profile = context.Store().Lock();
    if (!profile.IsOpen()) return;
    notes = TakeSettingNotes(*profile, analysis);
  }
  for (const std::string& note : notes) context.Text(status::kWarning, note);
}

void DropSettingNote(ProfileContents& contents, Analysis analysis, std::string_view field) {
  std::erase_if(contents.settingNotes,
                [&](const SettingNote& note) { return note.analysis == analysis && note.field == field; });
}

}  // namespace corvant::server
