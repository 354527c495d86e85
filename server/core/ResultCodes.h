#pragma once
// The codes a profile keeps with the analyses' results, read by their rules
// as the profile is read, as the settings' codes are (SettingNotes.h): the
// severity of each specification and parameter, and the engine of each run
// of the optimizer's history (its last entry the runs to come). One the program cannot take becomes its
// default there and then, and the analysis's engine says so, naming it, as
// a warning at its start; without this a severity of 9 showed and saved as
// an okay one, and a history run of engine -1 stayed so, without a word.

#include "server/engines/common/SettingRule.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

// A result's severity: 0 okay, 1 information, 2 warning, 3 to 5 the errors;
// 0 when the profile holds another.
SettingRule SeverityRule(const std::string& owner);

void ReadResultCodes(ProfileContents& contents);

}  // namespace corvant::server
