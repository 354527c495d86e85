/*
 * Tests property sheet behaviour through CLogPage, which logs each call its sheet makes as
 * "name:event" into a shared vector and can be told to refuse leaving or applying, or to steer the
 * wizard's Next and Back. The fixture serves three templates of equal width and heights 80, 120
 * and 60, and adds pages A, B and C in that order. Tests queue scripted button presses, and each
 * press's callback runs while the sheet is up, reaching the sheet through SheetOf. The tests then
 * check the log order, the values that DDX carried, and the geometry against LayOutPropertySheet.
 * The last test checks button placement with no window at all.
 */
#include <gtest/gtest.h>

#include <QTabBar>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/mfc/DDX.h"
#include "platform/mfc/DialogUnits.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::platform::ModalDialog;

// For example, ("Beta", 120) gives a "Beta" caption and size 160 120, with one edit control 1001;
// only the height varies between pages.
std::string PageTemplate(const char* caption, int height) {
  return std::string("caption \"") + caption + "\"\nsize 160 " + std::to_string(height) +
         "\ncontrol 1001 EDIT \"\" 5 5 100 12 WS_TABSTOP\n";
}

// A page that writes down what its sheet asks of it, and answers as told.
class CLogPage : public CPropertyPage {
  DECLARE_DYNAMIC(CLogPage)

 public:
  CLogPage(UINT templateId, const char* name, std::vector<std::string>& log)
      : CPropertyPage(templateId), name_(name), log_(log) {}

  // Exchanged with edit 1001 by DoDataExchange; a page whose window is never created keeps
  // "start".
  CString value = "start";
  bool refuseLeave = false;
  bool refuseApply = false;
  // What OnWizardNext returns: the wizard test uses -1 to stay on the page and a template id to
  // jump to that page.
  LRESULT nextAnswer = 0;
  LRESULT backAnswer = 0;
  // When nonzero, these are applied each time the page becomes active, so the sheet's buttons
  // follow whichever page is current.
  DWORD wizardButtons = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, value); }
  BOOL OnInitDialog() override {
    Log("init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    Log("setactive");
    if (wizardButtons) static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(wizardButtons);
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Log("killactive");
    // Returning FALSE keeps this page active; the tests show the sheet then refuses a tab change,
    // SetActivePage and OK alike.
    return refuseLeave ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    Log("apply");
    // Returning FALSE stops the apply sequence, makes this page active, and keeps the sheet open.
    return refuseApply ? FALSE : CPropertyPage::OnApply();
  }
  // The base is deliberately not called here; the tests only need the call order.
  void OnOK() override { Log("ok"); }
  void OnCancel() override { Log("cancel"); }
  LRESULT OnWizardNext() override {
    Log("next");
    return nextAnswer;
  }
  LRESULT OnWizardBack() override {
    Log("back");
    return backAnswer;
  }
  BOOL OnWizardFinish() override {
    Log("finish");
    return TRUE;
  }

 private:
  void Log(const char* what) { log_.push_back(name_ + ":" + what); }
  std::string name_;
  // The page holds a reference to the vector, so the vector must outlive the page; the fixture
  // declares log_ before the pages.
  std::vector<std::string>& log_;
};

IMPLEMENT_DYNAMIC(CLogPage, CPropertyPage)

CPropertySheet& SheetOf(ModalDialog& run) {
  // ModalWindow gives the window of the running modal, and the downcast checks that it is a sheet.
  auto* sheet = DYNAMIC_DOWNCAST(CPropertySheet, corvant::mfc::ModalWindow(run));
  EXPECT_NE(sheet, nullptr);
  return *sheet;
}

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    // Added in order a_, b_, c_, so their indices are 0, 1 and 2.
    for (CLogPage* page : {&a_, &b_, &c_}) sheet_.AddPage(page);
  }

  corvant::testing::PreferredResources resources_{{"DIALOG", "31201", PageTemplate("Alpha", 80)},
                                                  {"DIALOG", "31202", PageTemplate("Beta", 120)},
                                                  {"DIALOG", "31203", PageTemplate("Gamma", 60)}};
  corvant::testing::ScriptedInteraction ui_;
  std::vector<std::string> log_;
  // Declared after log_, so each page binds to a vector that has already been constructed.
  CLogPage a_{31201, "A", log_};
  CLogPage b_{31202, "B", log_};
  CLogPage c_{31203, "C", log_};
  // Declared last, so the sheet is destroyed before the pages it points to.
  CPropertySheet sheet_{"Options"};
};

TEST_F(PropertySheetTest, OkReachesOnlyThePagesThatWereShownInPageOrder) {
  ui_.QueueDialogAnswer(IDOK, [this](ModalDialog& run) {
    CPropertySheet& sheet = SheetOf(run);
    EXPECT_EQ(sheet.GetActivePage(), &a_);
    EXPECT_EQ(b_.m_hWnd, nullptr) << "pages are made when first shown";
    EXPECT_TRUE(sheet.SetActivePage(2));
    c_.SetDlgItemText(1001, "typed");
  });
  EXPECT_EQ(sheet_.DoModal(), IDOK);
  // A is created and shown; leaving it fires killactive, then C is created and shown. On OK the
  // active page C is left first, then apply and ok run for A and for C in page order. B never
  // appears because it was never created.
  EXPECT_EQ(log_, (std::vector<std::string>{"A:init", "A:setactive", "A:killactive", "C:init", "C:setactive",
                                            "C:killactive", "A:apply", "A:ok", "C:apply", "C:ok"}));
  EXPECT_EQ(c_.value, "typed");
  // C's typed text reached its value through DDX at OK; B, never created, still holds "start".
  EXPECT_EQ(b_.value, "start");
  // DoModal returns only after the sheet's window has been destroyed.
  EXPECT_EQ(sheet_.m_hWnd, nullptr);
  EXPECT_EQ(ui_.Dialogs().at(0).caption, "Options");
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStaysActive) {
  b_.refuseLeave = true;
  EXPECT_TRUE(sheet_.SetActivePage(1)) << "before the sheet opens this picks the first page";
  ui_.QueueDialogAnswer(IDOK, [this](ModalDialog& run) {
    CPropertySheet& sheet = SheetOf(run);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // The sheet refuses because B's OnKillActive returns FALSE.
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.GetActivePage(), &b_);
    // A click on another tab is refused the same way, and the tab stays.
    auto* tabs = sheet.GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), "Gamma");
    tabs->setCurrentIndex(2);
    // The tab bar snaps back to B's tab, so the tab shown and the active page stay in step.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
  });
  // This second answer finds the sheet still open, which shows the earlier IDOK was refused while
  // B would not be left.
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) { EXPECT_FALSE(run.IsEnded()) << "OK was refused too"; });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_EQ(log_.back(), "B:cancel") << "Cancel reaches the created pages";
  // A was never created, so it got neither init nor any later call; Cancel reached only B.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "A:init"), 0);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "B:ok"), 0);
}

TEST_F(PropertySheetTest, APageThatFailsToApplyBecomesActiveAndTheSheetStaysOpen) {
  a_.refuseApply = true;
  // Leaving A for B means OK has to apply A first, and A refuses.
  ui_.QueueDialogAnswer(IDOK, [this](ModalDialog& run) { EXPECT_TRUE(SheetOf(run).SetActivePage(&b_)); });
  ui_.QueueDialogAnswer(IDCANCEL, [this](ModalDialog& run) {
    EXPECT_FALSE(run.IsEnded());
    // The refusing page A was made active again, and IsEnded false shows OK did not close the
    // sheet.
    EXPECT_EQ(SheetOf(run).GetActivePage(), &a_);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "B:ok"), 0) << "the pages after the refusing one are not applied";
}

TEST_F(PropertySheetTest, ApplyFollowsTheModifiedPagesAndKeepsTheSheetOpen) {
  ui_.QueueDialogAnswer(ID_APPLY_NOW, [this](ModalDialog& run) {
    CWnd* apply = SheetOf(run).GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    // Apply starts disabled and is enabled only once a page calls SetModified.
    EXPECT_FALSE(apply->IsWindowEnabled());
    a_.SetModified();
    EXPECT_TRUE(apply->IsWindowEnabled());
    a_.SetDlgItemText(1001, "applied");
  });
  ui_.QueueDialogAnswer(IDOK, [this](ModalDialog& run) {
    // After Apply the sheet is still open, A's edit text has been exchanged into its value, A got
    // ok, and Apply is disabled again.
    EXPECT_FALSE(run.IsEnded());
    EXPECT_EQ(a_.value, "applied");
    EXPECT_EQ(log_.back(), "A:ok");
    EXPECT_FALSE(SheetOf(run).GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
  });
  EXPECT_EQ(sheet_.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, CancelToCloseTurnsOkIntoClose) {
  ui_.QueueDialogAnswer(IDCANCEL, [this](ModalDialog& run) {
    a_.CancelToClose();
    CString text;
    SheetOf(run).GetDlgItem(IDOK)->GetWindowText(text);
    // After CancelToClose, the OK button reads "Close".
    EXPECT_EQ(text, "Close");
  });
  // Cancel is disabled by now, so this IDOK is the press that ends the sheet, giving the IDOK
  // result.
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) { EXPECT_FALSE(run.IsEnded()) << "Cancel is disabled"; });
  EXPECT_EQ(sheet_.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, PagesCanBeRemovedAndAddedWhileOpen) {
  ui_.QueueDialogAnswer(IDCANCEL, [this](ModalDialog& run) {
    CPropertySheet& sheet = SheetOf(run);
    sheet.RemovePage(&a_);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    // Removing the active page A makes B active at index 0 and destroys A's window.
    EXPECT_EQ(sheet.GetActivePage(), &b_) << "the neighbour takes the removed page's place";
    EXPECT_EQ(a_.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.AddPage(&a_);
    // A page added while the sheet is open goes to the end, index 2, and gets a third tab.
    EXPECT_EQ(sheet.GetPageIndex(&a_), 2);
    EXPECT_EQ(sheet.GetWidget()->findChild<QTabBar*>()->count(), 3);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, TheSheetFitsItsLargestPage) {
  corvant::mfc::DialogTemplate beta;
  ASSERT_TRUE(corvant::mfc::ParseDialogTemplate(PageTemplate("Beta", 120), beta));
  const corvant::mfc::DialogBaseUnits base = corvant::mfc::TemplateBaseUnits(beta);
  // Beta's 160 x 120 dialog units are turned into pixels with the base units of Beta's own
  // template, matching how the sheet sizes its pages.
  const CSize largest(corvant::mfc::DialogUnitsToPixelsX(160, base), corvant::mfc::DialogUnitsToPixelsY(120, base));
  ui_.QueueDialogAnswer(IDCANCEL, [this, largest](ModalDialog& run) {
    CRect page;
    a_.GetClientRect(&page);
    EXPECT_EQ(page.Size(), largest) << "160 x 120 dialog units, Beta's size";
    CRect client;
    SheetOf(run).GetClientRect(&client);
    // The arguments mirror this sheet: not a wizard, with Apply, without Help.
    EXPECT_EQ(client.Size(), corvant::mfc::LayOutPropertySheet(largest, false, true, false).client);
  });
  // The result is not checked; the checks in the callback are the point of this test.
  sheet_.DoModal();
}

TEST_F(PropertySheetTest, BatchModeCancelsTheSheet) {
  corvant::platform::BatchInteraction batch;
  // The previous service is restored right after DoModal, before the local batch service goes out
  // of scope.
  corvant::platform::InteractionService* previous = corvant::platform::SetInteractionService(&batch);
  const INT_PTR result = sheet_.DoModal();
  corvant::platform::SetInteractionService(previous);
  // With no scripted answers, batch mode cancels, so no page receives ok.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "A:ok"), 0);
}

TEST_F(PropertySheetTest, WizardPagesChooseWhereNextAndBackGo) {
  sheet_.SetWizardMode();
  // 31203 is C's template id, so Next from A jumps straight to the third page.
  a_.nextAnswer = 31203;  // skip to the third page
  a_.wizardButtons = PSWIZB_NEXT;
  b_.nextAnswer = -1;  // stay
  b_.wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
  c_.wizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
  std::vector<int> visited;
  const auto note = [&visited](ModalDialog& run) { visited.push_back(SheetOf(run).GetActiveIndex()); };
  ui_.QueueDialogAnswer(ID_WIZBACK, [](ModalDialog& run) {
    CPropertySheet& sheet = SheetOf(run);
    for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, ID_WIZFINISH + 1, IDCANCEL}) {
      EXPECT_NE(sheet.GetDlgItem(id), nullptr) << id;
    }
    // A wizard shows no tab bar; its pages are reached only through Back and Next.
    EXPECT_EQ(sheet.GetWidget()->findChild<QTabBar*>(), nullptr);
    // A sets only PSWIZB_NEXT, so Back is disabled on the first page and the first ID_WIZBACK
    // press changes nothing.
    EXPECT_FALSE(sheet.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
  });
  ui_.QueueDialogAnswer(ID_WIZNEXT, note);  // Back was disabled: still on the first page
  ui_.QueueDialogAnswer(ID_WIZBACK, [&](ModalDialog& run) {
    note(run);
    EXPECT_TRUE(SheetOf(run).GetDlgItem(ID_WIZFINISH)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(SheetOf(run).GetDlgItem(ID_WIZNEXT)->GetStyle() & WS_VISIBLE);
  });
  ui_.QueueDialogAnswer(ID_WIZNEXT, note);
  ui_.QueueDialogAnswer(ID_WIZFINISH, note);  // Finish is hidden and disabled on the second page
  ui_.QueueDialogAnswer(ID_WIZBACK, note);
  ui_.QueueDialogAnswer(ID_WIZNEXT, note);
  ui_.QueueDialogAnswer(ID_WIZFINISH, note);
  EXPECT_EQ(sheet_.DoModal(), ID_WIZFINISH);
  // Each note runs before its press takes effect. The trace: Next from 0 jumps to 2, Back from 2
  // goes to 1, Next stays on 1 (-1), Finish is ignored on 1, Back goes to 0, Next jumps to 2, and
  // Finish ends the wizard there.
  EXPECT_EQ(visited, (std::vector<int>{0, 2, 1, 1, 1, 0, 2}));
  EXPECT_EQ(log_.back(), "C:finish");
  // B is left only once, by the Back press from B to A.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "B:killactive"), 1) << "Next that stays does not leave the page";
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "C:ok"), 0) << "Finish applies nothing";
}

TEST(PropertySheetLayout, ButtonsLineUpAtTheBottomRight) {
  struct Case {
    CSize page;
    bool wizard, apply, help;
  } cases[] = {
      {{300, 200}, false, true, false}, {{300, 200}, false, false, true}, {{50, 40}, false, true, true},
      {{300, 200}, true, false, false}, {{60, 30}, true, false, true},
  };
  for (const Case& c : cases) {
    const auto layout = corvant::mfc::LayOutPropertySheet(c.page, c.wizard, c.apply, c.help);
    const CRect client(CPoint(0, 0), layout.client);
    EXPECT_EQ(layout.page.Size(), c.page);
    // The last button in the row is Help when shown; otherwise it is Cancel for a wizard or a
    // sheet without Apply, and Apply in the remaining case.
    const CRect& last = c.help ? layout.help : c.wizard || !c.apply ? layout.cancel : layout.apply;
    EXPECT_EQ(client.right - last.right, 7) << "right margin";
    EXPECT_EQ(client.bottom - last.bottom, 7) << "bottom margin";
    EXPECT_GE(layout.cancel.top, layout.page.bottom);
    const CRect& first = c.wizard ? layout.back : layout.ok;
    // The 50 x 40 and 60 x 30 cases are narrower than the button row, and the client still widens
    // enough to keep the row at x >= 0.
    EXPECT_GE(first.left, 0) << "the row fits a narrow page";
    EXPECT_LE(first.right, layout.cancel.left);
    if (c.wizard) {
      // Finish and Next share one rectangle; the wizard shows one of them at a time, as the wizard
      // test checks.
      EXPECT_EQ(layout.finish, layout.next);
      EXPECT_GE(layout.separator.top, layout.page.bottom);
      EXPECT_TRUE(layout.tabs.IsRectEmpty());
    } else {
      // A plain sheet has no separator line and places its page below the tabs; a wizard has no
      // tabs and a separator above its buttons.
      EXPECT_TRUE(layout.separator.IsRectEmpty());
      EXPECT_GE(layout.page.top, layout.tabs.bottom);
    }
  }
}

}  // namespace
