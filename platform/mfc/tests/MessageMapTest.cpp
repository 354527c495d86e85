/*
 * Tests message-map dispatch for command targets and windows. The first group routes commands and
 * update requests through CDerivedTarget, whose map is searched before CBaseTarget's, and records
 * each handler call in g_calls, which SetUp clears. RecordingCmdUI stands in for a menu item and
 * records what update handlers do to it. The second group sends window messages to CMapWindow,
 * checking unpacked parameters, registered messages, failed creation, command enabling, reflection
 * of control notifications to CReflectingButton, and WM_NOTIFY results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Wnd.h"

namespace corvant::testing {
namespace {

// Handled in both classes, to show the derived entry wins.
constexpr UINT kShared = 100;
constexpr UINT kBaseOnly = 101;
// kRangeFirst to kRangeLast, inclusive, is the range handled by one derived handler.
constexpr UINT kRangeFirst = 200;
constexpr UINT kRangeLast = 209;
// Handled by an extended handler that returns FALSE.
constexpr UINT kDeclined = 300;

// Handler calls in order, shared by the targets so tests can compare the whole sequence.
std::vector<std::string> g_calls;

class CBaseTarget : public CCmdTarget {
 public:
  afx_msg void OnShared() { g_calls.push_back("base shared"); }
  afx_msg void OnBaseOnly() { g_calls.push_back("base only"); }
  afx_msg void OnUpdateShared(CCmdUI* ui) {
    g_calls.push_back("base update");
    // Disables the item, so the test can tell this handler ran.
    ui->Enable(FALSE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
  ON_COMMAND(kShared, OnShared)
  ON_COMMAND(kBaseOnly, OnBaseOnly)
  ON_UPDATE_COMMAND_UI(kShared, OnUpdateShared)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
 public:
  afx_msg void OnDerivedShared() { g_calls.push_back("derived shared"); }
  // The range handler is told which command in the range arrived.
  afx_msg void OnRange(UINT id) { g_calls.push_back("range " + std::to_string(id)); }
  afx_msg BOOL OnDeclined(UINT) {
    g_calls.push_back("declined");
    // FALSE from an ON_COMMAND_EX handler means the command counts as not handled even though the
    // handler ran.
    return FALSE;
  }
  afx_msg void OnUpdateRange(CCmdUI* ui) {
    // The check value is the offset in the range: command 202 gives 2.
    ui->SetCheck(static_cast<int>(ui->m_nID - kRangeFirst));
    ui->SetText("range item");
  }
  // Asks for routing to go on, so the update counts as not handled here.
  afx_msg void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
  ON_COMMAND(kShared, OnDerivedShared)
  ON_COMMAND_RANGE(kRangeFirst, kRangeLast, OnRange)
  ON_COMMAND_EX(kDeclined, OnDeclined)
  ON_UPDATE_COMMAND_UI_RANGE(kRangeFirst, kRangeLast, OnUpdateRange)
  ON_UPDATE_COMMAND_UI(kDeclined, OnUpdatePassOn)
END_MESSAGE_MAP()

// Records what an update handler does to its item.
class RecordingCmdUI : public CCmdUI {
 public:
  // Records the state and sets m_bEnableChanged, the member that marks Enable as called.
  void Enable(BOOL on) override {
    enabled = on;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int check) override { this->check = check; }
  void SetText(LPCTSTR text) override { this->text = text; }
  // -1 marks a value no handler or default set.
  int enabled = -1;
  int check = -1;
  std::string text;
};

class MessageMap : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  CDerivedTarget target_;
};

TEST_F(MessageMap, ACommandReachesTheMostDerivedHandlerThenTheBaseChain) {
  // kShared reaches the derived handler only; the base one is not called as well.
  EXPECT_TRUE(target_.OnCmdMsg(kShared, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(target_.OnCmdMsg(kBaseOnly, CN_COMMAND, nullptr, nullptr));
  // No map in the chain has 999, so OnCmdMsg reports FALSE and nothing is recorded.
  EXPECT_FALSE(target_.OnCmdMsg(999, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"derived shared", "base only"}));
}

TEST_F(MessageMap, ARangeHandlerGetsTheCommandId) {
  EXPECT_TRUE(target_.OnCmdMsg(kRangeFirst, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(target_.OnCmdMsg(kRangeLast, CN_COMMAND, nullptr, nullptr));
  // One past the range end is not handled.
  EXPECT_FALSE(target_.OnCmdMsg(kRangeLast + 1, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"range 200", "range 209"}));
}

TEST_F(MessageMap, AnExtendedHandlerCanDeclineTheCommand) {
  // FALSE although the handler ran, as it declined the command.
  EXPECT_FALSE(target_.OnCmdMsg(kDeclined, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"declined"}));
}

TEST_F(MessageMap, AHandlerQueryFindsTheHandlerWithoutCallingIt) {
  AFX_CMDHANDLERINFO info;
  // Passing handler info asks only for the target and member function, so the handler is not
  // called.
  EXPECT_TRUE(target_.OnCmdMsg(kBaseOnly, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &target_);
  EXPECT_NE(info.pmf, nullptr);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMap, UpdateHandlersFillTheCommandUI) {
  RecordingCmdUI ui;
  ui.m_nID = kRangeFirst + 2;
  // FALSE is passed for disabling unhandled items; the range update handler exists, so DoUpdate
  // reports TRUE and sets check 2 for command 202.
  EXPECT_TRUE(ui.DoUpdate(&target_, FALSE));
  EXPECT_EQ(ui.check, 2);
  EXPECT_EQ(ui.text, "range item");

  RecordingCmdUI shared;
  shared.m_nID = kShared;
  // The update handler for kShared is only in the base map, found through the chain.
  EXPECT_TRUE(shared.DoUpdate(&target_, TRUE));
  EXPECT_EQ(shared.enabled, FALSE);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"base update"}));
}

TEST_F(MessageMap, WithoutAnUpdateHandlerAnItemIsEnabledExactlyWhenItsCommandHasAHandler) {
  RecordingCmdUI handled;
  handled.m_nID = kBaseOnly;
  // No update handler exists, so DoUpdate returns FALSE, but the item is enabled because kBaseOnly
  // has a command handler.
  EXPECT_FALSE(handled.DoUpdate(&target_, TRUE));
  EXPECT_EQ(handled.enabled, TRUE);

  RecordingCmdUI unhandled;
  unhandled.m_nID = 999;
  // Nothing handles 999, and TRUE asks for such items to be disabled.
  unhandled.DoUpdate(&target_, TRUE);
  EXPECT_EQ(unhandled.enabled, FALSE);

  RecordingCmdUI untouched;
  untouched.m_nID = 999;
  // With FALSE, an item with no handler is left as it was.
  untouched.DoUpdate(&target_, FALSE);
  EXPECT_EQ(untouched.enabled, -1);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageMap, AnUpdateHandlerThatContinuesRoutingReportsNotHandled) {
  RecordingCmdUI ui;
  ui.m_nID = kDeclined;
  // The update handler for kDeclined calls ContinueRouting, so OnCmdMsg reports FALSE.
  EXPECT_FALSE(target_.OnCmdMsg(kDeclined, CN_UPDATE_COMMAND_UI, &ui, nullptr));
}

// ---------------------------------------------------------------------------
// Window messages, notifications and reflection

UINT g_registered = 0;

class CMapWindow : public CWnd {
 public:
  // Returning -1 makes creation fail.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    calls.push_back("create");
    return failCreate ? -1 : CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT type, int cx, int cy) { calls.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy)); }
  afx_msg void OnLButtonDown(UINT flags, CPoint point) {
    calls.push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint) {
    calls.push_back("wheel " + std::to_string(delta));
    return TRUE;
  }
  // Answers with the sum of the two parameters: 40 and 2 give 42.
  afx_msg LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
  // Answers with wParam times 3: 5 gives 15.
  afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 3; }
  afx_msg void OnMenuCommand() { calls.push_back("menu command"); }
  // Enables or disables command 500 from menuEnabled, which the test flips.
  afx_msg void OnUpdateMenuCommand(CCmdUI* ui) { ui->Enable(menuEnabled); }
  afx_msg void OnButtonClicked() { calls.push_back("parent clicked"); }
  // The value written to *result becomes the return of SendMessage.
  afx_msg void OnListNotify(NMHDR* header, LRESULT* result) {
    calls.push_back("notify " + std::to_string(header->idFrom));
    *result = 77;
  }
  // Only records the call; the window objects live on the stack.
  void PostNcDestroy() override { calls.push_back("post nc destroy"); }

  // Calls recorded in order; tests clear it after creation to drop creation-time entries.
  std::vector<std::string> calls;
  bool failCreate = false;
  BOOL menuEnabled = TRUE;
  DECLARE_MESSAGE_MAP()
};

// The registered entry reads g_registered when a message arrives, so a number assigned later still
// matches.
BEGIN_MESSAGE_MAP(CMapWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_USER + 1, OnUserMessage)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
  ON_COMMAND(500, OnMenuCommand)
  ON_UPDATE_COMMAND_UI(500, OnUpdateMenuCommand)
  ON_BN_CLICKED(600, OnButtonClicked)
  ON_BN_CLICKED(601, OnButtonClicked)
  ON_NOTIFY(NM_CLICK, 700, OnListNotify)
END_MESSAGE_MAP()

class CReflectingButton : public CWnd {
 public:
  // An ON_CONTROL_REFLECT handler takes the notification, so the parent's ON_BN_CLICKED(600) entry
  // never runs.
  afx_msg void OnReflectedClick() { owner->calls.push_back("button handled click"); }
  // Returning FALSE from an ON_CONTROL_REFLECT_EX handler leaves the notification unhandled by the
  // button; the parent has no double-click entry, so this is the only call recorded.
  afx_msg BOOL OnReflectedDoubleClick() {
    owner->calls.push_back("button saw double click");
    return FALSE;
  }
  CMapWindow* owner = nullptr;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
  ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, OnReflectedDoubleClick)
END_MESSAGE_MAP()

TEST(WindowMessageMap, TypedHandlersGetTheUnpackedParameters) {
  CMapWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 30, 20, nullptr, nullptr));
  window.calls.clear();
  // SIZE_MAXIMIZED is 2, and the low and high words give width 640 and height 480.
  window.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
  // MK_LBUTTON | MK_SHIFT is 1 | 4 = 5, and the x of -3 must come back signed.
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 12));
  // The wheel delta sits in the high word of wParam and comes back as -120.
  window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"size 2 640x480", "down 5 -3,12", "wheel -120"}));
  EXPECT_EQ(window.SendMessage(WM_USER + 1, 40, 2), 42);
  window.DestroyWindow();
}

TEST(WindowMessageMap, ARegisteredMessageIsMatchedByTheNumberItGotLater) {
  // Reset so nothing is mapped until the message is registered in this test.
  g_registered = 0;
  CMapWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  // Nothing is mapped to this message number while g_registered is 0, so the unhandled message
  // returns 0.
  EXPECT_EQ(window.SendMessage(0xC000, 5, 0), 0);
  g_registered = RegisterWindowMessage("Corvant_MapTest_Registered");
  // The registered number now matches, giving 5 times 3.
  EXPECT_EQ(window.SendMessage(g_registered, 5, 0), 15);
  window.DestroyWindow();
}

TEST(WindowMessageMap, FailingOnCreateDestroysTheWindowAndFailsCreation) {
  CMapWindow window;
  window.failCreate = true;
  // OnCreate returned -1, so creation fails and the window is destroyed again.
  EXPECT_FALSE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(window.m_hWnd, nullptr);
  // PostNcDestroy still runs after the failed create.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"create", "post nc destroy"}));
}

TEST(WindowMessageMap, AMenuCommandRunsOnlyWhileItsUpdateHandlerEnablesIt) {
  CMapWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  window.calls.clear();
  // The first command runs while the update handler enables it.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(500, 0), 0);
  window.menuEnabled = FALSE;
  // With menuEnabled FALSE the update handler disables 500, so the second command is not run.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(500, 0), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"menu command"}));
  window.DestroyWindow();
}

TEST(WindowMessageMap, AControlNotificationIsReflectedToTheControlFirst) {
  CMapWindow parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 0, 0, 100, 100, nullptr, nullptr));
  CReflectingButton button;
  button.owner = &parent;
  // Button with id 600, whose own map reflects BN_CLICKED.
  ASSERT_TRUE(button.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &parent, 600));
  CWnd plain;
  // A plain window with id 601 has no reflection entries, so its click goes to the parent's
  // handler.
  ASSERT_TRUE(plain.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &parent, 601));
  parent.calls.clear();

  // The button's reflected handler takes this click, so the parent's handler for 600 is skipped.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(600, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(601, BN_CLICKED), reinterpret_cast<LPARAM>(plain.m_hWnd));
  EXPECT_EQ(parent.calls, (std::vector<std::string>{"button handled click", "parent clicked"}));

  parent.calls.clear();
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(600, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(parent.calls, (std::vector<std::string>{"button saw double click"}));
  parent.DestroyWindow();
}

TEST(WindowMessageMap, ANotificationReachesItsHandlerWithTheResultSlot) {
  CMapWindow parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", 0, 0, 0, 100, 100, nullptr, nullptr));
  CWnd list;
  ASSERT_TRUE(list.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &parent, 700));
  parent.calls.clear();
  NMHDR header;
  header.hwndFrom = list.m_hWnd;
  header.idFrom = 700;
  header.code = NM_CLICK;
  // NM_CLICK from control 700 reaches OnListNotify, whose result of 77 is returned.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&header)), 77);
  header.code = NM_DBLCLK;
  // NM_DBLCLK has no entry, so the notification is unhandled and returns 0.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(parent.calls, (std::vector<std::string>{"notify 700"}));
  parent.DestroyWindow();
}

}  // namespace
}  // namespace corvant::testing
