/*
 * Checks that every kind of modal the program opens disables the application's main window while
 * it is up and enables it again afterwards. The fixture creates a main window with a child view
 * and installs it as the thread's main window, and PreferredResources supplies the dialog
 * templates. Each entry in kModalKinds queues a scripted answer on ScriptedInteraction, then opens
 * its modal the way the program does; the answer's callback runs the test's during() while the
 * modal is still up. CMainWindow logs each WM_ENABLE, so tests can require an exact disable/enable
 * sequence. CAskDialog records the main window's state at the moment its own window is destroyed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/WinThread.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::platform::ModalDialog;
using corvant::testing::ScriptedInteraction;

// These ids match the "31500" and "31501" keys given to PreferredResources in the fixture, which
// is how DoModal and CPropertyPage find their templates.
constexpr UINT kAskDialog = 31500;
constexpr UINT kOptionsPage = 31501;

// Controls 1 and 2 carry the Win32 values of IDOK and IDCANCEL, so the dialog has the usual OK and
// Cancel buttons.
const char* kAskTemplate =
    "caption \"Ask\"\n"
    "size 120 60\n"
    "style DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU\n"
    "control 1 BUTTON \"OK\" 10 40 50 14 BS_DEFPUSHBUTTON WS_TABSTOP\n"
    "control 2 BUTTON \"Cancel\" 65 40 50 14 BS_PUSHBUTTON WS_TABSTOP\n";

// Used only by the property sheet kind; a sheet needs at least one page with a template to open.
const char* kPageTemplate =
    "caption \"General\"\n"
    "size 120 60\n"
    "control 1001 EDIT \"\" 5 5 100 12 WS_TABSTOP\n";

// The main window; it writes down the WM_ENABLE it gets.
class CMainWindow : public CWnd {
 public:
  // Filled in the order WM_ENABLE arrives; tests clear it and then compare it against exact
  // sequences such as {"disable", "enable"}.
  std::vector<std::string> log;

 protected:
  afx_msg void OnEnable(BOOL enable) { log.push_back(enable ? "enable" : "disable"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

// A dialog that notes whether the main window was enabled when its window
// went, and can end itself before anyone answers it.
class CAskDialog : public CDialog {
 public:
  explicit CAskDialog(CWnd* parent = nullptr) : CDialog(kAskDialog, parent) {}
  // When set, OnInitDialog ends the dialog with IDCANCEL before any scripted answer can be taken.
  bool endAtOnce = false;
  // Stays -1 unless OnDestroy ran; otherwise it holds the BOOL that IsWindowEnabled returned, TRUE
  // or FALSE.
  int mainEnabledAtDestroy = -1;

 protected:
  BOOL OnInitDialog() override {
    // The base initialisation runs first, so ending the dialog here happens on a fully set-up
    // dialog.
    const BOOL result = CDialog::OnInitDialog();
    if (endAtOnce) EndDialog(IDCANCEL);
    return result;
  }
  afx_msg void OnDestroy() {
    // Read before the base OnDestroy, while this dialog's window still exists; AfxGetMainWnd
    // yields the fixture's main_ because the fixture installed it.
    mainEnabledAtDestroy = AfxGetMainWnd()->IsWindowEnabled();
    CDialog::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskDialog, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A modal without a window of its own, as printing's dialogs are.
class CPlainModal final : public ModalDialog {
 public:
  // A zero template id means no dialog resource, so no window is created; Interaction().DoModal
  // drives this modal through the service alone.
  UINT TemplateId() const override { return 0; }
  std::string Caption() const override { return "Print"; }
  void Press(int id) override { result_ = id; }
  // Zero means unanswered, so any nonzero id passed to Press ends the modal and becomes its
  // result.
  bool IsEnded() const override { return result_ != 0; }
  int Result() const override { return result_; }
  int RunModalLoop() override { return result_; }

 private:
  int result_ = 0;
};

// Opens one kind of modal the way the program does, owned by the window
// given (null: none named), and runs during() while it is up.
struct ModalKind {
  const char* name;
  // owner is the window that should own the modal, and during is run from the scripted answer
  // while the modal is showing.
  std::function<void(ScriptedInteraction& ui, CWnd* owner, const std::function<void()>& during)> open;
};

void QueueBox(ScriptedInteraction& ui, const std::function<void()>& during) {
  // The captured during is called inside the answer callback, that is, while the box is still up,
  // before IDOK is returned.
  ui.QueueMessageBoxAnswer(IDOK, [during](const corvant::platform::MessageBoxRequest&) { during(); });
}

void QueueDialog(ScriptedInteraction& ui, const std::function<void()>& during) {
  ui.QueueDialogAnswer(IDOK, [during](ModalDialog&) { during(); });
}

// Each of these five openers is run twice by the first test: once without an owner and once owned
// by the child view.
const ModalKind kModalKinds[] = {
    {"message box",
     [](ScriptedInteraction& ui, CWnd* owner, const std::function<void()>& during) {
       QueueBox(ui, during);
       // With an owner the box goes through CWnd::MessageBox; without one it goes through
       // AfxMessageBox, which has no window named.
       EXPECT_EQ(owner ? owner->MessageBox("Sure?") : AfxMessageBox("Sure?"), IDOK);
     }},
    {"dialog",
     [](ScriptedInteraction& ui, CWnd* owner, const std::function<void()>& during) {
       QueueDialog(ui, during);
       CAskDialog dialog(owner);
       EXPECT_EQ(dialog.DoModal(), IDOK);
     }},
    {"property sheet",
     [](ScriptedInteraction& ui, CWnd* owner, const std::function<void()>& during) {
       QueueDialog(ui, during);
       CPropertyPage page(kOptionsPage);
       CPropertySheet sheet("Options", owner);
       sheet.AddPage(&page);
       EXPECT_EQ(sheet.DoModal(), IDOK);
     }},
    {"file dialog",
     [](ScriptedInteraction& ui, CWnd* owner, const std::function<void()>& during) {
       // The file answer carries a path, and its callback runs during(); ChooseFile then reports
       // success.
       ui.QueueFileAnswer("/tmp/profile.qxp", [during](const corvant::platform::FileDialogRequest&) { during(); });
       corvant::platform::FileDialogRequest request;
       // The request takes a raw handle, and GetSafeHwnd turns the owner into one.
       request.owner = owner ? owner->GetSafeHwnd() : nullptr;
       std::string path;
       EXPECT_TRUE(corvant::platform::Interaction().ChooseFile(request, &path));
     }},
    {"print dialog",
     [](ScriptedInteraction& ui, CWnd*, const std::function<void()>& during) {
       QueueDialog(ui, during);
       CPlainModal print;
       EXPECT_EQ(corvant::platform::Interaction().DoModal(print), IDOK);
     }},
};

class ModalOwnerTest : public ::testing::Test {
 protected:
  // Order matters here: the application exists before the thread attaches, the previous main
  // window is saved before it is replaced, and main_ becomes the main window only after both
  // windows exist.
  ModalOwnerTest() {
    corvant::testing::TestApplication();
    // The result is kept so the destructor detaches only a thread that this fixture actually
    // attached.
    attached_ = thread_.AttachToCurrentThread();
    previousMain_ = AfxGetThread()->m_pMainWnd;
    EXPECT_TRUE(main_.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    EXPECT_TRUE(view_.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &main_, 1));
    AfxGetThread()->m_pMainWnd = &main_;
  }
  ~ModalOwnerTest() override {
    // The previous main window is restored before main_ is closed, so the thread is never left
    // pointing at a window being torn down.
    AfxGetThread()->m_pMainWnd = previousMain_;
    corvant::testing::CloseTestWindow(main_.m_hWnd);
    if (attached_) thread_.DetachFromCurrentThread();
  }

  // Members are built in declaration order before the constructor body runs, so the templates and
  // the scripted service exist before any window is created. They are destroyed after main_ and
  // view_.
  corvant::testing::PreferredResources resources_{{"DIALOG", "31500", kAskTemplate},
                                                  {"DIALOG", "31501", kPageTemplate}};
  ScriptedInteraction ui_;
  CWinThread thread_;
  bool attached_ = false;
  CWnd* previousMain_ = nullptr;
  CMainWindow main_;
  CWnd view_;
};

TEST_F(ModalOwnerTest, TheMainWindowIsDisabledWhileAModalIsUpAndEnabledAfter) {
  for (const ModalKind& kind : kModalKinds) {
    // nullptr is cast so the braced list deduces a single pointer type for both owners.
    for (CWnd* owner : {static_cast<CWnd*>(nullptr), &view_}) {
      SCOPED_TRACE(std::string(kind.name) + (owner ? " owned by a child of the main window" : " without owner"));
      // The log is cleared for each case, so each case must produce exactly one disable followed
      // by one enable.
      main_.log.clear();
      bool ran = false;
      kind.open(ui_, owner, [&] {
        ran = true;
        EXPECT_FALSE(AfxGetMainWnd()->IsWindowEnabled());
        // Disabling a parent leaves a child window's own enabled flag as it was.
        EXPECT_TRUE(view_.IsWindowEnabled()) << "children keep their own state";
        // Only the state changes: the contents are not greyed out under the modal.
        ASSERT_NE(main_.GetWidget(), nullptr);
        EXPECT_TRUE(main_.GetWidget()->isEnabled());
      });
      EXPECT_TRUE(ran);
      EXPECT_TRUE(main_.IsWindowEnabled());
      // An exact match also fails on a redundant second disable or a missing re-enable.
      EXPECT_EQ(main_.log, (std::vector<std::string>{"disable", "enable"}));
    }
  }
}

TEST_F(ModalOwnerTest, AMainWindowThatWasDisabledStaysDisabled) {
  // The window is disabled before any modal opens; the log is then cleared, so only the modals'
  // own WM_ENABLE messages are counted.
  main_.EnableWindow(FALSE);
  main_.log.clear();
  for (const ModalKind& kind : kModalKinds) {
    SCOPED_TRACE(kind.name);
    kind.open(ui_, nullptr, [&] { EXPECT_FALSE(main_.IsWindowEnabled()); });
    EXPECT_FALSE(main_.IsWindowEnabled());
  }
  // An empty log shows the modals neither disabled the window again nor enabled it on closing.
  EXPECT_TRUE(main_.log.empty());
}

TEST_F(ModalOwnerTest, AModalOpenedFromADialogDisablesTheDialogAndLeavesTheMainWindowToIt) {
  for (const ModalKind& inner : kModalKinds) {
    SCOPED_TRACE(inner.name);
    bool ran = false;
    // The outer dialog's answer callback opens the inner modal, so the inner modal runs while the
    // outer one is still up.
    ui_.QueueDialogAnswer(IDOK, [&](ModalDialog& run) {
      // ModalWindow maps the running modal back to its window; here that window is the outer
      // CAskDialog.
      CWnd* outer = corvant::mfc::ModalWindow(run);
      ASSERT_NE(outer, nullptr);
      inner.open(ui_, nullptr, [&] {
        ran = true;
        EXPECT_FALSE(outer->IsWindowEnabled());
        EXPECT_FALSE(main_.IsWindowEnabled());
      });
      // Once the inner modal closes, the outer dialog is enabled again, while the main window
      // stays disabled under it.
      EXPECT_TRUE(outer->IsWindowEnabled());
      EXPECT_FALSE(main_.IsWindowEnabled()) << "the outer dialog is still up";
    });
    CAskDialog outer;
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    // Only closing the outer dialog re-enables the main window.
    EXPECT_TRUE(main_.IsWindowEnabled());
  }
}

TEST_F(ModalOwnerTest, ADialogWithoutParentOpenedFromADialogIsCreatedOverIt) {
  CWnd* outerWindow = nullptr;
  CWnd* innerParent = nullptr;
  ui_.QueueDialogAnswer(IDOK, [&](ModalDialog& run) {
    outerWindow = corvant::mfc::ModalWindow(run);
    // This answer is queued from inside the outer callback, so it is the next answer taken, and
    // the inner dialog is the one that takes it.
    ui_.QueueDialogAnswer(IDOK,
                          [&](ModalDialog& innerRun) { innerParent = corvant::mfc::ModalWindow(innerRun)->GetParent(); });
    CAskDialog inner;
    EXPECT_EQ(inner.DoModal(), IDOK);
  });
  CAskDialog outer;
  EXPECT_EQ(outer.DoModal(), IDOK);
  ASSERT_NE(outerWindow, nullptr);
  // The inner dialog was given no parent, yet its parent is the outer dialog's window rather than
  // the main window.
  EXPECT_EQ(innerParent, outerWindow);
}

TEST_F(ModalOwnerTest, TheMainWindowIsEnabledAgainBeforeTheDialogsWindowGoes) {
  ui_.QueueDialogAnswer(IDOK);
  CAskDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // TRUE shows the main window was enabled again before the dialog's own window was destroyed.
  EXPECT_EQ(dialog.mainEnabledAtDestroy, TRUE);
}

TEST_F(ModalOwnerTest, ADialogThatEndsWithoutAnAnswerLeavesNothingDisabled) {
  CAskDialog endsAtOnce;
  endsAtOnce.endAtOnce = true;
  // The dialog ends from OnInitDialog with IDCANCEL, without taking an answer from the queue,
  // which is empty.
  EXPECT_EQ(endsAtOnce.DoModal(), IDCANCEL);
  EXPECT_TRUE(main_.IsWindowEnabled());

  CAskDialog unanswered;
  // With an empty answer queue, the scripted service reports a nonfatal failure containing this
  // text; EXPECT_NONFATAL_FAILURE catches that failure and requires it.
  EXPECT_NONFATAL_FAILURE(unanswered.DoModal(), "is open and no answer is queued");
  EXPECT_TRUE(main_.IsWindowEnabled());
  // There are two pairs, one per dialog, so every disable was matched by an enable even when a
  // dialog ended early or was never answered.
  EXPECT_EQ(main_.log, (std::vector<std::string>{"disable", "enable", "disable", "enable"}));
}

}  // namespace
