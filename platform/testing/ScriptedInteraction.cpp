/*
 * A test double for the interaction service. The constructor installs it and keeps the service it
 * replaces; the destructor puts that service back and fails the test for message-box, dialog or
 * file answers still queued. Message boxes, modal dialogs, popup menus and file dialogs each take
 * answers from their own first-in-first-out queue and are recorded as shown. The tick count and
 * clock are fake and move only through Advance and Sleep. One mutex guards the queues, the records
 * and the clocks, and it is released before a test's callback runs, because that callback may call
 * back into the service.
 */
#include "platform/testing/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/WinUser.h"

namespace corvant::testing {

ScriptedInteraction::ScriptedInteraction() { previous_ = platform::SetInteractionService(this); }

ScriptedInteraction::~ScriptedInteraction() {
  platform::SetInteractionService(previous_);
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued message-box answer(s) were never asked for";
  EXPECT_TRUE(dialogAnswers_.empty()) << dialogAnswers_.size() << " queued dialog answer(s) were never used";
  EXPECT_TRUE(fileAnswers_.empty()) << fileAnswers_.size() << " queued file answer(s) were never asked for";
}

void ScriptedInteraction::QueueDialogAnswer(int id, DialogAction before) {
  std::lock_guard lock(mutex_);
  dialogAnswers_.push_back({id, std::move(before)});
}

// Each pass of the loop pops one answer. For example, with two queued ids, the first press may
// leave the dialog open, and the second ends it and gives the result.
int ScriptedInteraction::AnswerDialog(platform::ModalDialog& dialog) {
  {
    std::lock_guard lock(mutex_);
    dialogs_.push_back({dialog.TemplateId(), dialog.Caption()});
  }
  while (!dialog.IsEnded()) {
    DialogAnswer answer;
    {
      std::lock_guard lock(mutex_);
      if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "dialog \"" << dialog.Caption() << "\" (" << dialog.TemplateId()
                      << ") is open and no answer is queued";
        // The dialog is not pressed or ended here; the caller only receives IDCANCEL.
        return IDCANCEL;
      }
      answer = std::move(dialogAnswers_.front());
      dialogAnswers_.pop_front();
    }
    // Without the lock: the dialog may show message boxes of its own.
    if (answer.before) answer.before(dialog);
    // When the callback itself ended the dialog, nothing is pressed and the loop stops.
    if (!dialog.IsEnded()) dialog.Press(answer.id);
  }
  return dialog.Result();
}

namespace {

// Recurses into submenus. A command inside a submenu counts only if the submenu item is itself
// enabled, and separators and items that have children never match by id.
bool OffersEnabled(const std::vector<platform::PopupMenuItem>& items, UINT command) {
  return std::any_of(items.begin(), items.end(), [command](const platform::PopupMenuItem& item) {
    return (!item.separator && item.enabled && item.items.empty() && item.id == command) ||
           (item.enabled && OffersEnabled(item.items, command));
  });
}

}  // namespace

void ScriptedInteraction::QueuePopupMenuAnswer(UINT command) {
  std::lock_guard lock(mutex_);
  popupAnswers_.push_back(command);
}

UINT ScriptedInteraction::PopupMenu(const platform::PopupMenuRequest& request) {
  std::lock_guard lock(mutex_);
  popupMenus_.push_back(request);
  // An empty queue is no failure: the result is 0, as when the menu is dismissed.
  if (popupAnswers_.empty()) return 0;
  const UINT command = popupAnswers_.front();
  popupAnswers_.pop_front();
  // The answer is used up even when the menu does not offer it.
  if (OffersEnabled(request.items, command)) return command;
  ADD_FAILURE() << "the popup menu offers no enabled command " << command;
  return 0;
}

void ScriptedInteraction::QueueFileAnswer(std::optional<std::string> path, FileDialogAction during) {
  std::lock_guard lock(mutex_);
  fileAnswers_.push_back({std::move(path), std::move(during)});
}

bool ScriptedInteraction::AnswerFileDialog(const platform::FileDialogRequest& request, std::string* path) {
  FileAnswer answer;
  {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty()) {
      ADD_FAILURE() << "unexpected file dialog: \"" << request.title << "\"";
      return false;
    }
    answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
  }
  // Without the lock: the callback may sleep or read the clock.
  if (answer.during) answer.during(request);
  // An empty optional means nothing was chosen. The result is then false and *path is left
  // unchanged; path may be null.
  if (!answer.path) return false;
  if (path) *path = *answer.path;
  return true;
}

void ScriptedInteraction::QueueMessageBoxAnswer(int button, MessageBoxAction during) {
  std::lock_guard lock(mutex_);
  answers_.push_back({button, std::move(during)});
}

void ScriptedInteraction::Advance(std::uint64_t milliseconds) {
  std::lock_guard lock(mutex_);
  AdvanceLocked(milliseconds);
}

// The caller must hold mutex_.
void ScriptedInteraction::AdvanceLocked(std::uint64_t milliseconds) {
  ticks_ += milliseconds;
  // The division is whole seconds only. For example, Advance(1500) adds 1500 to ticks_ but only 1
  // to now_, and two calls of 500 leave now_ unchanged.
  now_ += static_cast<std::time_t>(milliseconds / 1000);
}

int ScriptedInteraction::AnswerMessageBox(const platform::MessageBoxRequest& request) {
  MessageBoxAnswer answer;
  {
    std::lock_guard lock(mutex_);
    shown_.push_back(request);
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message box: \"" << request.text << "\"";
      // Without an answer, the platform default for the box's style is given.
      return platform::DefaultMessageBoxAnswer(request.style);
    }
    answer = std::move(answers_.front());
    answers_.pop_front();
  }
  // Without the lock: the callback may sleep or read the clock.
  if (answer.during) answer.during(request);
  return answer.button;
}

std::uint64_t ScriptedInteraction::TickCount() {
  std::lock_guard lock(mutex_);
  return ticks_;
}

std::time_t ScriptedInteraction::Now() {
  std::lock_guard lock(mutex_);
  return now_;
}

// Never blocks. It only records the time and moves both clocks, so code that waits runs at once in
// tests.
void ScriptedInteraction::Sleep(DWORD milliseconds) {
  std::lock_guard lock(mutex_);
  slept_ += milliseconds;
  AdvanceLocked(milliseconds);
}

std::uint64_t ScriptedInteraction::SleptMilliseconds() const {
  std::lock_guard lock(mutex_);
  return slept_;
}

}  // namespace corvant::testing
