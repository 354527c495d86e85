#pragma once
// The sensitivity window over the scripted fake server: the filter design's
// two simulation profiles, four parameters, two specifications (the corner
// enabled with results, the overshoot disabled without), opened as the
// program opens a profile.

#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "platform/testing/CommandState.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"
#include "sensitivity/SensitivitySplitterFrame.h"
#include "server/datamodel/SensitivityData.h"

namespace corvant::sensitivity::testing {

// One parameter's result: component, parameter, "@Min", "@Max", absolute and
// relative sensitivity, and the four bars (absolute linear and log, relative
// linear and log).
struct ResultRow {
  const char* component;
  const char* parameter;
  const char* minimum;
  const char* maximum;
  const char* absolute;
  const char* relative;
  const char* bars[4];
};

// The data rows' texts of the columns of these ids, joined by blanks.
std::vector<std::string> Rows(CQXGridView& view, std::vector<int> columnIds);
// A cell's text as the grid shows it.
std::string Cell(CQXGridView& view, ROWCOL row, int columnId);
// The row showing the component's parameter; 0 for none.
ROWCOL RowOf(CSensitivityParametersView& view, const char* component);

class SensitivityTest : public corvant::app::testing::AppTest {
 protected:
  static constexpr const char* kCorner = "HighCutoff(V(out),3)";
  static constexpr const char* kOvershoot = "Overshoot(V(out))";

  SensitivityTest();

  // The data the fake server answers with.
  void AddSpecification(const char* profile, const char* measurement, bool enabled);
  void AddParameter(const char* component, const char* parameter, const char* value);
  void AddResults(const char* profile, const char* measurement, const std::vector<ResultRow>& rows);

  // Opens the profile and shows its sensitivity window; null when it cannot.
  CSensitivitySplitterFrame* OpenWindow();
  CSensitivityParametersView& Parameters() { return *m_pWindow->GetParametersView(); }
  CSensitivitySpecificationsView& Specifications() { return *m_pWindow->GetSpecificationsView(); }

  // Selects rows of the Specifications grid as a click (and a Ctrl-click) would.
  void SelectSpecifications(std::vector<ROWCOL> rows);
  // Sends a menu command to the main window, as a menu item does.
  void Command(UINT id) { m_pFrame->SendMessage(WM_COMMAND, id); }
  // How the main window's routing leaves the command's item.
  corvant::testing::CommandState StateOf(UINT id) {
    return corvant::testing::UpdateCommand(*m_pFrame, id, TRUE);
  }

  CSensitivitySplitterFrame* m_pWindow = nullptr;
  CCorvantDoc* m_pDocument = nullptr;
};

}  // namespace corvant::sensitivity::testing
