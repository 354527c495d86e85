#pragma once
// While a script's command opens or saves a profile, the error boxes that
// the program would show about it are kept for the command, which makes them
// its Tcl error, so no box waits for a click while a script runs. Everything
// else (questions, dialogs, the clock) goes to the interaction service that
// was installed before.
//
//   ScriptReports reports;
//   if (!document->SaveToPath(path)) error = reports.Text();

#include <string>
#include <vector>

#include "platform/win32/InteractionService.h"

namespace corvanta::program {

class ScriptReports : public corvant::platform::InteractionService {
 public:
  // Installs itself; the destructor puts the previous service back.
  ScriptReports();
  ~ScriptReports() override;
  ScriptReports(const ScriptReports&) = delete;
  ScriptReports& operator=(const ScriptReports&) = delete;

  // The texts of the boxes kept, one a line; empty when none was.
  std::string Text() const;
  // Writes the kept texts to the output window, for an operation that
  // succeeded in the end: nothing it said is lost.
  void PassToOutput() const;

  std::uint64_t TickCount() override { return m_previous.TickCount(); }
  std::time_t Now() override { return m_previous.Now(); }
  void Sleep(DWORD milliseconds) override { m_previous.Sleep(milliseconds); }
  corvant::platform::ProcessId StartProcess(const corvant::platform::ProcessRequest& request) override {
    return m_previous.StartProcess(request);
  }
  DWORD WaitForProcess(corvant::platform::ProcessId process, DWORD milliseconds, DWORD* exitCode) override {
    return m_previous.WaitForProcess(process, milliseconds, exitCode);
  }
  UINT PopupMenu(const corvant::platform::PopupMenuRequest& request) override { return m_previous.PopupMenu(request); }

 protected:
  int AnswerMessageBox(const corvant::platform::MessageBoxRequest& request) override;
  int AnswerDialog(corvant::platform::ModalDialog& dialog) override { return m_previous.DoModal(dialog); }
  bool AnswerFileDialog(const corvant::platform::FileDialogRequest& request, std::string* path) override {
    return m_previous.ChooseFile(request, path);
  }

 private:
  // The service that answered before (the batch service when none was
  // installed), and what to install again.
  corvant::platform::InteractionService& m_previous;
  corvant::platform::InteractionService* m_pInstalled;
  std::vector<std::string> m_texts;
};

}  // namespace corvanta::program
