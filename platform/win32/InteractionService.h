#pragma once
// Everything that would show a modal window, wait, or read the clock goes
// through one service, so the program, its batch mode and its tests can each
// answer it their own way. The desktop program installs a Qt service, batch
// mode one that never blocks, and tests a scripted one.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "platform/win32/Menu.h"
#include "platform/win32/ModalDialog.h"
#include "platform/win32/Process.h"
#include "platform/win32/WinDef.h"

namespace corvant::platform {

// A file the user is asked to pick, to open (it must exist) or to save under.
// The filter pairs descriptions and patterns separated by "|", as
// "Text files (*.txt)|*.txt|All files (*.*)|*.*"; empty means all files.
struct FileDialogRequest {
  bool open = true;
  std::string title;
  std::string initialPath;  // the file proposed, or a folder to start in
  std::string filter;
  HWND owner = nullptr;
};

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  UINT style = 0;    // MB_* type, icon and default-button bits
  UINT helpId = 0;   // context help id, 0 for none
  HWND owner = nullptr;
  // For a question about a state that may end while it is up (an analysis
  // that is running): whether it still stands. One that no longer does is
  // taken down and answered 0, as is an answer given after it ended: no
  // answer is read as one to a question that was out of date.
  std::function<bool()> stillAsked;
};

// The modals (message boxes, dialogs, file dialogs) disable their owner
// while the service answers them, whichever service is installed (see
// ModalOwner.h); each service says how it answers through the protected
// Answer... members.
class InteractionService {
 public:
  virtual ~InteractionService() = default;

  // Returns the pressed button (IDOK, IDYES, ...), or 0 for a question
  // that no longer stands (stillAsked). Called on any thread; a service
  // that shows real windows hands the request to the GUI thread.
  int MessageBox(const MessageBoxRequest& request);

  // Milliseconds since an arbitrary start, monotonic.
  virtual std::uint64_t TickCount() = 0;
  // Wall-clock time, seconds since 1970.
  virtual std::time_t Now() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;

  // Starting other programs and waiting for them (see Process.h); tests
  // replace them to see what would have run.
  virtual ProcessId StartProcess(const ProcessRequest& request) { return SpawnProcess(request); }
  virtual DWORD WaitForProcess(ProcessId process, DWORD milliseconds, DWORD* exitCode) {
    return AwaitProcess(process, milliseconds, exitCode);
  }
  virtual bool EndProcess(ProcessId process) { return TerminateChild(process); }
  // Watches a started process without waiting for it: once it has ended it
  // is reaped (WaitForProcess) and `ended` runs on the calling thread with its
  // exit code (0xFFFFFFFF when it cannot be told). A process that has
  // already ended is handled at once; otherwise the calling thread's timers
  // look again, so the thread must serve its queue (the GUI thread does).
  using ProcessEnded = std::function<void(DWORD exitCode)>;
  void WatchProcess(ProcessId process, ProcessEnded ended);

  // Answers a modal dialog (CDialog::DoModal, property sheets, printing)
  // and returns the value it ends with.
  int DoModal(ModalDialog& dialog);

  // Shows a popup menu (TrackPopupMenu) and returns the chosen item's
  // command, 0 when none was chosen; without a service that shows menus,
  // none is.
  virtual UINT PopupMenu(const PopupMenuRequest&) { return 0; }

  // Asks for a file; false when none was chosen.
  bool ChooseFile(const FileDialogRequest& request, std::string* path);

  // Whether somebody answers the boxes: false where they are answered with
  // their defaults, so that no question whose default answer would replace
  // or delete a user's data is put then.
  virtual bool SomebodyAnswers() const { return true; }

 protected:
  virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;
  // The desktop program runs the dialog's own modal loop, which keeps
  // serving posted messages.
  virtual int AnswerDialog(ModalDialog& dialog) { return dialog.RunModalLoop(); }
  // Without a service that shows dialogs, no file is chosen.
  virtual bool AnswerFileDialog(const FileDialogRequest&, std::string*) { return false; }
};

// The installed service; a batch service until something else is installed.
InteractionService& Interaction();
// Installs a service (null restores the batch service) and returns the one it
// replaced. The caller keeps ownership.
InteractionService* SetInteractionService(InteractionService* service);

// The answer a box gives when nobody can press a button: OK, Yes, Retry or
// Abort by style, or the default button the style names.
int DefaultMessageBoxAnswer(UINT style);

// Never blocks: writes what a box would have shown to standard error (or the
// stream the batch run set) and answers with the default button; a modal
// dialog is answered with IDCANCEL without being shown.
class BatchInteraction : public InteractionService {
 public:
  std::uint64_t TickCount() override;
  std::time_t Now() override;
  void Sleep(DWORD milliseconds) override;
  bool SomebodyAnswers() const override { return false; }

 protected:
  int AnswerMessageBox(const MessageBoxRequest& request) override;
  int AnswerDialog(ModalDialog& dialog) override;
};

}  // namespace corvant::platform

// The Win32 entry points over the service.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
