/*
 * Fills a format with typed parameters. When there are any, SubstituteMessageParameters does the
 * work; otherwise each "%%" just becomes "%".
 */
#include "foundation/types/CheckedFormat.h"

#include "platform/msglib/MessageFormat.h"

namespace corvant::core {

namespace {
// Without arguments no conversion can take one, so only "%%" changes.
std::string CollapsePercentPairs(std::string_view format) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t pos = 0; pos < format.size(); ++pos) {
    out += format[pos];
    // Skipping the second '%' makes "%%%" give "%%": the pair collapses and the lone third one
    // stays.
    if (format[pos] == '%' && pos + 1 < format.size() && format[pos + 1] == '%') ++pos;
  }
  return out;
}
}  // namespace

std::string FormatCheckedParams(std::string_view format, const std::vector<YbParam>& params) {
  if (params.empty()) return CollapsePercentPairs(format);
  return SubstituteMessageParameters(std::string(format), params);
}

}  // namespace corvant::core
