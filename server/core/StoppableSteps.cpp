/*
 * Lets a save's write and sync steps give up once stopped.
 */
#include "server/core/StoppableSteps.h"

#include <cerrno>

namespace corvant::server {

bool StoppableSteps::Going() {
  if (!stop_ || !stop_()) return true;
  gaveUp_ = true;
  errno = ECANCELED;
  return false;
}

}  // namespace corvant::server
