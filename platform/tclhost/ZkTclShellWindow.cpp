/*
 * Builds the shell pane's Qt widgets inside the control bar when its window is created, and routes
 * the thread's Tcl output into the view for as long as the window lives. Keys on the input line go
 * through ShellKeys to SubmitLine and the history walk. SubmitLine gathers lines until Tcl sees a
 * complete command, then Run evaluates it in the shared interpreter and shows the result. Append
 * is the one place text enters the view, always at the end, with the view scrolled down.
 */
#include "platform/tclhost/ZkTclShellWindow.h"

#include <tcl.h>

#include <QDockWidget>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/mfc/FrameWnd.h"
#include "platform/tclhost/ZkTclInterp.h"
#include "platform/tclhost/ZkTclOutputChannels.h"

IMPLEMENT_DYNAMIC(CZkTclShellWindow, SECControlBar)

BEGIN_MESSAGE_MAP(CZkTclShellWindow, SECControlBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char* kTitle = "Tcl Shell";
constexpr const char* kContinuationPrompt = ">";
// The view keeps the last lines only, so a chatty script cannot fill memory.
constexpr int kMaxOutputLines = 5000;

// Enter, Up and Down on the input line; every other key is the line's (or,
// when it does not want it, goes on to the pane and the main window's keys).
class ShellKeys : public QObject {
 public:
  ShellKeys(QObject* parent, CZkTclShellWindow& shell) : QObject(parent), shell_(shell) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses are examined; every other event gets the default handling.
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        QLineEdit* input = shell_.GetInputLine();
        const std::string line = input->text().toStdString();
        // The line is taken and cleared before submitting, so the input is empty while the command
        // runs.
        input->clear();
        shell_.SubmitLine(line);
        // Returning true swallows the key, so the line edit does not also act on it.
        return true;
      }
      case Qt::Key_Up:
        shell_.ShowOlderCommand();
        return true;
      case Qt::Key_Down:
        shell_.ShowNewerCommand();
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  CZkTclShellWindow& shell_;
};

}  // namespace

CZkTclShellWindow::CZkTclShellWindow(const char* lpszPrompt) : m_strPrompt(lpszPrompt ? lpszPrompt : "") {}

// Run holds its own copy of this flag, so after an evaluation it can see that the object is gone.
CZkTclShellWindow::~CZkTclShellWindow() { *m_alive = false; }

BOOL CZkTclShellWindow::Create(CFrameWnd* pFrame, UINT nID) {
  return SECControlBar::Create(pFrame, kTitle, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, nID);
}

int CZkTclShellWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (SECControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  QWidget* inside = GetChildHost();
  if (!inside) return -1;
  m_pOutput = new QPlainTextEdit(inside);
  m_pOutput->setReadOnly(true);
  // Once the view holds this many lines, the oldest are dropped.
  m_pOutput->setMaximumBlockCount(kMaxOutputLines);
  m_pOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_pPromptLabel = new QLabel(QString::fromStdString(m_strPrompt), inside);
  m_pPromptLabel->setFont(m_pOutput->font());
  m_pInput = new QLineEdit(inside);
  m_pInput->setFont(m_pOutput->font());
  m_pInput->installEventFilter(new ShellKeys(m_pInput, *this));
  auto* line = new QHBoxLayout;
  line->addWidget(m_pPromptLabel);
  line->addWidget(m_pInput, 1);
  auto* layout = new QVBoxLayout(inside);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(m_pOutput, 1);
  layout->addLayout(line);
  // Focus given to the pane goes on to the input line.
  inside->setFocusProxy(m_pInput);
  // The sink captures this object; OnDestroy resets the sink to null, so no output reaches a
  // destroyed view.
  corvant::tclhost::SetOutputSink([this](std::string_view text, bool error) {
    Append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), error ? Style::kError : Style::kOutput);
  });
  return 0;
}

void CZkTclShellWindow::OnDestroy() {
  corvant::tclhost::SetOutputSink(nullptr);
  m_pOutput = nullptr;
  m_pPromptLabel = nullptr;
  m_pInput = nullptr;
  SECControlBar::OnDestroy();
}

void CZkTclShellWindow::Append(const QString& text, Style style) {
  // Empty text is skipped, and nothing is shown before the widgets exist or after OnDestroy has
  // cleared them.
  if (!m_pOutput || text.isEmpty()) return;
  QTextCharFormat format;
  switch (style) {
    case Style::kEcho:
      format.setForeground(QColor(0, 0, 160));
      break;
    case Style::kError:
      format.setForeground(QColor(200, 0, 0));
      break;
    case Style::kOutput:
    case Style::kResult:
      break;
  }
  QTextCursor cursor(m_pOutput->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text, format);
  m_pOutput->verticalScrollBar()->setValue(m_pOutput->verticalScrollBar()->maximum());
}

void CZkTclShellWindow::StartLine() {
  if (!m_pOutput) return;
  const QString all = m_pOutput->document()->toPlainText();
  // For example, after a script prints "abc" with no newline, a "\n" is added here so the next
  // echo starts on its own line.
  if (!all.isEmpty() && !all.endsWith(QLatin1Char('\n'))) Append(QStringLiteral("\n"), Style::kOutput);
}

void CZkTclShellWindow::CommandDisplay(const char* lpszText) {
  QString text = QString::fromUtf8(lpszText ? lpszText : "");
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  StartLine();
  Append(text, Style::kOutput);
}

std::string CZkTclShellWindow::GetOutputText() const {
  if (!m_pOutput) return std::string();
  return m_pOutput->document()->toPlainText().toStdString();
}

void CZkTclShellWindow::SubmitLine(const std::string& line) {
  if (m_bRunning) return;
  m_history.Add(line);
  StartLine();
  // The first line of a command echoes after the normal prompt, and each later line after the
  // continuation prompt.
  const std::string prompt = m_strPending.empty() ? m_strPrompt : kContinuationPrompt;
  Append(QString::fromStdString(prompt + " " + line + "\n"), Style::kEcho);
  m_strPending += line + "\n";
  // Tcl_CommandComplete judges all the accumulated text. For example, "proc f {} {" alone is
  // incomplete, so the label switches to ">" and the next line is appended to it.
  const bool complete = Tcl_CommandComplete(m_strPending.c_str()) != 0;
  if (m_pPromptLabel)
    m_pPromptLabel->setText(QString::fromStdString(complete ? m_strPrompt : kContinuationPrompt));
  if (!complete) return;
  const std::string command = std::move(m_strPending);
  // Clearing after the move leaves m_strPending definitely empty, because a moved-from string is
  // only valid with an unspecified value.
  m_strPending.clear();
  // A command made only of blank lines is dropped without being evaluated.
  if (command.find_first_not_of(" \t\r\n") != std::string::npos) Run(command);
}

void CZkTclShellWindow::Run(const std::string& command) {
  // SubmitLine ignores lines entered while this is set, for example from a dialog the script
  // opens.
  m_bRunning = true;
  if (m_pInput) m_pInput->setReadOnly(true);
  std::string result;
  // This copy of the shared flag outlives the object, so it can still be read if the command
  // destroyed the pane.
  const std::shared_ptr<bool> alive = m_alive;
  const int status = ZkTclInterp::GetInstance()->Evaluate(command, &result);
  // The command may have closed the pane, or the whole program's windows.
  if (!*alive) return;
  m_bRunning = false;
  if (!m_pOutput) return;
  m_pInput->setReadOnly(false);
  StartLine();
  // Successful results show in the default colour and errors in red; an empty result shows
  // nothing.
  if (!result.empty()) Append(QString::fromStdString(result + "\n"), status == TCL_OK ? Style::kResult : Style::kError);
}

void CZkTclShellWindow::ShowOlderCommand() {
  std::string line;
  if (m_pInput && m_history.Older(m_pInput->text().toStdString(), line))
    m_pInput->setText(QString::fromStdString(line));
}

void CZkTclShellWindow::ShowNewerCommand() {
  std::string line;
  if (m_pInput && m_history.Newer(line)) m_pInput->setText(QString::fromStdString(line));
}

BOOL CZkTclShellWindow::DockBeside(CControlBar* pOther) {
  CFrameWnd* frame = GetDockingFrame();
  QMainWindow* window = frame ? frame->GetMainWindow() : nullptr;
  auto* mine = qobject_cast<QDockWidget*>(GetWidget());
  auto* theirs = pOther ? qobject_cast<QDockWidget*>(pOther->GetWidget()) : nullptr;
  if (!window || !mine || !theirs || pOther->GetDockingFrame() != frame || mine == theirs) return FALSE;
  window->splitDockWidget(theirs, mine, Qt::Horizontal);
  // Each pane gets half the combined width; widths of 300 and 500 give 400 each. The max keeps the
  // size at 1 or more.
  const int half = std::max(1, (theirs->width() + mine->width()) / 2);
  window->resizeDocks({theirs, mine}, {half, half}, Qt::Horizontal);
  return TRUE;
}
