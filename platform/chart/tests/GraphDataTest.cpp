/*
 * Checks the chart's data store. Items are created on demand, and the filler items between them
 * start null and hidden. Out-of-range indexes and groups are refused. Each item's style falls back
 * to its group's style and then to the default. ClearData empties both the items and the headers.
 */
#include <gtest/gtest.h>

#include "platform/chart/SRGraph.h"

namespace {

TEST(GraphData, ItemsAreMadeOnDemandAndStartEmpty) {
  SRGraph chart;
  EXPECT_EQ(chart.GetData(0, 0), nullptr);
  // Setting item 3 of group 2 creates groups 0 to 2 and items 0 to 3 of group 2, but leaves group
  // 0 empty.
  EXPECT_TRUE(chart.SetValue(3, 2, 7.5));
  EXPECT_EQ(chart.GetGroupCount(), 3);
  EXPECT_EQ(chart.GetDataCount(2), 4);
  EXPECT_EQ(chart.GetDataCount(0), 0);
  ASSERT_NE(chart.GetData(1, 2), nullptr);
  EXPECT_TRUE(chart.GetData(1, 2)->IsNull());
  EXPECT_FALSE(chart.GetData(1, 2)->IsShown());
  EXPECT_DOUBLE_EQ(chart.GetValue(3, 2), 7.5);
  // Reading an item that does not exist gives 0.
  EXPECT_DOUBLE_EQ(chart.GetValue(9, 9), 0.0);

  SRGraphData* item = chart.GetSafeData(3, 2);
  item->SetHidden(true);
  EXPECT_FALSE(item->IsShown());
  item->SetHidden(false);
  item->SetNull();
  EXPECT_TRUE(chart.GetData(3, 2)->IsNull());
}

TEST(GraphData, IndexesAndGroupsOutsideTheBoundsAreRefused) {
  SRGraph chart;
  EXPECT_FALSE(chart.SetValue(-1, 0, 1.0));
  EXPECT_FALSE(chart.SetValue(0, -1, 1.0));
  // kMaxIndex and kMaxGroup are themselves out of range, so both bounds are exclusive.
  EXPECT_FALSE(chart.SetValue(SRGraph::kMaxIndex, 0, 1.0));
  EXPECT_FALSE(chart.SetValue(0, SRGraph::kMaxGroup, 1.0));
  EXPECT_EQ(chart.GetSafeData(-5, 0), nullptr);
  // Refused writes create no groups.
  EXPECT_EQ(chart.GetGroupCount(), 0);
  chart.SetHeader(-1, "nothing");
  EXPECT_EQ(chart.GetHeader(-1), CString());
}

TEST(GraphData, AnItemsOwnStyleWinsOverItsGroups) {
  SRGraph chart;
  chart.SetValue(0, 1, 1.0);
  chart.SetValue(1, 1, 2.0);
  chart.GetSafeGroup(1)->GetStyle().SetLineColor(RGB(1, 2, 3));
  SRGraphStyle own;
  own.SetLineColor(RGB(9, 9, 9));
  chart.GetSafeData(1, 1)->SetStyle(own);
  EXPECT_EQ(chart.GetItemStyle(0, 1).GetLineColor(), RGB(1, 2, 3));
  EXPECT_EQ(chart.GetItemStyle(1, 1).GetLineColor(), RGB(9, 9, 9));
  // Item 5 does not exist and takes its group's style, while group 7 does not exist either and
  // gives the default style.
  EXPECT_EQ(chart.GetItemStyle(5, 1).GetLineColor(), RGB(1, 2, 3));
  EXPECT_EQ(chart.GetItemStyle(0, 7).GetLineColor(), SRGraphStyle().GetLineColor());
}

TEST(GraphData, HeadersAnnotationsAndClearing) {
  SRGraph chart;
  chart.SetHeader(2, "prof::gain");
  chart.GetSafeData(4, 0)->SetAnnotation("N");
  EXPECT_EQ(chart.GetHeader(2), CString("prof::gain"));
  EXPECT_EQ(chart.GetData(4, 0)->GetAnnotation(), CString("N"));
  chart.ClearData();
  EXPECT_EQ(chart.GetGroupCount(), 0);
  // Clearing also drops the headers.
  EXPECT_EQ(chart.GetHeader(2), CString());
}

}  // namespace
