/*
 * Reads the smoke derating choice from the settings: the derate type, the list of custom derate
 * files and the selected index. One DerateChoice holds all three. Its problem text is set only for
 * a refused type, or, under custom derating, for a broken list or selection. A problem in the list
 * therefore never refuses any other derating.
 */
#include "server/engines/smoke/DerateChoice.h"

#include <optional>

#include "server/datamodel/SmokeData.h"
#include "server/engines/smoke/DerateTypeRule.h"

namespace corvant::server {

namespace {

std::optional<std::string> Setting(const CSmokeSettings& settings, const std::string& key) {
  std::string text;
  // A nonzero return counts as absent, which callers tell apart from a present empty text.
  if (settings.getSmokeSetting(key.c_str(), text) != 0) return std::nullopt;
  return text;
}

// The file keys are the prefix followed by the decimal index, starting at 0.
std::string FileKey(std::size_t index) { return kCustomFileKey + std::to_string(index); }

SettingRule WholeRule(const char* key, double max) {
  SettingRule rule;
  rule.name = std::string("smoke setting ") + key;
  rule.max = max;
  rule.fallback = 0;
  return rule;
}

// Reads the list; its problem, when its count is not one the list can have.
std::string ReadFiles(const CSmokeSettings& settings, std::vector<std::string>& files) {
  const std::optional<std::string> count = Setting(settings, kCustomFileCountKey);
  const SettingValue counted = ReadSetting(WholeRule(kCustomFileCountKey, kMaxDerateFiles), count.value_or(""));
  // A count that is no number reads no further than the names that are there.
  const std::size_t wanted = counted.Refused() || !count ? kMaxDerateFiles : static_cast<std::size_t>(*counted.value);
  for (std::size_t i = 0; i < wanted; ++i) {
    std::optional<std::string> name = Setting(settings, FileKey(i));
    if (!name) break;
    files.push_back(std::move(*name));
  }
  // A refused count is reported even though names were read.
  if (counted.Refused()) return counted.problem;
  // If the count is 3 but only keys 0 and 1 exist, the message names the key for index 2, the
  // first one missing.
  if (count && files.size() < wanted) {
    return "The " + WholeRule(kCustomFileCountKey, 0).name + " is \"" + *count + "\", and the list has no " +
           FileKey(files.size()) + ".";
  }
  return {};
}

}  // namespace

std::string DerateChoice::ChosenFile() const {
  if (Refused() || *type.value != kCustomDerating) return {};
  // ReadDerateChoice leaves problem empty for custom derating only after checking this index
  // against the list.
  return files[static_cast<std::size_t>(selected)];
}

DerateChoice ReadDerateChoice(const CSmokeSettings& settings) {
  DerateChoice choice;
  choice.type = ReadSetting(DerateTypeRule(), Setting(settings, kDerateTypeKey).value_or(""));
  const std::string listProblem = ReadFiles(settings, choice.files);
  const std::optional<std::string> selectedText = Setting(settings, kSelectedFileKey);
  const SettingValue selected = ReadSetting(
      WholeRule(kSelectedFileKey, static_cast<double>(choice.files.size()) - 1), selectedText.value_or(""));
  if (!selected.Refused()) choice.selected = static_cast<int>(*selected.value);
  // Only the first check that fails is reported, in this order: type, the list count, an empty
  // list, the selection, and an empty name at the selection.
  if (choice.type.Refused()) {
    choice.problem = choice.type.problem;
  } else if (*choice.type.value != kCustomDerating) {
    // The list is not used: a broken one refuses no other derating.
  } else if (!listProblem.empty()) {
    choice.problem = listProblem;
  } else if (choice.files.empty()) {
    choice.problem = "The smoke settings choose a derate file of their list (DerateType 2), and the list is empty.";
  } else if (selected.Refused()) {
    choice.problem = selected.problem;
  } else if (choice.files[static_cast<std::size_t>(choice.selected)].empty()) {
    choice.problem = "The smoke setting " + FileKey(static_cast<std::size_t>(choice.selected)) +
                     " is empty: it names no derate file.";
  }
  return choice;
}

}  // namespace corvant::server
