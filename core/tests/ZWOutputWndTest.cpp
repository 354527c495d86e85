/*
 * Tests the output pane: how messages become list rows with a mark for their kind, how the column
 * width follows the widest text, copying selected rows, the Clear command, showing and hiding,
 * layout, the context menu and erasing. Each test builds a frame with the pane docked at its
 * bottom. A menu recorder stands in for popup menus, so a test can see the items offered and pick
 * one. Marks are read back by sampling the centre pixel of each row's icon.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QIcon>
#include <QTreeWidget>

#include "core/output/ZWOutputWnd.h"
#include "platform/grid/GridClipboard.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InputState.h"
#include "platform/win32/WinGdi.h"

namespace corvant::testing {
namespace {

// The colours a row's icon is sorted into; None covers a transparent or unrecognised centre pixel.
enum class Mark { None, Green, Yellow, Red, Magenta };

// Keeps the popup menu it is shown and picks the command it was told to.
class MenuRecorder : public ScriptedInteraction {
 public:
  // Keeps each request and returns the scripted command id; 0 picks nothing.
  UINT PopupMenu(const platform::PopupMenuRequest& request) override {
    shown.push_back(request);
    return answer;
  }
  std::vector<platform::PopupMenuRequest> shown;
  UINT answer = 0;
};

// The main window with the output pane docked at its bottom.
class OutputWndTest : public FrameTest<> {
 protected:
  OutputWndTest() {
    MakeFrame();
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_app.m_pMainWnd = m_pFrame;
    EXPECT_TRUE(m_output.Create(m_pFrame, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0,
                                SECControlBar::GetUniqueBarID(m_pFrame, 100)));
    m_output.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&m_output, AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->MoveWindow(0, 0, 640, 480);
    m_pFrame->ShowWindow(SW_SHOW);
  }

  ~OutputWndTest() override {
    // Cleared before the frame closes, so the application holds no pointer to a destroyed window.
    m_app.m_pMainWnd = nullptr;
    CloseFrame();
  }

  CZWListCtrl& List() { return m_output.GetList(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < List().GetItemCount(); ++i) rows.push_back(List().GetItemText(i, 0).str());
    return rows;
  }
  // The mark a row shows: the colour at the middle of its icon.
  Mark MarkOf(int row) {
    auto* tree = qobject_cast<QTreeWidget*>(List().GetWidget());
    QImage icon = tree->topLevelItem(row)->icon(0).pixmap(16, 16).toImage();
    QColor color = icon.pixelColor(8, 8);
    // A transparent centre means the row has no mark, as continuation rows and unknown kinds give.
    if (color.alpha() == 0) return Mark::None;
    // The order matters, because magenta and yellow also have high red: (200,0,200) is Magenta,
    // (200,200,0) Yellow, (200,0,0) Red and (0,128,0) Green.
    if (color.red() > 150 && color.blue() > 150) return Mark::Magenta;
    if (color.red() > 150 && color.green() > 150) return Mark::Yellow;
    if (color.red() > 150) return Mark::Red;
    return color.green() > 100 ? Mark::Green : Mark::None;
  }

  MenuRecorder m_interaction;
  CWinApp m_app{"OutputWndTests"};
  CZWOutputWnd m_output;
};

TEST_F(OutputWndTest, AMultiLineMessageAddsContinuationRowsWithoutMarks) {
  m_output.AddMessage(3, "first\n\nthird");
  // Continuation rows carry an indent of spaces; the empty middle line becomes the indent alone.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "          ", "          third"}));
  EXPECT_EQ(MarkOf(0), Mark::Red);
  EXPECT_EQ(MarkOf(1), Mark::None);
  EXPECT_EQ(MarkOf(2), Mark::None);
}

TEST_F(OutputWndTest, EachKindHasItsMarkAndUnknownKindsHaveNone) {
  // Kinds 0 to 4 give none, green, yellow, red and magenta; 7 and -2 lie outside and get no mark,
  // yet each still adds one row, so row i holds message i.
  const std::vector<std::pair<int, Mark>> kinds = {{0, Mark::None},   {1, Mark::Green},   {2, Mark::Yellow},
                                                   {3, Mark::Red},    {4, Mark::Magenta}, {7, Mark::None},
                                                   {-2, Mark::None}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    m_output.AddMessage(kinds[i].first, "line");
    EXPECT_EQ(MarkOf(static_cast<int>(i)), kinds[i].second) << "kind " << kinds[i].first;
  }
  EXPECT_EQ(List().GetItemCount(), static_cast<int>(kinds.size()));
}

TEST_F(OutputWndTest, EmptyMessagesAndFinalLineBreaksAddNoRows) {
  m_output.AddMessage(1, "");
  m_output.AddMessage(1, nullptr);
  EXPECT_EQ(List().GetItemCount(), 0);
  // The final break adds no empty continuation row.
  m_output.AddMessage(1, "ends with a break\n");
  EXPECT_EQ(Rows(), std::vector<std::string>{"ends with a break"});
}

TEST_F(OutputWndTest, TheColumnWidensForLongTextsAndNeverNarrows) {
  // With no messages the recorded widest text starts at 25, and the column below is that width
  // plus 25.
  EXPECT_EQ(m_output.GetMaxTextWidth(), 25);
  std::string longText(80, 'W');
  m_output.AddMessage(0, longText.c_str());
  int widest = m_output.GetMaxTextWidth();
  EXPECT_EQ(widest, List().GetStringWidth(longText.c_str()));
  EXPECT_EQ(List().GetColumnWidth(0), widest + 25);
  m_output.AddMessage(0, "short");
  // Clear gives 1 when there were rows to remove and 0 on an empty pane, not the number of rows.
  EXPECT_EQ(m_output.Clear(), 1);
  EXPECT_EQ(m_output.Clear(), 0);
  // Clearing keeps the widest width, so the column does not narrow once the long row is gone.
  EXPECT_EQ(m_output.GetMaxTextWidth(), widest);
  EXPECT_EQ(List().GetColumnWidth(0), widest + 25);
}

TEST_F(OutputWndTest, TheColumnShowsEveryRowWholeAndFollowsTheWidestAsTheListsFontMeasuresIt) {
  auto* tree = qobject_cast<QTreeWidget*>(List().GetWidget());
  const std::string line(60, 'W');
  m_output.AddMessage(3, ("marked " + line).c_str());
  // A short first line: the indented continuation row is the widest.
  m_output.AddMessage(2, ("a\n" + line + " continued").c_str());
  for (int row = 0; row < List().GetItemCount(); ++row) {
    // Qt's size hint for a row is the width it needs to show whole; the column must be at least
    // that.
    const int needed = tree->sizeHintForIndex(tree->model()->index(row, 0)).width();
    EXPECT_LE(needed, List().GetColumnWidth(0)) << "row " << row << " is cut";
  }
  const QString widestRow = QString::fromStdString(List().GetItemText(2, 0).str());
  // The widest text is measured with the list widget's own font, on the indented continuation row
  // alone.
  const int widest = QFontMetrics(tree->font()).horizontalAdvance(widestRow);
  EXPECT_EQ(m_output.GetMaxTextWidth(), widest);
  EXPECT_EQ(List().GetColumnWidth(0), widest + 25) << "not as wide as the message's lines end to end";
}

TEST_F(OutputWndTest, CtrlCCopiesTheSelectedRowsInRowOrder) {
  for (const char* text : {"zero", "one", "two\nmore", "three"}) m_output.AddMessage(2, text);
  // Selected in the order 3, 0, 2, to show that copying follows row order, not the order of
  // selection.
  List().SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  platform::ScopedFixedInputState keys;
  ASSERT_TRUE(grid::SetClipboardText("before"));
  List().SendMessage(WM_KEYDOWN, 'C');
  EXPECT_EQ(grid::GetClipboardText(), "before") << "C alone copies nothing";
  keys.SetKeyDown(VK_CONTROL, true);
  List().SendMessage(WM_KEYDOWN, 'C');
  // Row 3 is the continuation of the third message and is copied with its indent; each row ends
  // with CR LF.
  EXPECT_EQ(grid::GetClipboardText(), "zero\r\ntwo\r\n          more\r\n");
}

TEST_F(OutputWndTest, CopyWithNothingSelectedLeavesTheClipboardAndIsStillHandled) {
  m_output.AddMessage(1, "row");
  ASSERT_TRUE(grid::SetClipboardText("before"));
  EXPECT_EQ(m_output.SendMessage(WM_COMMAND, ID_EDIT_COPY), 1);
  EXPECT_EQ(grid::GetClipboardText(), "before");
  List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(m_output.SendMessage(WM_COMMAND, ID_EDIT_COPY), 1);
  EXPECT_EQ(grid::GetClipboardText(), "row\r\n");
}

TEST_F(OutputWndTest, TheClearCommandEmptiesThePane) {
  m_output.AddMessage(1, "a\nb");
  m_output.SendMessage(WM_COMMAND, ID_ZW_OUTPUT_CLEAR);
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(OutputWndTest, ShowPaneTestsTheShowCommandAgainstFiveAndTellsWhetherThePaneIsHidden) {
  // The result is true for SW_HIDE and SW_SHOWNORMAL and false for SW_SHOW (5), whatever the
  // pane's visibility after the call.
  EXPECT_TRUE(m_output.ShowPane(SW_HIDE));
  EXPECT_FALSE(m_output.IsWindowVisible());
  EXPECT_FALSE(m_output.ShowPane(SW_SHOW));
  EXPECT_TRUE(m_output.IsWindowVisible());
  EXPECT_TRUE(m_output.ShowPane(SW_SHOWNORMAL));
  EXPECT_FALSE(m_output.ShowPane(SW_SHOW));
}

TEST_F(OutputWndTest, TheListFillsThePaneAndTheListIdIsAFreeBarId) {
  EXPECT_EQ(m_output.GetDlgCtrlID(), 100);
  EXPECT_EQ(List().GetDlgCtrlID(), 101);
  CRect inside;
  m_output.GetInsideRect(inside);
  CRect list;
  List().GetClientRect(&list);
  EXPECT_GT(inside.Width(), 0);
  // The list's client area equals the pane's inside rectangle in both directions.
  EXPECT_EQ(list.Width(), inside.Width());
  EXPECT_EQ(list.Height(), inside.Height());
}

TEST_F(OutputWndTest, TheContextMenuOffersClearAndCopyWhenTheyCanWork) {
  struct Entry {
    std::string text;
    bool separator;
    bool enabled;
  };
  // Opens the list's context menu at point (5,5) and gives the items of the one popup shown, or
  // nothing if none or more than one was shown.
  auto entries = [this] {
    m_interaction.shown.clear();
    List().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List().GetSafeHwnd()), MAKELPARAM(5, 5));
    std::vector<Entry> result;
    if (m_interaction.shown.size() != 1) return result;
    for (const auto& item : m_interaction.shown[0].items) result.push_back({item.text, item.separator, item.enabled});
    return result;
  };
  std::vector<Entry> empty = entries();
  // Separator, Clear, separator, Copy: Clear needs rows, and Copy needs a selected row.
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_TRUE(empty[0].separator);
  EXPECT_EQ(empty[1].text, "C&lear");
  EXPECT_FALSE(empty[1].enabled);
  EXPECT_TRUE(empty[2].separator);
  EXPECT_EQ(empty[3].text, "&Copy");
  EXPECT_FALSE(empty[3].enabled);

  m_output.AddMessage(1, "row");
  std::vector<Entry> unselected = entries();
  ASSERT_EQ(unselected.size(), 4u);
  EXPECT_TRUE(unselected[1].enabled);
  EXPECT_FALSE(unselected[3].enabled);

  List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<Entry> selected = entries();
  ASSERT_EQ(selected.size(), 4u);
  EXPECT_TRUE(selected[3].enabled);

  // Choosing Clear sends its command to the pane.
  m_interaction.answer = ID_ZW_OUTPUT_CLEAR;
  // The recorder answers with the clear command, which the pane then carries out.
  entries();
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(OutputWndTest, ErasingFillsTheInsideWithTheButtonFace) {
  CRecordingDC dc;
  // The recording device context is passed as the erase message's DC; TRUE tells that the
  // background was erased.
  EXPECT_EQ(m_output.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc))), TRUE);
  CRect inside;
  m_output.GetInsideRect(inside);
  ASSERT_FALSE(dc.Ops().empty());
  // The last drawing operation must be the fill of the inside rectangle.
  const mfc::DrawOp& fill = dc.Ops().back();
  EXPECT_EQ(fill.kind, mfc::DrawOp::Kind::FillRect);
  EXPECT_EQ(fill.fill.color, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(fill.rect, inside);
}

}  // namespace
}  // namespace corvant::testing
