#pragma once
// How the smoke settings' "DerateType" is read. The program's window reads
// it by this rule too, so that the derating a user sees chosen is the one
// the check takes, and a type the check refuses is one the window shows
// as refused rather than as no derating.

#include "server/engines/common/SettingRule.h"

namespace corvant::server {

constexpr const char* kDerateTypeKey = "DerateType";
// The derate types: none, the standard derate file, a file of the list.
constexpr int kNoDerating = 0;
constexpr int kStandardDerating = 1;
constexpr int kCustomDerating = 2;

// A derate type the check does not know is refused: taken for none, the
// check would pass parts that the derating asked for would not. An empty
// text is no derating.
SettingRule DerateTypeRule();

}  // namespace corvant::server
