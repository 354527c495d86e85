#pragma once
// The Tcl shell library's shell window: a docking pane over the shared
// interpreter with an output view and an input line behind the prompt.
// Enter runs the line (a line that leaves a command open, an unclosed brace
// say, waits for the next under a "> " prompt); Up and Down walk the
// history. The view shows each command after its prompt, then what the
// command wrote to stdout, what it wrote to stderr and its error in red,
// and its result. A failing command is only shown: the program goes on.
// While a command runs the input line takes nothing, so no second command
// can start inside the first (a dialog it opens, say).

#include <QString>
#include <memory>
#include <string>

#include "platform/tclhost/ZkTclShellHistory.h"
#include "platform/toolkit/SECControlBar.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CZkTclShellWindow : public SECControlBar {
  DECLARE_DYNAMIC(CZkTclShellWindow)

 public:
  explicit CZkTclShellWindow(const char* lpszPrompt);
  ~CZkTclShellWindow() override;

  using SECControlBar::Create;
  // Makes the pane "Tcl Shell" in the frame's bottom docking area.
  BOOL Create(CFrameWnd* pFrame, UINT nID);
  // Shows the text in the output view on a line of its own.
  void CommandDisplay(const char* lpszText);
  // Runs the line as if it were typed and entered.
  void SubmitLine(const std::string& line);
  // Docks the pane beside another pane of the same side, each taking half
  // of the side's width. FALSE when either is not docked in the same frame.
  BOOL DockBeside(CControlBar* pOther);

  const std::string& GetPrompt() const { return m_strPrompt; }
  // The text of the output view, lines ended by "\n".
  std::string GetOutputText() const;
  QLineEdit* GetInputLine() const { return m_pInput; }
  QPlainTextEdit* GetOutputView() const { return m_pOutput; }

  // Up and Down on the input line.
  void ShowOlderCommand();
  void ShowNewerCommand();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();

 private:
  enum class Style { kEcho, kOutput, kError, kResult };
  void Append(const QString& text, Style style);
  // Starts a new line unless the view is at the start of one.
  void StartLine();
  void Run(const std::string& command);

  std::string m_strPrompt;
  // The lines of a command not complete yet.
  std::string m_strPending;
  corvant::tclhost::ShellHistory m_history;
  QPlainTextEdit* m_pOutput = nullptr;
  QLabel* m_pPromptLabel = nullptr;
  QLineEdit* m_pInput = nullptr;
  bool m_bRunning = false;
  // Cleared when the object goes, for a command that takes the pane with it.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

  DECLARE_MESSAGE_MAP()
};
