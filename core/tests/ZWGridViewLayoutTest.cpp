#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <array>

#include "core/frame/ZWWorkspaceManager.h"
#include "core/tests/GridViewTestSupport.h"
#include "core/tests/MainFrameFixture.h"
#include "platform/grid/GridWidget.h"
#include "platform/win32/Profile.h"

namespace corvant::core::testing {
namespace {

constexpr const char* kGrid = "TestGrid";

// Grid views in the main frame of an application whose workspace file lies
// in a private folder; each view is laid out as a frame lays out its views.
class GridLayoutTest : public MainFrameTest {
 protected:
  GridLayoutTest() { OpenFrame(); }

  TestGridView* OpenView(const char* name = kGrid) {
    auto* view = new TestGridView(name);  // the view deletes itself with its window
    if (!view->Create(nullptr, "grid", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), m_pFrame, 0xE900)) return nullptr;
    view->OnInitialUpdate();
    view->AddRows(3);
    QCoreApplication::processEvents();
    return view;
  }
  void CloseView(TestGridView* view) {
    view->DestroyWindow();
    ProcessPending();
  }
  std::string Stored(const char* key) {
    char buffer[1024] = {};
    GetPrivateProfileString((std::string("ZWWorkspace.") + kGrid).c_str(), key, "<none>", buffer, sizeof buffer,
                            WorkspaceFile().c_str());
    return buffer;
  }
  void Store(const char* key, const std::string& value) {
    m_pFrame->GetWorkspaceManager()->WriteProfileString(kGrid, key, value.c_str());
  }
  // The model (id, width, type of each entry) after a view opens over the
  // stored layout.
  std::vector<std::array<int, 3>> Loaded() {
    TestGridView* view = OpenView();
    std::vector<std::array<int, 3>> entries;
    for (const _czwColumnInfo& entry : view->Columns()) entries.push_back({entry.nId, entry.nWidth, entry.nType});
    CloseView(view);
    return entries;
  }
};

const std::vector<std::array<int, 3>> kDefaults = {{100, -1, 3}, {101, -1, 3}, {102, -1, 3}, {103, -1, 3}, {104, -1, 3}};

TEST_F(GridLayoutTest, AReopenedGridKeepsWidthsOrderAndLastSort) {
  TestGridView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->SetColWidth(1, 1, 55);
  view->SetColWidth(2, 2, 66);
  view->SetColumnType(2, CZWGridView::kSortNumeric);
  ASSERT_TRUE(view->MoveCols(1, 1, 3));
  view->FillColumn(1, {"2", "3", "1"});
  view->DoLButtonDblClk(MK_LBUTTON, view->Centre(0, 1));
  view->DoLButtonDblClk(MK_LBUTTON, view->Centre(0, 1));
  view->HideCols(2, 2);
  // The last column reaches to the grid's right edge.
  const int stretched = view->GetGridRect().Width() - (66 + 80 + 55) - 1;
  ASSERT_GT(stretched, 80);
  CloseView(view);

  // The hidden column was shown to be measured; the last column was saved
  // stretched.
  EXPECT_EQ(Stored("ColumnInfo"), "5,100,0,3,102,66,0,103,80,3,101,55,3,104," + std::to_string(stretched) + ",3");
  EXPECT_EQ(Stored("LastSortCol"), "1");
  EXPECT_EQ(Stored("LastSortOrder"), "1");

  view = OpenView();
  EXPECT_EQ(view->GetColumnId(1), 102);
  EXPECT_EQ(view->GetColumnWidth(1), 66);
  EXPECT_EQ(view->Columns()[1].nType, 0);
  EXPECT_EQ(view->GetColumnId(3), 101);
  // The last entry comes back no wider than the default.
  EXPECT_EQ(view->GetColumnWidth(4), 80);
  EXPECT_EQ(view->GetLastSortCol(), 1);
  EXPECT_EQ(view->GetLastSortOrder(), 1);
  CloseView(view);
}

TEST_F(GridLayoutTest, OnlyATextWithExactlyItsEntriesFieldsIsAccepted) {
  struct Case {
    std::string text;
    std::vector<std::array<int, 3>> model;
  };
  const std::string longText = "40" + [] {
    std::string entries;
    for (int i = 0; i < 40; ++i) entries += ",1" + std::to_string(i) + ",100,3";
    return entries;
  }();
  const std::vector<Case> cases = {
      {"0", kDefaults},
      {"2,1,50,3", kDefaults},
      {"1,5,80", kDefaults},
      {"1,5,80,0", {{5, 80, 0}, {101, -1, 3}, {102, -1, 3}, {103, -1, 3}, {104, -1, 3}}},
      {"2,7,70,0,8,x,3", {{7, 70, 0}, {8, 0, 3}, {102, -1, 3}, {103, -1, 3}, {104, -1, 3}}},
      {"7,1,1,0,2,2,0,3,3,0,4,4,0,5,5,0,6,6,0,7,7,0", {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}}},
      {",,1,,5,,80,,0,,", {{5, 80, 0}, {101, -1, 3}, {102, -1, 3}, {103, -1, 3}, {104, -1, 3}}},
      // Read back cut to 259 characters, it no longer adds up.
      {longText, kDefaults},
      // A count whose field total does not fit an int is refused like any other.
      {"2147483647,1,50,3", kDefaults},
      {"1431655765,1,50,3", kDefaults},
  };
  for (const Case& c : cases) {
    Store("ColumnInfo", c.text);
    EXPECT_EQ(Loaded(), c.model) << c.text;
  }
}

TEST_F(GridLayoutTest, AStoredSortReplacesTheCurrentOneUnlessItIsNone) {
  for (const char* value : {"-1", ""}) {
    Store("LastSortCol", value);
    Store("LastSortOrder", value);
    TestGridView* view = OpenView();
    EXPECT_EQ(view->GetLastSortCol(), -1);
    EXPECT_EQ(view->GetLastSortOrder(), -1);
    // A grid never sorted is not sorted on reload.
    view->FillColumn(1, {"b", "c", "a"});
    view->SortByColumn(view->GetLastSortCol(), view->GetLastSortOrder());
    EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"b", "c", "a"}));
    CloseView(view);
  }
  Store("LastSortCol", "2");
  Store("LastSortOrder", "0");
  TestGridView* view = OpenView();
  EXPECT_EQ(view->GetLastSortCol(), 2);
  EXPECT_EQ(view->GetLastSortOrder(), 0);
  CloseView(view);
}

TEST_F(GridLayoutTest, RowsThatOverflowTheViewGetTheVerticalBarAlsoWhenOnlyTheHorizontalBarHidesThem) {
  TestGridView* view = OpenView();
  ASSERT_NE(view, nullptr);
  view->AddRows(12);
  auto* widget = dynamic_cast<corvant::grid::GridWidget*>(view->GetWidget());
  ASSERT_NE(widget, nullptr);
  QScrollBar* vertical = widget->ScrollBar(true);
  QScrollBar* horizontal = widget->ScrollBar(false);
  int rowsEnd = view->GetGridRect().top;
  for (ROWCOL row = 0; row <= view->GetRowCount(); ++row) rowsEnd += view->GetRowHeight(row);
  const int barHeight = horizontal->sizeHint().height();
  // Too narrow for the columns, so the horizontal bar takes the bottom.
  const int width = view->GetColWidth(0) + view->GetColWidth(1);
  const struct {
    int height;
    bool rowBar;
  } cases[] = {
      {rowsEnd - 20, true}, {rowsEnd + 1, true}, {rowsEnd + barHeight - 1, true}, {rowsEnd + barHeight, false}};
  for (const auto& test : cases) {
    view->MoveWindow(0, 0, width, test.height);
    ProcessPending();
    EXPECT_TRUE(horizontal->isVisibleTo(widget)) << test.height;
    ASSERT_EQ(vertical->isVisibleTo(widget), test.rowBar) << test.height;
    if (!test.rowBar) continue;
    // The bar's end brings the last row into full view.
    vertical->setValue(vertical->maximum());
    const CRect last = view->CalcRectFromRowCol(view->GetRowCount(), 1);
    EXPECT_FALSE(last.IsRectEmpty()) << test.height;
    EXPECT_LE(last.bottom, view->GetGridRect().bottom) << test.height;
    vertical->setValue(0);
  }
}

TEST_F(GridLayoutTest, AGridWithoutANameOrAStoreKeepsNoLayout) {
  TestGridView* unnamed = OpenView("");
  unnamed->SetColWidth(1, 1, 42);
  CloseView(unnamed);
  EXPECT_EQ(Stored("ColumnInfo"), "<none>");

  m_app.m_pMainWnd = nullptr;
  Store("ColumnInfo", "1,5,80,0");
  TestGridView* view = OpenView();
  EXPECT_EQ(view->GetColumnId(0), 100);
  view->SetColWidth(1, 1, 42);
  CloseView(view);
  m_app.m_pMainWnd = m_pFrame;
  EXPECT_EQ(Stored("ColumnInfo"), "1,5,80,0");
}

}  // namespace
}  // namespace corvant::core::testing
