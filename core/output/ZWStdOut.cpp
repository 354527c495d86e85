#include "core/output/ZWStdOut.h"

#include <algorithm>
#include <cstdio>

#include "core/frame/ZWMainFrame.h"
#include "core/output/ZWOutputWnd.h"
#include "messages/CatalogMessage.h"
#include "platform/mfc/Time.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/StdioFile.h"
#include "platform/win32/Thread.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/Window.h"

IMPLEMENT_DYNAMIC(CZWStdOut, CObject)

CZWStdOut* g_pStdOut = nullptr;

namespace {

// The application's title, the caption of every box.
constexpr UINT kCaptionStringId = 128;
// The status bar's message pane, where OutputStatusPane texts go.
constexpr int kStatusPane = 0;

// The calling thread's main window when it is the application's main frame
// and lives on this thread; the status bar and the output pane are its
// widgets, which no other thread may touch.
CZWMainFrame* MainFrameOfThisThread() {
  auto* frame = dynamic_cast<CZWMainFrame*>(AfxGetMainWnd());
  if (!frame || !::IsWindow(frame->GetSafeHwnd())) return nullptr;
  if (::GetWindowThreadProcessId(frame->GetSafeHwnd(), nullptr) != ::GetCurrentThreadId()) return nullptr;
  return frame;
}

// "<Windows folder>\Debug-<day of year>-<year>.txt"; empty when the folder
// is unknown or longer than the name's buffer.
std::string DebugFileName() {
  char folder[MAX_PATH];
  const UINT length = ::GetWindowsDirectory(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  const CString date = CTime::GetCurrentTime().Format("%j-%Y");
  return std::string(folder) + "\\Debug-" + date.str() + ".txt";
}

bool IsOutputLevel(int nLevel) { return nLevel == OutputProgress || (nLevel >= OutputInfo && nLevel <= OutputSevere); }

// The output pane's kind of a level of the output range.
int OutputKindOfLevel(int nLevel) {
  switch (nLevel) {
    case OutputSevere:
      return 4;
    case OutputError:
      return 3;
    case OutputWarning:
      return 2;
    case OutputNote:
      return 1;
    default:
      return 0;
  }
}

// The innermost capture that stands on this thread.
thread_local CZWOutputCapture* t_pCapture = nullptr;

}  // namespace

CZWOutputCapture::CZWOutputCapture() : m_pOuter(t_pCapture) { t_pCapture = this; }

CZWOutputCapture::~CZWOutputCapture() { t_pCapture = m_pOuter; }

void CZWOutputCapture::Keep(int nLevel, const std::string& text) {
  if (nLevel != OutputWarning && nLevel != OutputError && nLevel != OutputSevere) return;
  for (CZWOutputCapture* capture = t_pCapture; capture; capture = capture->m_pOuter) {
    std::vector<std::string>& texts = capture->m_texts;
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
  }
}

CString CZWStdOut::GetLastMessage() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_strLastMessage;
}

int CZWStdOut::Route(int nLevel, const std::string& text) {
  const CString caption = Remember(text);
  if (nLevel == OutputStatusPane) {
    ShowInStatusBar(text);
  } else if (nLevel == OutputDebugFile) {
    AppendToDebugFile(text);
  } else if (IsOutputLevel(nLevel)) {
    CZWOutputCapture::Keep(nLevel, text);
    AddToOutput(nLevel, text);
  } else {
    return ::MessageBox(nullptr, text.c_str(), caption, static_cast<UINT>(nLevel) | MB_TASKMODAL);
  }
  return 1;
}

std::string CZWStdOut::LoadFormat(UINT nFormatId) {
  CString format;
  format.LoadString(nFormatId);
  return format.str();
}

std::string CZWStdOut::LoadCatalogFormat(const char* lpszPrefix, unsigned long nNumber) {
  std::string format;
  if (GetCatalogMessageText(format, lpszPrefix, nNumber) != 0) format.clear();
  return format;
}

CString CZWStdOut::Remember(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_strLastMessage = text;
  if (m_strCaption.IsEmpty()) m_strCaption.LoadString(kCaptionStringId);
  return m_strCaption;
}

void CZWStdOut::ShowInStatusBar(const std::string& text) const {
  CZWMainFrame* frame = MainFrameOfThisThread();
  if (!frame) return;
  frame->GetStatusBar()->SetPaneText(kStatusPane, text.c_str(), TRUE);
}

void CZWStdOut::AddToOutput(int nLevel, const std::string& text) const {
  CZWMainFrame* frame = MainFrameOfThisThread();
  CZWOutputWnd* output = frame ? frame->GetOutputWnd() : nullptr;
  if (!output) return;
  output->AddMessage(OutputKindOfLevel(nLevel), text.c_str());
}

void CZWStdOut::AppendToDebugFile(const std::string& text) {
  const std::string name = DebugFileName();
  if (name.empty()) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  const corvant::platform::StdioFile file = corvant::platform::OpenStdioFile(name, "a+");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file.get());
}
