/*
 * Builds the choice rule for the smoke setting "DerateType": the three known codes with their
 * shown names, and no derating as the fallback.
 */
#include "server/engines/smoke/DerateTypeRule.h"

#include <string>

namespace corvant::server {

SettingRule DerateTypeRule() {
  SettingRule rule;
  rule.name = std::string("smoke setting ") + kDerateTypeKey;
  rule.kind = SettingRule::Kind::Choice;
  rule.choices = {
      {kNoDerating, "No Derating"}, {kStandardDerating, "Standard Derating"}, {kCustomDerating, "Derating File"}};
  rule.fallback = kNoDerating;
  return rule;
}

}  // namespace corvant::server
