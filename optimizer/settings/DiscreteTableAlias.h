#pragma once
// The alias a discrete table file gets when it joins the Discrete engine's
// list without one: the file's name without folder and extension, in upper
// case, or, when another table already has that alias (case ignored), the
// name followed by "-00", "-01" and so on.

#include <optional>

#include "foundation/types/ZWStringArray.h"
#include "platform/mfc/String.h"

namespace corvant::optimizer {

// How many numbered aliases are tried before a file is refused.
inline constexpr int kMaxNumberedAliases = 32767;

// Nothing when the name and every numbered alias are taken: a table never
// shares its alias.
std::optional<CString> MakeUniqueTableAlias(const CString& file, const CZWStringArray& aliases);

}  // namespace corvant::optimizer
