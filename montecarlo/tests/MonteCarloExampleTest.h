#pragma once
// The Monte Carlo window on a copy of the filter example over the real
// server: the profile opened, its window shown and, when a test asks, its
// analysis run once; the keys a person presses on a row picked by its
// header, and the messages shown.

#include <string>

#include "app/tests/GridClipboard.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/testing/Sandbox.h"

namespace corvant::montecarlo::testing {

class MonteCarloExampleTest : public MonteCarloWindowTest {
 protected:
  static constexpr const char* kCorner = "HighCutoff(V(out),3)";
  static constexpr const char* kOvershoot = "Overshoot(V(out))";

  MonteCarloExampleTest();

  std::string ProfilePath() const;
  // The example's folder copied anew, as the installation gives it.
  void CopyFreshExample();
  // The example opened, its window shown and its analysis run once; the
  // document unmodified after and no message counted yet.
  void OpenAndRun();
  // The profile opened again and its window shown.
  void Reopen();
  // The row's header clicked, then the key with Ctrl.
  void PressOnRow(ROWCOL row, corvant::app::testing::ClipboardKey key);
  // Ctrl+S, typed to the grid with a row picked by its header.
  void SaveByKeys();
  bool Shown(const char* text) const;

  corvant::testing::ScopedEnvironment m_environment;
};

}  // namespace corvant::montecarlo::testing
