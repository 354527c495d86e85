/*
 * Tests property pages that carry a preferred size and the sheet that fits itself to them: the
 * pages' starting state, the rounding of the preferred size, and a wizard that resizes on each
 * page it activates while moving its buttons and stretching the separator line. Page dialog
 * templates come from preferred resources. Each modal run is answered by a scripted callback that
 * measures the open sheet before cancelling. Only a wizard with m_bResizeForPages set follows its
 * pages; a plain CPropertySheet leaves a page's preference unused.
 */
#include "core/dialogs/ZWPropertySheet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/dialogs/ZWPropertyPage.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

using corvant::platform::ModalDialog;

constexpr UINT kFirstPageId = 31971;
constexpr UINT kSecondPageId = 31972;
// The separator line's control id, one above the Finish button's.
constexpr int kSeparatorId = ID_WIZFINISH + 1;
// The sheet's controls that a fit may move, with the separator line.
constexpr int kFittedIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDHELP, IDCANCEL, kSeparatorId};

// Template text for a 200 by 120 child page with one edit control and the given caption.
std::string PageTemplate(const char* caption) {
  return std::string("caption \"") + caption + "\"\nsize 200 120\nstyle DS_CONTROL WS_CHILD\n" +
         "control 1001 EDIT \"\" 7 7 100 12 WS_TABSTOP\n";
}

// Casts the modal run's window to the sheet type and records a failure if it is something else.
CZWPropertySheet& SheetOf(ModalDialog& run) {
  auto* sheet = DYNAMIC_DOWNCAST(CZWPropertySheet, corvant::mfc::ModalWindow(run));
  EXPECT_NE(sheet, nullptr);
  return *sheet;
}

// Where the sheet and its fitted controls are, and which of them show.
struct SheetGeometry {
  CRect window;
  std::map<int, CRect> controls;  // client coordinates
  std::map<int, bool> visible;  // the control's own WS_VISIBLE
};

// Records the sheet's screen rectangle and, for each fitted control, its rectangle in client
// coordinates and its own visible style; a missing control is reported and left out of the maps.
SheetGeometry Measure(CWnd& sheet) {
  SheetGeometry geometry;
  sheet.GetWindowRect(&geometry.window);
  for (int id : kFittedIds) {
    CWnd* control = sheet.GetDlgItem(id);
    EXPECT_NE(control, nullptr) << "control " << id;
    if (!control) continue;
    CRect rect;
    control->GetWindowRect(&rect);
    sheet.ScreenToClient(&rect);
    geometry.controls[id] = rect;
    geometry.visible[id] = (control->GetStyle() & WS_VISIBLE) != 0;
  }
  return geometry;
}

CRect Offset(CRect rect, int dx, int dy) {
  rect.OffsetRect(dx, dy);
  return rect;
}

class ZWPropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override { corvant::core::testing::EnsureGui(); }

  corvant::testing::PreferredResources resources_{{"DIALOG", "31971", PageTemplate("First")},
                                                  {"DIALOG", "31972", PageTemplate("Second")}};
  corvant::testing::ScriptedInteraction ui_;
};

TEST_F(ZWPropertySheetTest, PagesStartWithoutAPreferenceAndTheFullPageStructure) {
  CZWPropertyPage byId(kFirstPageId, 0);
  CZWPropertyPage byName("Options", 0);
  CZWPropertyPage plain;
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CZWPropertyPage)->CreateObject());
  auto* dynamic = DYNAMIC_DOWNCAST(CZWPropertyPage, created.get());
  ASSERT_NE(dynamic, nullptr);
  for (CZWPropertyPage* page : {&byId, &byName, &plain, dynamic}) {
    // All four ways of making a page give the same structure size and template id, and no
    // preferred size.
    EXPECT_EQ(page->m_psp.dwSize, 52u);
    EXPECT_EQ(page->m_nPreferredWidth, 0);
    EXPECT_EQ(page->m_nPreferredHeight, 0);
    EXPECT_EQ(page->GetTemplateId(), 0xFFFFu);
  }
}

TEST_F(ZWPropertySheetTest, PreferredSizeAddsFivePercentWidthAndSeventeenPercentHeight) {
  struct Case {
    int left, top, right, bottom;
    int width, height;
  };
  // The size comes from right minus left and bottom minus top, scaled and cut toward zero: 200 by
  // 100 gives 210 by 117, and a width of 19 gives 19.95, cut to 19.
  const Case cases[] = {
      {0, 0, 200, 100, 210, 117},
      {10, 20, 110, 70, 105, 58},  // 50 + 8.5 is cut to 58
      {0, 0, 0, 0, 0, 0},
      {0, 0, 19, 1700, 19, 1989},  // 1700 * 1.17 would come out one less
  };
  for (const Case& c : cases) {
    CZWPropertyPage page;
    page.SetPreferredSize(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(page.m_nPreferredWidth, c.width) << c.right - c.left;
    EXPECT_EQ(page.m_nPreferredHeight, c.height) << c.bottom - c.top;
  }
}

TEST_F(ZWPropertySheetTest, AWizardFollowsThePreferredSizeOfEachPageItActivates) {
  CZWPropertyPage first(kFirstPageId, 0);
  CZWPropertyPage second(kSecondPageId, 0);
  second.SetPreferredSize(0, 0, 600, 400);  // 630 x 468
  CZWPropertySheet sheet("Wizard");
  sheet.SetWizardMode();
  // Without this flag a wizard keeps its laid-out size, as the next test shows.
  sheet.m_bResizeForPages = true;
  sheet.AddPage(&first);
  sheet.AddPage(&second);

  ui_.QueueDialogAnswer(IDCANCEL, [&](ModalDialog& run) {
    CZWPropertySheet& open = SheetOf(run);
    const SheetGeometry before = Measure(open);
    const CSize laidOut = corvant::mfc::LayOutPropertySheet(first.GetTemplateSize(), true, false, false).client;
    EXPECT_EQ(before.window.Size(), laidOut) << "a page without a preference leaves the sheet as it was laid out";

    corvant::mfc::PressButton(open, ID_WIZNEXT);
    ASSERT_EQ(open.GetActivePage(), &second);
    const SheetGeometry fitted = Measure(open);
    EXPECT_EQ(fitted.window.TopLeft(), before.window.TopLeft());
    EXPECT_EQ(fitted.window.Size(), CSize(630, 468));
    // The window's growth; the buttons move by both amounts, while the separator keeps its left
    // edge, widens by dx and moves down by dy.
    const int dx = 630 - before.window.Width();
    const int dy = 468 - before.window.Height();
    for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDHELP, IDCANCEL}) {
      EXPECT_EQ(fitted.controls.at(id), Offset(before.controls.at(id), dx, dy)) << "control " << id;
    }
    const CRect& line = before.controls.at(kSeparatorId);
    EXPECT_EQ(fitted.controls.at(kSeparatorId), CRect(line.left, line.top + dy, line.right + dx, line.bottom + dy));
    EXPECT_EQ(fitted.visible, before.visible) << "moving shows no hidden Finish or Help";
    EXPECT_TRUE(fitted.visible.at(ID_WIZNEXT));
    // Moving keeps Next shown and Finish hidden.
    EXPECT_FALSE(fitted.visible.at(ID_WIZFINISH));

    // Back on the page without a preference, and a fit with one side 0:
    // the sheet keeps the size it has.
    corvant::mfc::PressButton(open, ID_WIZBACK);
    ASSERT_EQ(open.GetActivePage(), &first);
    open.FitToPage(800, 0);
    open.FitToPage(0, 600);
    const SheetGeometry after = Measure(open);
    EXPECT_EQ(after.window, fitted.window);
    EXPECT_EQ(after.controls, fitted.controls);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(ZWPropertySheetTest, OnlyAWizardThatFollowsItsPagesIsResized) {
  struct Case {
    const char* name;
    DWORD flags;
    bool resizeForPages;
    bool resized;
  };
  const Case cases[] = {
      {"wizard", PSH_WIZARD, true, true},
      {"wizard97", PSH_WIZARD97, true, true},
      {"wizard not following its pages", PSH_WIZARD, false, false},
      {"tabbed sheet", PSH_DEFAULT, true, false},
  };
  for (const Case& c : cases) {
    CZWPropertyPage page(kFirstPageId, 0);
    page.SetPreferredSize(0, 0, 600, 400);
    CZWPropertySheet sheet("Sheet");
    // The flags are added to the header's; PSH_DEFAULT adds none and leaves a tabbed sheet.
    sheet.m_psh.dwFlags |= c.flags;
    sheet.m_bResizeForPages = c.resizeForPages;
    sheet.AddPage(&page);
    ui_.QueueDialogAnswer(IDCANCEL, [&](ModalDialog& run) {
      CRect window;
      SheetOf(run).GetWindowRect(&window);
      const CSize laidOut =
          corvant::mfc::LayOutPropertySheet(page.GetTemplateSize(), sheet.IsWizard(), !sheet.IsWizard(), false).client;
      // 630 by 468 is the 600 by 400 preference with 5 and 17 percent added.
      EXPECT_EQ(window.Size(), c.resized ? CSize(630, 468) : laidOut) << c.name;
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.name;
  }
}

TEST_F(ZWPropertySheetTest, APageOnAPlainSheetActivatesAsItsBaseDoes) {
  CZWPropertyPage page(kFirstPageId, 0);
  page.SetPreferredSize(0, 0, 600, 400);
  // A plain CPropertySheet, not the fitting sheet, so the page's preference is never applied.
  CPropertySheet sheet("Plain");
  sheet.SetWizardMode();
  sheet.AddPage(&page);
  ui_.QueueDialogAnswer(IDCANCEL, [&](ModalDialog& run) {
    auto* open = DYNAMIC_DOWNCAST(CPropertySheet, corvant::mfc::ModalWindow(run));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetActivePage(), &page);
    CRect window;
    open->GetWindowRect(&window);
    // The size is not 630 by 468, so no fit took place.
    EXPECT_NE(window.Size(), CSize(630, 468));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace
