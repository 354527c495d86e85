#include "optimizer/settings/DiscreteTableAlias.h"

#include <string>
#include <unordered_set>

#include "platform/win32/PathName.h"

namespace corvant::optimizer {

namespace {

std::string Upper(CString text) {
  text.MakeUpper();
  return text.str();
}

}  // namespace

std::optional<CString> MakeUniqueTableAlias(const CString& file, const CZWStringArray& aliases) {
  // Every candidate is upper case, so the aliases taken are compared in upper case too.
  std::unordered_set<std::string> taken;
  for (INT_PTR i = 0; i < aliases.GetSize(); ++i) taken.insert(Upper(aliases[i]));
  const CString name = Upper(CString(corvant::platform::SplitPath(file.str()).fname.c_str())).c_str();
  if (!taken.contains(name.str())) return name;
  for (int counter = 0; counter < kMaxNumberedAliases; ++counter) {
    CString numbered;
    numbered.Format("%s-%02d", name.GetString(), counter);
    if (!taken.contains(numbered.str())) return numbered;
  }
  return std::nullopt;
}

}  // namespace corvant::optimizer
