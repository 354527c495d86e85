#pragma once
// Runs a test as an administrator or as a plain user, whoever runs the tests.

#include "environment/RegistryUtilities.h"

namespace corvant::environment::testing {

class ScopedElevation {
 public:
  explicit ScopedElevation(bool elevated) : previous_(SetElevationProbe(elevated ? &Elevated : &NotElevated)) {}
  ~ScopedElevation() { SetElevationProbe(previous_); }
  ScopedElevation(const ScopedElevation&) = delete;
  ScopedElevation& operator=(const ScopedElevation&) = delete;

 private:
  static bool Elevated() { return true; }
  static bool NotElevated() { return false; }
  ElevationProbe previous_;
};

}  // namespace corvant::environment::testing
