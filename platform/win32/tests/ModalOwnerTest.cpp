/*
 * Checks that a modal (message box, dialog or file dialog) opened through the interaction service
 * disables its owner's top-level window while it is up. Afterwards it re-enables only what it
 * disabled, with one WM_ENABLE FALSE and one TRUE. ScriptedInteraction answers each modal and runs
 * a during callback while it is still up, so the window states are checked at that moment. The
 * fixture builds main_ > view_ > pane_ plus a separate top-level other_, and installs a
 * default-owner finder for modals given no owner.
 */
#include "platform/win32/ModalOwner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/tests/TestWindow.h"

namespace corvant::testing {
namespace {

// WS_DISABLED in the style is the disabled state these tests check.
bool Disabled(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_DISABLED) != 0; }

// The WM_ENABLE arguments a window received, in order.
std::vector<WPARAM> EnableNotices(const TestWindow& window) {
  // Collects the wParam of each WM_ENABLE the window received, in order.
  std::vector<WPARAM> notices;
  for (const Received& r : window.received) {
    if (r.message == WM_ENABLE) notices.push_back(r.wParam);
  }
  return notices;
}

// A dialog without a window of its own (as the print dialog is), ended by
// any press.
class PlainDialog final : public platform::ModalDialog {
 public:
  explicit PlainDialog(HWND owner = nullptr, HWND window = nullptr) : owner_(owner), window_(window) {}
  UINT TemplateId() const override { return 0; }
  std::string Caption() const override { return "Plain"; }
  void Press(int id) override { result_ = id; }
  // Any nonzero id ends the dialog. RunModalLoop returns the result at once, because the scripted
  // answer has already pressed.
  bool IsEnded() const override { return result_ != 0; }
  int Result() const override { return result_; }
  int RunModalLoop() override { return result_; }
  HWND Owner() const override { return owner_; }
  HWND Window() const override { return window_; }

 private:
  HWND owner_;
  HWND window_;
  int result_ = 0;
};

// Opens one kind of modal through the installed service with the owner
// given, and runs during() while it is up.
using OpenModal = std::function<void(ScriptedInteraction& ui, HWND owner, std::function<void()> during)>;

struct ModalKind {
  const char* name;
  OpenModal open;
};

// Each kind queues a scripted answer whose callback runs during, then opens the modal and expects
// that answer back.
const ModalKind kModalKinds[] = {
    {"message box",
     [](ScriptedInteraction& ui, HWND owner, std::function<void()> during) {
       ui.QueueMessageBoxAnswer(IDOK, [during](const platform::MessageBoxRequest&) { during(); });
       EXPECT_EQ(::MessageBox(owner, "text", "caption", MB_OK), IDOK);
     }},
    {"dialog",
     [](ScriptedInteraction& ui, HWND owner, std::function<void()> during) {
       ui.QueueDialogAnswer(IDOK, [during](platform::ModalDialog&) { during(); });
       PlainDialog dialog(owner);
       EXPECT_EQ(platform::Interaction().DoModal(dialog), IDOK);
     }},
    {"file dialog",
     [](ScriptedInteraction& ui, HWND owner, std::function<void()> during) {
       ui.QueueFileAnswer("/tmp/chosen.txt", [during](const platform::FileDialogRequest&) { during(); });
       platform::FileDialogRequest request;
       request.owner = owner;
       std::string path;
       EXPECT_TRUE(platform::Interaction().ChooseFile(request, &path));
     }},
};

// Read through a global so that a test can change the default owner after the captureless finder
// is installed.
HWND g_defaultOwner = nullptr;

class ModalOwnerTest : public ::testing::Test {
 protected:
  ModalOwnerTest() {
    g_defaultOwner = main_.hwnd;
    // Until a test says otherwise, a modal without an owner belongs to main_.
    platform::SetDefaultModalOwnerFinder([] { return g_defaultOwner; });
  }
  ~ModalOwnerTest() override {
    // Removes the finder before the windows go away and drains what their changes queued.
    platform::SetDefaultModalOwnerFinder(nullptr);
    DrainQueue();
  }

  ScriptedInteraction ui_;
  // Declaration order matters here: each child is built from the hwnd of a member declared above
  // it.
  TestWindow main_{nullptr, WS_OVERLAPPEDWINDOW};
  TestWindow view_{main_.hwnd, WS_CHILD};
  TestWindow pane_{view_.hwnd, WS_CHILD};
  TestWindow other_{nullptr, WS_POPUP};
};

TEST_F(ModalOwnerTest, TheOwnersTopLevelWindowIsDisabledWhileTheModalIsUp) {
  struct Owner {
    const char* name;
    HWND given;
    const TestWindow* disabled;
  };
  // A null owner means the default (main_). A child two levels down disables its top-level main_,
  // and another top-level window disables itself.
  const Owner owners[] = {
      {"none: the default", nullptr, &main_},
      {"the top-level window", main_.hwnd, &main_},
      {"a child two levels down", pane_.hwnd, &main_},
      {"another top-level window", other_.hwnd, &other_},
  };
  for (const ModalKind& kind : kModalKinds) {
    for (const Owner& owner : owners) {
      SCOPED_TRACE(std::string(kind.name) + ", owner " + owner.name);
      // Clears the recordings so that EnableNotices sees only this round.
      for (TestWindow* window : {&main_, &view_, &pane_, &other_}) window->received.clear();
      bool ran = false;
      kind.open(ui_, owner.given, [&] {
        ran = true;
        EXPECT_TRUE(Disabled(owner.disabled->hwnd));
        for (HWND other : {main_.hwnd, other_.hwnd}) {
          if (other != owner.disabled->hwnd) {
            EXPECT_FALSE(Disabled(other));
          }
        }
        EXPECT_FALSE(Disabled(view_.hwnd)) << "children keep their own state";
      });
      EXPECT_TRUE(ran);
      EXPECT_FALSE(Disabled(owner.disabled->hwnd));
      // Exactly one FALSE and then one TRUE: the modal disabled the window and re-enabled it once.
      EXPECT_EQ(EnableNotices(*owner.disabled), (std::vector<WPARAM>{FALSE, TRUE}));
    }
  }
}

TEST_F(ModalOwnerTest, AWindowThatWasAlreadyDisabledStaysDisabledAndHearsNothing) {
  for (const ModalKind& kind : kModalKinds) {
    SCOPED_TRACE(kind.name);
    // The style is set again in each round, since this window must start out disabled every time.
    SetWindowLong(main_.hwnd, GWL_STYLE, static_cast<LONG>(WS_OVERLAPPEDWINDOW | WS_DISABLED));
    main_.received.clear();
    kind.open(ui_, nullptr, [&] { EXPECT_TRUE(Disabled(main_.hwnd)); });
    EXPECT_TRUE(Disabled(main_.hwnd));
    // A window the modal did not disable is neither enabled afterwards nor sent WM_ENABLE.
    EXPECT_TRUE(EnableNotices(main_).empty());
  }
}

TEST_F(ModalOwnerTest, AModalWithoutOwnerInsideADialogBelongsToTheDialog) {
  // The outer dialog's own window, owned by main_.
  TestWindow dialogWindow{main_.hwnd, WS_POPUP};
  for (const ModalKind& inner : kModalKinds) {
    SCOPED_TRACE(inner.name);
    bool ran = false;
    // The inner modal opens from inside the outer dialog's scripted answer, that is, while the
    // outer dialog is up.
    ui_.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
      inner.open(ui_, nullptr, [&] {
        ran = true;
        // An inner modal without an owner belongs to the running dialog's window, so both that
        // window and main_ are disabled.
        EXPECT_TRUE(Disabled(dialogWindow.hwnd));
        EXPECT_TRUE(Disabled(main_.hwnd));
      });
      EXPECT_FALSE(Disabled(dialogWindow.hwnd)) << "the inner modal enables only what it disabled";
      EXPECT_TRUE(Disabled(main_.hwnd)) << "the outer dialog is still up";
    });
    PlainDialog outer(main_.hwnd, dialogWindow.hwnd);
    EXPECT_EQ(platform::Interaction().DoModal(outer), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Disabled(main_.hwnd));
  }
}

TEST_F(ModalOwnerTest, WithoutAnyOwnerNothingIsDisabled) {
  // With the finder returning null there is no owner at all, so nothing should be disabled.
  g_defaultOwner = nullptr;
  for (const ModalKind& kind : kModalKinds) {
    SCOPED_TRACE(kind.name);
    kind.open(ui_, nullptr, [&] {
      for (HWND window : {main_.hwnd, other_.hwnd}) EXPECT_FALSE(Disabled(window));
    });
  }
}

TEST_F(ModalOwnerTest, AnOwnerDestroyedWhileTheModalIsUpIsLeftAlone) {
  for (const ModalKind& kind : kModalKinds) {
    SCOPED_TRACE(kind.name);
    auto doomed = std::make_unique<TestWindow>(nullptr, WS_POPUP);
    const HWND hwnd = doomed->hwnd;
    // The owner is destroyed while the modal is up, and the modal must still end and return
    // normally.
    kind.open(ui_, hwnd, [&] { doomed.reset(); });
    EXPECT_FALSE(IsWindow(hwnd));
  }
}

TEST_F(ModalOwnerTest, ABoxAskedForOnAWorkerDisablesItsOwnerWithoutWaitingForTheOwnersThread) {
  bool disabledDuring = false;
  // The check runs on the worker while the box is up.
  ui_.QueueMessageBoxAnswer(IDOK, [&](const platform::MessageBoxRequest&) { disabledDuring = Disabled(main_.hwnd); });
  // This thread does not serve its queue until the worker is done: a worker
  // that waited for it would never finish.
  std::future<int> answer = std::async(std::launch::async, [&] { return ::MessageBox(main_.hwnd, "t", "c", MB_OK); });
  // This thread only waits and does not pump, so disabling the owner must not depend on main_'s
  // thread answering.
  const bool finished = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  EXPECT_TRUE(finished);
  // If the worker is still stuck, this thread serves its queue so the worker can finish before
  // get().
  if (!finished) PumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_EQ(answer.get(), IDOK);
  EXPECT_TRUE(disabledDuring);
  EXPECT_FALSE(Disabled(main_.hwnd));
  // The WM_ENABLE notices reach main_ only once this thread serves its queue, so the queue is
  // drained before they are counted.
  DrainQueue();
  EXPECT_EQ(EnableNotices(main_), (std::vector<WPARAM>{FALSE, TRUE}));
}

}  // namespace
}  // namespace corvant::testing
