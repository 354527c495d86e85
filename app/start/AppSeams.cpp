/*
 * The one set of seams, made at the first call.
 */
#include "app/start/AppSeams.h"

namespace corvant::app {

AppSeams& Seams() {
  static AppSeams seams;
  return seams;
}

}  // namespace corvant::app
