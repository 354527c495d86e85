#pragma once
// The interaction service that tests install: it answers message boxes and
// modal dialogs from queues, records everything it was shown, steps a fake
// clock on Sleep, and fails the running test on a box or dialog that nobody
// queued an answer for.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/InteractionService.h"

namespace corvant::testing {

class ScriptedInteraction : public platform::InteractionService {
 public:
  // Installs itself for its lifetime and restores the previous service after.
  ScriptedInteraction();
  ~ScriptedInteraction() override;
  ScriptedInteraction(const ScriptedInteraction&) = delete;
  ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

  // The callback (if any) runs while the box is up, before it is answered,
  // so a test can look at what a user would see then.
  using MessageBoxAction = std::function<void(const platform::MessageBoxRequest& request)>;
  void QueueMessageBoxAnswer(int button, MessageBoxAction during = {});
  const std::vector<platform::MessageBoxRequest>& MessageBoxes() const { return shown_; }
  void ClearShown() { shown_.clear(); }

  // A modal dialog is answered by pressing queued buttons, one after another,
  // until it ends. Before each press the callback (if any) runs with the
  // dialog, so a test can fill in its controls the way a user would; when the
  // callback ends the dialog itself, nothing is pressed. A dialog that is
  // still open when its answers run out fails the test and ends with IDCANCEL.
  using DialogAction = std::function<void(platform::ModalDialog& dialog)>;
  void QueueDialogAnswer(int id, DialogAction before = {});
  struct ShownDialog {
    UINT templateId = 0;
    std::string caption;
  };
  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }

  // Popup menus (TrackPopupMenu) are recorded; each chooses the next queued
  // command, which must be an enabled item of it (else the test fails), or
  // none when no command is queued.
  void QueuePopupMenuAnswer(UINT command);
  const std::vector<platform::PopupMenuRequest>& PopupMenus() const { return popupMenus_; }
  // A file dialog is answered with the next queued path, or with no file
  // chosen for an empty optional; one nobody queued an answer for fails the
  // test. The callback (if any) runs while the dialog is up.
  using FileDialogAction = std::function<void(const platform::FileDialogRequest& request)>;
  void QueueFileAnswer(std::optional<std::string> path, FileDialogAction during = {});
  const std::vector<platform::FileDialogRequest>& FileDialogs() const { return fileDialogs_; }

  // Moves the fake clocks forward; Sleep does the same.
  void Advance(std::uint64_t milliseconds);
  void SetNow(std::time_t now) { now_ = now; }
  std::uint64_t SleptMilliseconds() const;

  std::uint64_t TickCount() override;
  std::time_t Now() override;
  void Sleep(DWORD milliseconds) override;
  UINT PopupMenu(const platform::PopupMenuRequest& request) override;

 protected:
  int AnswerMessageBox(const platform::MessageBoxRequest& request) override;
  int AnswerDialog(platform::ModalDialog& dialog) override;
  bool AnswerFileDialog(const platform::FileDialogRequest& request, std::string* path) override;

 private:
  struct DialogAnswer {
    int id = 0;
    DialogAction before;
  };
  struct MessageBoxAnswer {
    int button = 0;
    MessageBoxAction during;
  };
  struct FileAnswer {
    std::optional<std::string> path;
    FileDialogAction during;
  };

  void AdvanceLocked(std::uint64_t milliseconds);

  // Worker threads sleep and read the clock too.
  mutable std::mutex mutex_;
  std::deque<MessageBoxAnswer> answers_;
  std::vector<platform::MessageBoxRequest> shown_;
  std::deque<DialogAnswer> dialogAnswers_;
  std::vector<ShownDialog> dialogs_;
  std::vector<platform::PopupMenuRequest> popupMenus_;
  std::deque<UINT> popupAnswers_;
  std::deque<FileAnswer> fileAnswers_;
  std::vector<platform::FileDialogRequest> fileDialogs_;
  std::uint64_t ticks_ = 1000;
  std::uint64_t slept_ = 0;
  std::time_t now_ = 1'700'000'000;
  platform::InteractionService* previous_ = nullptr;
};

}  // namespace corvant::testing
