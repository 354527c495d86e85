#pragma once
// The program around the optimizer's settings: the application over the
// scripted fake server with the optimizer registered as at start-up, an
// open profile, and the Profile Settings sheet opened from the main
// window's command with its Optimizer page on top.

#include <functional>
#include <string>
#include <vector>

#include "app/settings/CorvSheet.h"
#include "app/tests/AppTestSupport.h"
#include "model/QXOptimizerSettings.h"
#include "optimizer/settings/OptimizerPage.h"

namespace corvant::optimizer::testing {

class OptimizerSettingsTest : public corvant::app::testing::AppTest {
 protected:
  OptimizerSettingsTest();
  ~OptimizerSettingsTest() override;

  // Opens a profile beside no legacy file; its manager.
  CCorvantManager& OpenProfile();
  CQXOptimizerSettings& Record() { return Manager()->GetOptimizerSettings(); }

  using PageAct = std::function<void(COptimizerPage& page, CCorvSheet& sheet)>;
  // What the user does with the open sheet, then the button pressed (IDOK,
  // IDCANCEL) unless `act` ended the sheet.
  struct Step {
    PageAct act;
    int button;
  };

  // Opens Profile Settings from the main window, puts the Optimizer page on
  // top and runs the steps in turn: a step after a refused OK finds the
  // sheet still open.
  void WithOptimizerPage(const std::vector<Step>& steps);
  void WithOptimizerPage(int button, const PageAct& act) { WithOptimizerPage({{act, button}}); }
};

// What the user does to a dialog's controls.
std::string TextOf(CWnd& dialog, int id);
void Type(CWnd& dialog, int id, const char* text);
// Picks the entry of the drop-down list as a click would.
void Pick(CWnd& dialog, int comboId, const char* entry);
// The selected entry's text; empty without one.
std::string Picked(CWnd& dialog, int comboId);

}  // namespace corvant::optimizer::testing
