/*
 * Create sets the six indicator panes and sizes the run-status and animation panes. The bar owns
 * the busy animation. CreateRunAnimation replaces it, Start and Stop play and rewind it, OnSize
 * keeps it in pane 5, and the destructor deletes it. Every change ends in ShowRunAnimation, which
 * decides whether it is visible.
 */
#include "core/frame/ZWStatusBar.h"

#include <algorithm>
#include <new>

#include "platform/mfc/AnimateCtrl.h"

IMPLEMENT_DYNAMIC(CZWStatusBar, SECStatusBar)

BEGIN_MESSAGE_MAP(CZWStatusBar, SECStatusBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// The order gives each pane its index: message 0, caps lock 1, num lock 2, scroll lock 3, run
// status 4 and animation 5. Indices 4 and 5 must match kRunStatusPane and kAnimationPane.
constexpr UINT kIndicators[] = {ID_SEPARATOR,   ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                CZWStatusBar::kRunStatusPaneId, CZWStatusBar::kAnimationPaneId};
// Passed as both the last frame and the repeat count, so the animation plays to its end and
// repeats without limit.
constexpr UINT kAllFrames = static_cast<UINT>(-1);
}  // namespace

CZWStatusBar::~CZWStatusBar() { DeleteRunAnimation(); }

BOOL CZWStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!SECStatusBar::Create(pParentWnd, dwStyle, nID) ||
      !SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    return FALSE;
  }
  // If the widest loadable text measures 130 pixels, the pane is 130. If every text is narrower
  // than 112, the pane stays 112. A text that fails to load is skipped.
  int runStatusWidth = kRunStatusWidth;
  for (UINT id = kFirstRunTextId; id <= kLastRunTextId; ++id) {
    CString text;
    if (text.LoadString(id)) runStatusWidth = std::max(runStatusWidth, GetTextWidth(text));
  }
  SetPaneInfo(kRunStatusPane, kRunStatusPaneId, SBPS_NORMAL, runStatusWidth);
  SetPaneInfo(kAnimationPane, kAnimationPaneId, SBPS_NORMAL, kAnimationWidth);
  return TRUE;
}

void CZWStatusBar::SetRunStatusText(CString strText) { SetPaneText(kRunStatusPane, strText, TRUE); }

CRect CZWStatusBar::AnimationRect() const {
  CRect rect;
  GetItemRect(kAnimationPane, &rect);
  rect.DeflateRect(kPaneBorder, kPaneBorder);
  return rect;
}

void CZWStatusBar::ShowRunAnimation() {
  if (!m_pRunAnimation || !m_pRunAnimation->GetSafeHwnd()) return;
  const bool shown = m_pRunAnimation->IsPlaying() && IsWindowVisible();
  m_pRunAnimation->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CZWStatusBar::CreateRunAnimation() {
  // The old animation is deleted first, so repeated calls leave one control. m_pRunAnimation stays
  // null when the new one fails.
  DeleteRunAnimation();
  // If allocation fails, the bar goes without an animation instead of throwing.
  auto* animation = new (std::nothrow) CAnimateCtrl;
  if (!animation) return;
  // Hidden until it plays: its first frame is no picture of idleness.
  if (!animation->Create(WS_CHILD | ACS_CENTER, AnimationRect(), this, kAnimationControlId) ||
      !animation->Open(kAnimationResourceId)) {
    delete animation;
    return;
  }
  m_pRunAnimation = animation;
}

void CZWStatusBar::StartRunAnimation() {
  if (!m_pRunAnimation) return;
  m_pRunAnimation->Play(0, kAllFrames, kAllFrames);
  ShowRunAnimation();
}

void CZWStatusBar::StopRunAnimation() {
  if (!m_pRunAnimation) return;
  m_pRunAnimation->Stop();
  // Rewinding puts the first frame back, so the next Play starts there, and the control is then
  // hidden.
  m_pRunAnimation->Seek(0);
  ShowRunAnimation();
}

void CZWStatusBar::DeleteRunAnimation() {
  delete m_pRunAnimation;
  m_pRunAnimation = nullptr;
}

void CZWStatusBar::OnSize(UINT nType, int cx, int cy) {
  SECStatusBar::OnSize(nType, cx, cy);
  // Without a live animation control there is nothing to move.
  if (!m_pRunAnimation || !m_pRunAnimation->GetSafeHwnd()) return;
  const CRect rect = AnimationRect();
  m_pRunAnimation->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ShowRunAnimation();
}
