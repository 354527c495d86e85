#include "platform/toolkit/SECWorkspaceManagerEx.h"

#include <QByteArray>
#include <QMainWindow>
#include <QWidget>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/ProfileText.h"
#include "platform/mfc/ScreenPlacement.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/toolkit/DockStateCheck.h"
#include "platform/win32/Profile.h"

IMPLEMENT_DYNCREATE(SECWorkspaceManagerEx, CCmdTarget)

namespace {

constexpr const char* kMainFrameSection = "Workspace.MainFrame";
constexpr const char* kChildFramesSection = "Workspace.ChildFrames";

CString ChildFrameSection(int index) { return CString(FormatString("Workspace.ChildFrame%d", index)); }

CString BarSection(UINT id) { return CString(FormatString("Workspace.Bar%u", id)); }

BOOL WriteInt(LPCTSTR file, LPCTSTR section, LPCTSTR key, int value) {
  return WritePrivateProfileString(section, key, FormatString("%d", value).c_str(), file);
}

using corvant::platform::ProfileSections;

// A stored layout value: the default for a missing key, nothing for a
// value that is not a whole number within the bounds (a broken file).
std::optional<int> ReadLayoutInt(const ProfileSections& stored, LPCTSTR section, LPCTSTR key, int defaultValue, int low,
                                 int high) {
  constexpr const char* kMissing = "\x01";
  const std::string text = stored.Text(section, key, kMissing);
  if (text == kMissing) return defaultValue;
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

// Positions and sizes further out than this, show commands beyond the
// last one and more document windows than this come from a broken file.
constexpr int kLargestCoordinate = 1 << 20;
constexpr int kLastShowCommand = 11;
constexpr int kMostChildFrames = 256;

// The number of document windows the file keeps; none when the number is broken.
int StoredChildFrameCount(LPCTSTR file) {
  return ReadLayoutInt(ProfileSections(file, {kChildFramesSection}), kChildFramesSection, "Count", 0, 0,
                       kMostChildFrames)
      .value_or(0);
}

BOOL WritePlacement(LPCTSTR file, LPCTSTR section, const CWnd& window) {
  WINDOWPLACEMENT placement;
  if (!window.GetWindowPlacement(&placement)) return FALSE;
  const RECT& normal = placement.rcNormalPosition;
  BOOL ok = WriteInt(file, section, "Left", normal.left);
  ok &= WriteInt(file, section, "Top", normal.top);
  ok &= WriteInt(file, section, "Width", normal.right - normal.left);
  ok &= WriteInt(file, section, "Height", normal.bottom - normal.top);
  ok &= WriteInt(file, section, "ShowCmd", static_cast<int>(placement.showCmd));
  return ok;
}

// The stored normal rectangle; nothing when no size was stored or a value
// is broken.
std::optional<RECT> StoredRect(const ProfileSections& stored, LPCTSTR section) {
  const std::optional<int> left = ReadLayoutInt(stored, section, "Left", 0, -kLargestCoordinate, kLargestCoordinate);
  const std::optional<int> top = ReadLayoutInt(stored, section, "Top", 0, -kLargestCoordinate, kLargestCoordinate);
  const std::optional<int> width = ReadLayoutInt(stored, section, "Width", 0, 0, kLargestCoordinate);
  const std::optional<int> height = ReadLayoutInt(stored, section, "Height", 0, 0, kLargestCoordinate);
  if (!left || !top || !width || !height || *width == 0 || *height == 0) return std::nullopt;
  return RECT{*left, *top, *left + *width, *top + *height};
}

// Moves the window to its stored normal rectangle (brought onto a screen
// for a top-level window) and answers the stored show command (-1 when none
// was stored, or the placement is broken).
int RestorePlacement(const ProfileSections& stored, LPCTSTR section, CWnd& window) {
  const std::optional<RECT> rect = StoredRect(stored, section);
  if (!rect) return -1;
  const bool topLevel = !(window.GetStyle() & WS_CHILD);
  const RECT placed = topLevel ? corvant::mfc::KeepOnScreens(*rect, corvant::mfc::AvailableScreenAreas()) : *rect;
  window.MoveWindow(&placed);
  return ReadLayoutInt(stored, section, "ShowCmd", -1, -1, kLastShowCommand).value_or(-1);
}

std::map<const CFrameWnd*, SECWorkspaceManagerEx*>& Managers() {
  static std::map<const CFrameWnd*, SECWorkspaceManagerEx*> managers;
  return managers;
}

CFrameWnd* FrameOfDocument(CDocument* document) {
  POSITION pos = document ? document->GetFirstViewPosition() : nullptr;
  return pos ? document->GetNextView(pos)->GetParentFrame() : nullptr;
}

}  // namespace

SECWorkspaceManagerEx::~SECWorkspaceManagerEx() { SetFrame(nullptr); }

void SECWorkspaceManagerEx::SetFrame(CFrameWnd* pFrame) {
  if (m_pFrame && ForFrame(m_pFrame) == this) Managers().erase(m_pFrame);
  m_pFrame = pFrame;
  if (pFrame) Managers()[pFrame] = this;
}

SECWorkspaceManagerEx* SECWorkspaceManagerEx::ForFrame(const CFrameWnd* pFrame) {
  auto found = Managers().find(pFrame);
  return found == Managers().end() ? nullptr : found->second;
}

BOOL SECWorkspaceManagerEx::OpenWorkspace(LPCTSTR lpszFileName, BOOL bRestore) {
  if (!lpszFileName || !*lpszFileName || !m_pFrame) return FALSE;
  m_strActiveWorkspace = lpszFileName;
  if (!bRestore) return TRUE;
  RestoreFramePlacement(lpszFileName);
  return OpenWorkspaceChildFrames(lpszFileName);
}

BOOL SECWorkspaceManagerEx::SaveWorkspace(LPCTSTR lpszFileName) {
  CString file = lpszFileName ? CString(lpszFileName) : m_strActiveWorkspace;
  if (file.IsEmpty() || !m_pFrame || !m_pFrame->GetSafeHwnd()) return FALSE;
  m_strActiveWorkspace = file;
  BOOL placed = SaveFramePlacement(file);
  BOOL children = SaveWorkspaceChildFrames(file);
  return placed && children;
}

BOOL SECWorkspaceManagerEx::OpenWorkspaceChildFrames(LPCTSTR lpszFileName) {
  const int count = StoredChildFrameCount(lpszFileName);
  BOOL ok = TRUE;
  for (int i = 1; i <= count; ++i) ok &= OpenSpecificChildFrame(lpszFileName, i);
  return ok;
}

BOOL SECWorkspaceManagerEx::SaveWorkspaceChildFrames(LPCTSTR lpszFileName) {
  int saved = 0;
  BOOL ok = TRUE;
  if (m_pFrame->GetSafeHwnd()) {
    for (HWND hwnd : corvant::platform::GetChildWindows(m_pFrame->GetSafeHwnd())) {
      auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hwnd));
      if (child && SaveSpecificChildFrame(lpszFileName, saved + 1, child)) ++saved;
    }
  }
  // Sections of windows that were open at an earlier save go; nothing else does.
  const int previous = StoredChildFrameCount(lpszFileName);
  for (int i = saved + 1; i <= previous; ++i) ok &= WritePrivateProfileString(ChildFrameSection(i), nullptr, nullptr, lpszFileName);
  ok &= WriteInt(lpszFileName, kChildFramesSection, "Count", saved);
  return ok;
}

BOOL SECWorkspaceManagerEx::OpenSpecificChildFrame(LPCTSTR lpszFileName, int nIndex) {
  CString section = ChildFrameSection(nIndex);
  CString path = AfxReadPrivateProfileText(section, "Document", "", lpszFileName);
  CWinApp* app = AfxGetApp();
  if (path.IsEmpty() || !app) return FALSE;
  CFrameWnd* frame = FrameOfDocument(app->OpenDocumentFile(path));
  if (!frame) return FALSE;
  if (RestorePlacement(ProfileSections(lpszFileName, {section.str()}), section, *frame) == SW_SHOWMAXIMIZED)
    frame->ShowWindow(SW_SHOWMAXIMIZED);
  return TRUE;
}

BOOL SECWorkspaceManagerEx::SaveSpecificChildFrame(LPCTSTR lpszFileName, int nIndex, CMDIChildWnd* pChild) {
  CDocument* document = pChild->GetActiveDocument();
  if (!document || document->GetPathName().IsEmpty()) return FALSE;
  CString section = ChildFrameSection(nIndex);
  return WritePrivateProfileString(section, "Document", document->GetPathName(), lpszFileName) &&
         WritePlacement(lpszFileName, section, *pChild);
}

void SECWorkspaceManagerEx::RestoreFramePlacement(LPCTSTR lpszFileName) {
  if (!m_pFrame->GetSafeHwnd()) return;
  // Only the sections of the frame and of the bars it has are read, and
  // the file once: it may hold the sections of any number of other bars.
  std::vector<std::string> sections = {kMainFrameSection};
  for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos;)
    sections.push_back(BarSection(static_cast<UINT>(m_pFrame->m_listControlBars.GetNext(pos)->GetDlgCtrlID())).str());
  const ProfileSections stored(lpszFileName, sections);
  if (RestorePlacement(stored, kMainFrameSection, *m_pFrame) == SW_SHOWMAXIMIZED) {
    // A frame that is not shown yet takes the state with its first showing.
    CWinApp* app = AfxGetApp();
    if (m_pFrame->IsWindowVisible() || !app)
      m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    else
      app->m_nCmdShow = SW_SHOWMAXIMIZED;
  }
  RestoreBarLayout(stored);
  m_pFrame->RecalcLayout();
}

void SECWorkspaceManagerEx::RestoreBarLayout(const ProfileSections& stored) {
  // Every stored value is checked before any is used: a broken file leaves
  // the bars as the frame made them.
  std::vector<std::pair<CControlBar*, int>> shown;
  for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_pFrame->m_listControlBars.GetNext(pos);
    const CString section = BarSection(static_cast<UINT>(bar->GetDlgCtrlID()));
    const std::optional<int> visible = ReadLayoutInt(stored, section, "Visible", -1, -1, 1);
    if (!visible) return;
    shown.emplace_back(bar, *visible);
  }
  QMainWindow* window = m_pFrame->GetMainWindow();
  const std::string text = stored.Text(kMainFrameSection, "DockState", "");
  if (window && !text.empty()) {
    const QByteArray state =
        QByteArray::fromBase64(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!corvant::platform::IsWholeDockState(state) || !window->restoreState(state)) return;
  }
  // Qt has moved, shown and hidden the bars; their windows take the stored
  // visibility, or Qt's where the file keeps none, so that both agree and
  // the next save writes what is shown.
  for (const auto& [bar, visible] : shown) {
    const QWidget* widget = bar->GetWidget();
    const bool show = visible >= 0 ? visible != 0 : widget && !widget->isHidden();
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
}

BOOL SECWorkspaceManagerEx::SaveFramePlacement(LPCTSTR lpszFileName) {
  BOOL ok = WritePlacement(lpszFileName, kMainFrameSection, *m_pFrame);
  if (QMainWindow* window = m_pFrame->GetMainWindow())
    ok &= WritePrivateProfileString(kMainFrameSection, "DockState", window->saveState().toBase64().toStdString().c_str(),
                                    lpszFileName);
  for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos;) {
    CControlBar* bar = m_pFrame->m_listControlBars.GetNext(pos);
    ok &= WriteInt(lpszFileName, BarSection(static_cast<UINT>(bar->GetDlgCtrlID())), "Visible",
                   (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
  }
  return ok;
}
