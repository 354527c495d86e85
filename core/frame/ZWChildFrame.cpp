/*
 * Saves and restores an MDI child's placement through the main window's workspace. PreCreateWindow
 * decides whether the first activation maximises and, for a default position, consumes the
 * section's stored placement. DestroyWindow writes the placement back along with the shared
 * maximised flag. ActivateFrame applies the maximise once and calls OnFirstShow on its first call
 * only. Without a workspace or a section, the frame simply opens maximised.
 */
#include "core/frame/ZWChildFrame.h"

#include <algorithm>
#include <utility>

#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/mfc/WinThread.h"

IMPLEMENT_DYNCREATE(CZWChildFrame, SECWorksheetWnd)

CZWChildFrame::CZWChildFrame() = default;

CZWChildFrame::CZWChildFrame(LPCTSTR lpszSection) : m_strSection(lpszSection ? lpszSection : "") {}

BOOL CZWChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  if (!workspace || m_strSection.IsEmpty()) {
    m_bMaximizeOnActivate = true;
    return SECWorksheetWnd::PreCreateWindow(cs);
  }
  int stored = -1;
  // A missing key reads as -1, which counts as maximised below, so a first frame with no stored
  // flag opens maximised.
  if (!workspace->GetProfileInt(kSharedSection, kMaximizedKey, &stored, -1)) stored = -1;
  BOOL activeMaximized = FALSE;
  auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  CMDIChildWnd* active = mdiFrame ? mdiFrame->MDIGetActive(&activeMaximized) : nullptr;
  // A hidden child (a profile's generic frame) is never maximised; following
  // it would open the profile's windows free-floating instead of as tabs.
  if (active && active->IsWindowVisible()) {
    m_bMaximizeOnActivate = activeMaximized != FALSE;
  } else {
    m_bMaximizeOnActivate = stored != 0;
  }
  // A position the caller chose is kept, and the stored placement is then left for another frame.
  if (cs.x == CW_USEDEFAULT) RestorePlacement(*workspace, cs);
  return SECWorksheetWnd::PreCreateWindow(cs);
}

void CZWChildFrame::RestorePlacement(CZWWorkspaceManager& workspace, CREATESTRUCT& cs) const {
  const char* keys[] = {kLeftKey, kTopKey, kWidthKey, kHeightKey};
  int* fields[] = {&cs.x, &cs.y, &cs.cx, &cs.cy};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    int value = -1;
    // -1, the value a consumed placement holds, leaves the system default in place.
    if (workspace.GetProfileInt(m_strSection, keys[i], &value, -1) && value >= 0) *fields[i] = value;
  }
  // A placement only partly stored (a hand-edited file) must not leave one
  // half of a position or size at the system default.
  if (cs.x != CW_USEDEFAULT && cs.y == CW_USEDEFAULT) cs.y = 0;
  // A width without a height falls back to the default size altogether.
  if (cs.cx != CW_USEDEFAULT && cs.cy == CW_USEDEFAULT) cs.cx = CW_USEDEFAULT;
  // A stored placement serves one frame.
  for (const char* key : keys) workspace.WriteProfileInt(m_strSection, key, -1);
}

BOOL CZWChildFrame::DestroyWindow() {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  WINDOWPLACEMENT placement;
  // The placement's normal rectangle is the restored one even for a maximised or minimised frame,
  // so the stored size is that of the normal window.
  if (workspace && !m_strSection.IsEmpty() && GetWindowPlacement(&placement)) {
    workspace->WriteProfileInt(kSharedSection, kMaximizedKey, placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
    const RECT& normal = placement.rcNormalPosition;
    const int width = normal.right - normal.left;
    const int height = normal.bottom - normal.top;
    // Negative edges are clamped, so a left of -8 is stored as 0, because a negative value would
    // read back as missing.
    workspace->WriteProfileInt(m_strSection, kLeftKey, std::max<int>(normal.left, 0));
    workspace->WriteProfileInt(m_strSection, kTopKey, std::max<int>(normal.top, 0));
    // A width or height of 0 or less is stored as kEmptyExtent (130), so the next frame opens at a
    // visible size.
    workspace->WriteProfileInt(m_strSection, kWidthKey, width > 0 ? width : kEmptyExtent);
    workspace->WriteProfileInt(m_strSection, kHeightKey, height > 0 ? height : kEmptyExtent);
  }
  return SECWorksheetWnd::DestroyWindow();
}

void CZWChildFrame::ActivateFrame(int nCmdShow) {
  // The flag is spent on the first activation; later activations keep the caller's show command.
  if (m_bMaximizeOnActivate) nCmdShow = SW_SHOWMAXIMIZED;
  m_bMaximizeOnActivate = false;
  SECWorksheetWnd::ActivateFrame(nCmdShow);
  // std::exchange returns the old flag, so OnFirstShow runs on the first call only, after the base
  // has shown the frame at its opening size.
  if (!std::exchange(m_bShown, true)) OnFirstShow();
}
