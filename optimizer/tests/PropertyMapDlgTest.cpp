// The property-map dialog: the entries sorted by component and parameter
// (case ignored), values with the dialog's digits, and the caller's list
// changed only by OK.

#include <gtest/gtest.h>

#include "optimizer/PropertyMapDlg.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::optimizer {
namespace {

// Builds an entry from its component, parameter and original value, the three fields the dialog's
// list shows.
CQXPropertyMap Entry(const char* component, const char* parameter, const char* value) {
  CQXPropertyMap entry;
  entry.SetRefDes(component);
  entry.SetParamName(parameter);
  entry.SetOriginal(value);
  return entry;
}

class PropertyMapDlgTest : public ::testing::Test {
 protected:
  // Makes sure the test application exists before any dialog is created.
  PropertyMapDlgTest() { corvant::testing::TestApplication(); }

  // The lines the dialog shows (component.parameter = original), after the
  // user's answer.
  std::vector<std::string> Shown(std::vector<CQXPropertyMap>& map, int answer, std::vector<int> chosen = {}) {
    // The queued callback runs while the dialog is modal. It copies each list row's three columns
    // into a line, then selects the chosen rows before the answer closes the dialog.
    std::vector<std::string> lines;
    m_interaction.QueueDialogAnswer(answer, [&](platform::ModalDialog& dialog) {
      auto& chooser = dynamic_cast<CPropertyMapDlg&>(*CWnd::FromHandle(dialog.Window()));
      CListCtrl& list = chooser.GetList();
      for (int item = 0; item < list.GetItemCount(); ++item) {
        lines.push_back((list.GetItemText(item, 0) + "." + list.GetItemText(item, 1) + "=" + list.GetItemText(item, 2)).str());
      }
      for (int item : chosen) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    });
    CPropertyMapDlg dialog(&map, 4, nullptr);
    EXPECT_EQ(dialog.DoModal(), answer);
    // m_selected is updated only on OK, so after Cancel it keeps its last value.
    if (answer == IDOK) m_selected = dialog.GetSelectedCount();
    return lines;
  }

  corvant::testing::ScriptedInteraction m_interaction;
  int m_selected = 0;
};

// Case is ignored in sorting: "r1" comes before "R2", and "gain" before "Vstep".
TEST_F(PropertyMapDlgTest, ListsTheEntriesByComponentThenParameter) {
  std::vector<CQXPropertyMap> map{Entry("R2", "r", "10k"), Entry("C1", "c", "20n"), Entry("r1", "r", "10k"),
                                  Entry("PARAM", "Vstep", "1"), Entry("PARAM", "gain", "2")};
  EXPECT_EQ(Shown(map, IDCANCEL), (std::vector<std::string>{"C1.c=20n", "PARAM.gain=2", "PARAM.Vstep=1",
                                                             "r1.r=10k", "R2.r=10k"}));
  // map[0] still being R2 shows the caller's vector was not re-sorted.
  EXPECT_EQ(map[0].GetRefDes(), "R2") << "Cancel leaves the caller's list alone";
}

// Rows 0 and 2 of the sorted list (C1, R1, R2) are C1 and R2. They are reported in the caller's
// order, R2 then C1.
TEST_F(PropertyMapDlgTest, OkMarksTheChosenEntriesInTheCallersList) {
  std::vector<CQXPropertyMap> map{Entry("R2", "r", "10k"), Entry("C1", "c", "20n"), Entry("R1", "r", "10k")};
  Shown(map, IDOK, {0, 2});
  EXPECT_EQ(m_selected, 2);
  std::vector<std::string> chosen;
  for (const CQXPropertyMap& entry : map) {
    if (entry.GetSelected()) chosen.push_back(entry.GetRefDes().str());
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"R2", "C1"})) << "C1 and R2, the first and last lines";
}

// An empty map shows no lines, and OK selects none.
TEST_F(PropertyMapDlgTest, AnEmptyMapChoosesNothing) {
  std::vector<CQXPropertyMap> map;
  EXPECT_TRUE(Shown(map, IDOK).empty());
  EXPECT_EQ(m_selected, 0);
}

}  // namespace
}  // namespace corvant::optimizer
