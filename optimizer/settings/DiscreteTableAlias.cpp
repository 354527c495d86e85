#include "optimizer/settings/DiscreteTableAlias.h"

#include "platform/win32/PathName.h"

namespace corvant::optimizer {

std::optional<CString> MakeUniqueTableAlias(const CString& file, const CZWStringArray& aliases) {
  CString name = corvant::platform::SplitPath(file.str()).fname.c_str();
  name.MakeUpper();
  const auto taken = [&](const CString& alias) { return aliases.Find(alias, 0, true, false) >= 0; };
  if (!taken(name)) return name;
  for (int counter = 0; counter < kMaxNumberedAliases; ++counter) {
    CString numbered;
    numbered.Format("%s-%02d", name.GetString(), counter);
    if (!taken(numbered)) return numbered;
  }
  return std::nullopt;
}

}  // namespace corvant::optimizer
