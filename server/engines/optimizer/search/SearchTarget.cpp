/*
 * Maps each RunKind to its progress code and each SearchEnd to its status code, with the values
 * the header lists.
 */
#include "server/engines/optimizer/search/SearchTarget.h"

namespace corvant::server::opt {

int ProgressCodeOf(RunKind kind) {
  switch (kind) {
    case RunKind::Nominal:
      return 10610;
    case RunKind::Optimization:
      return 10601;
    case RunKind::Trial:
      return 10602;
    case RunKind::Sensitivity:
      return 10603;
    case RunKind::BestFit:
      return 10604;
    case RunKind::Random:
      return 10605;
  }
  // A value outside the enumeration is reported like Optimization.
  return 10601;
}

int StatusCodeOf(SearchEnd end) {
  switch (end) {
    case SearchEnd::Complete:
      return 10108;
    case SearchEnd::NoProgress:
      return 10109;
    case SearchEnd::RunLimit:
      return 10110;
    case SearchEnd::RunsDone:
      return 10121;
    case SearchEnd::Stopped:
      break;
  }
  // Stopped has no status code and yields 0.
  return 0;
}

}  // namespace corvant::server::opt
