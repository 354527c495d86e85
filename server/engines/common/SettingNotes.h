#pragma once
// The settings a profile keeps as codes (an engine, a save mode) are read by
// their rules when the profile is read, since the program takes them as the
// server gives them: a code the analysis cannot take becomes its default
// there and then, and a note (ProfileContents::settingNotes) keeps what the
// file held, for the analysis's engine to say as a warning at its start.

#include <string>
#include <string_view>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/SettingRule.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

// The data collection's save mode: 0 keeps every run, 1 none; 0 when the
// profile holds another.
SettingRule SaveModeRule(const std::string& analysis);

// Reads the code through its rule: a code the rule does not take becomes
// the default, noted for the analysis under the field's name.
void ReadSettingCode(ProfileContents& contents, Analysis analysis, const std::string& field, const SettingRule& rule,
                     int& code);

// The analysis's notes, which are said once: they leave the contents.
std::vector<std::string> TakeSettingNotes(ProfileContents& contents, Analysis analysis);
// Says the analysis's notes as warnings, at the start of its run.
void SaySettingNotes(EngineContext& context, Analysis analysis);

// A setting given a value of its own (not the default it was read as)
// leaves its note behind.
void DropSettingNote(ProfileContents& contents, Analysis analysis, std::string_view field);

}  // namespace corvant::server
