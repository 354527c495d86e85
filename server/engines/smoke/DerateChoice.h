#pragma once
// How the smoke settings choose the derating: "DerateType" (DerateTypeRule.h)
// and, for a derate file of the user's list, "CustomFileCount",
// "CustomFile<n>" and "SelectedFileIndex". The check and the program's
// window read them by this one rule, so that the window shows no file chosen
// exactly where the run refuses the choice, rather than each putting in a
// guess of its own (no derating, the first file) that would check parts
// against limits nobody asked for.

#include <string>
#include <vector>

#include "server/engines/common/SettingRule.h"

class CSmokeSettings;

namespace corvant::server {

constexpr const char* kCustomFileCountKey = "CustomFileCount";
constexpr const char* kCustomFileKey = "CustomFile";
constexpr const char* kSelectedFileKey = "SelectedFileIndex";
// The longest list of derate files the settings may keep.
constexpr int kMaxDerateFiles = 1000;

struct DerateChoice {
  // The derate type as read; refused when the settings hold none the check knows.
  SettingValue type;
  // The list as the settings write it, empty names included: CustomFile0 up
  // to the count, or, without a count, while there are names.
  std::vector<std::string> files;
  // The index of the chosen file in the list.
  int selected = 0;
  // Why a run refuses the choice, naming the setting at fault; empty when it
  // takes it.
  std::string problem;

  bool Refused() const { return !problem.empty(); }
  // The derate file a run takes: the chosen file of the list for "Derating
  // File", else empty (the standard file is the caller's to find).
  std::string ChosenFile() const;
};

DerateChoice ReadDerateChoice(const CSmokeSettings& settings);

}  // namespace corvant::server
