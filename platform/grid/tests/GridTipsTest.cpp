#include <gtest/gtest.h>

#include "platform/grid/GXCellTipPlugin.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

TEST(GridTipsTest, ACellTipShowsOnlyForCellsWithTipText) {
  RecordingGrid grid(5, 3);
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "Measurement failed"));
  grid.EnableCellTips(TRUE, 500);
  CGXCellTipPlugin plugin(&grid, RUNTIME_CLASS(CGXCellTipWndFactory), TRUE, TRUE, 500);
  grid.AddPlugin(&plugin);
  grid.DoMouseMove(0, grid.Centre(1, 2));
  plugin.OnMouseRest();
  EXPECT_EQ(plugin.GetTipWnd(), nullptr);
  grid.DoMouseMove(0, grid.Centre(2, 2));
  EXPECT_EQ(plugin.GetRow(), 2u);
  plugin.OnMouseRest();
  auto* tip = dynamic_cast<CGXTextCellTipWnd*>(plugin.GetTipWnd());
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(tip->GetText(), "Measurement failed");
  grid.DoMouseMove(0, grid.Centre(3, 2));  // another cell hides it
  EXPECT_FALSE(tip->IsShown());
  grid.RemovePlugin(&plugin);
}

TEST(GridTipsTest, TheTooltipKeepsItsDelaysAndTexts) {
  RecordingGrid grid(1, 1);
  CGXToolTip* tooltip = grid.GetTooltip();
  ASSERT_NE(tooltip, nullptr);
  tooltip->SetDelayTime(TTDT_INITIAL, 5);
  tooltip->SetDelayTime(TTDT_AUTOPOP, 30000);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 5);
  tooltip->UpdateTipText("Okay", nullptr, 51085);
  EXPECT_EQ(tooltip->GetText(51085), "Okay");
  EXPECT_TRUE(tooltip->IsShown());
  tooltip->Pop();
  EXPECT_FALSE(tooltip->IsShown());
  tooltip->SetDelayTime(TTDT_AUTOMATIC, -1);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 500);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_AUTOPOP), 5000);
}

TEST(GridTipsTest, DropDownCellsOfferTheirOwnChoices) {
  RecordingGrid grid(2, 1);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("tran\nac\n"));
  grid.SetStyleRange(CGXRange(2, 1), CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList("dc\n"));
  EXPECT_EQ(CGXComboBoxWnd::Choices(grid.LookupStyleRowCol(1, 1).GetChoiceList()),
            (std::vector<CString>{"tran", "ac"}));
  grid.SetCurrentCell(2, 1);
  ASSERT_TRUE(grid.StartEditing());
  grid.GetCurrentCellControl()->SetCurrentText("dc");
  ASSERT_TRUE(grid.TransferCurrentCell());
  EXPECT_EQ(grid.Value(2, 1), "dc");
}
