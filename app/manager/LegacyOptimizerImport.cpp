/*
 * Holds the one registered legacy reader in a function-local static; setting replaces it, and
 * getting returns a reference to it.
 */
#include "app/manager/LegacyOptimizerImport.h"

#include <utility>

namespace corvant::app {

namespace {

LegacyOptimizerReader& Reader() {
  // Built on first call, so registering at program start depends on no static initialization
  // order.
  static LegacyOptimizerReader reader;
  return reader;
}

}  // namespace

void SetLegacyOptimizerReader(LegacyOptimizerReader reader) { Reader() = std::move(reader); }

const LegacyOptimizerReader& GetLegacyOptimizerReader() { return Reader(); }

}  // namespace corvant::app
