/*
 * Animation control that cuts a resource image into square frames and steps through them on a
 * window timer. Open fills m_frames; Play sets the frame range and repeat count and starts the
 * timer; OnTimer advances the frame and counts passes; and ShowPlayedFrame stops at the last frame
 * of the last pass. ShowFrame is the only place that sets m_nFrame and the label's picture.
 */
#include "platform/mfc/AnimateCtrl.h"

#include <QLabel>
#include <QPixmap>

#include "platform/mfc/Bitmap.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BEGIN_MESSAGE_MAP(CAnimateCtrl, CWnd)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kEndless = static_cast<UINT>(-1);
}  // namespace

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysAnimate32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CAnimateCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  auto* label = new QLabel(parentWidget);
  // Without ACS_CENTER the frame sits at the top left of the label.
  label->setAlignment((static_cast<DWORD>(cs.style) & ACS_CENTER) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  return label;
}

BOOL CAnimateCtrl::Open(UINT nID) {
  Close();
  const QImage strip = corvant::mfc::ResourceImage(RT_AVI, MAKEINTRESOURCE(nID));
  // A strip narrower than it is high cannot hold one square frame.
  if (strip.isNull() || strip.width() < strip.height()) return FALSE;
  const int side = strip.height();
  // A 230x50 strip gives four frames at x 0, 50, 100 and 150; the last 30 columns are dropped.
  for (int x = 0; x + side <= strip.width(); x += side) m_frames.push_back(strip.copy(x, 0, side, side));
  ShowFrame(0);
  if (GetStyle() & ACS_AUTOPLAY) Play(0, kEndless, kEndless);
  return TRUE;
}

BOOL CAnimateCtrl::Close() {
  Stop();
  m_frames.clear();
  // Frame -1 clears the label, since no frame is left to show.
  ShowFrame(-1);
  return TRUE;
}

BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep) {
  // With 4 frames, Play(4, ...) fails, as does a repeat count of 0.
  if (m_frames.empty() || nRep == 0 || static_cast<int>(nFrom) >= GetFrameCount()) return FALSE;
  m_nFirst = static_cast<int>(nFrom);
  // An end below the start is raised to the start, so the range holds at least one frame.
  m_nLast = std::max(m_nFirst, LastFrame(nTo));
  m_nRepeatsLeft = nRep;
  // If the timer cannot be set, the control stays stopped and no frame is shown.
  m_bPlaying = SetTimer(kFrameTimer, kFramePeriod, nullptr) != 0;
  if (!m_bPlaying) return FALSE;
  ShowPlayedFrame(m_nFirst);
  return TRUE;
}

BOOL CAnimateCtrl::Stop() {
  // The timer is killed only when one runs and the window still exists.
  if (m_bPlaying && m_hWnd) KillTimer(kFrameTimer);
  m_bPlaying = FALSE;
  return TRUE;
}

BOOL CAnimateCtrl::Seek(UINT nTo) {
  if (m_frames.empty()) return FALSE;
  Stop();
  ShowFrame(LastFrame(nTo));
  return TRUE;
}

int CAnimateCtrl::LastFrame(UINT frame) const {
  return frame == kEndless || static_cast<int>(frame) >= GetFrameCount() ? GetFrameCount() - 1 : static_cast<int>(frame);
}

void CAnimateCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFrameTimer || !m_bPlaying) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  // For Play(0, 2, 2) the frames go 0, 1, 2, then back to 0 with one pass left, then 1 and 2,
  // where ShowPlayedFrame stops.
  const int next = m_nFrame < m_nLast ? m_nFrame + 1 : m_nFirst;
  // Going back to the first frame starts the next pass.
  if (next == m_nFirst && m_nRepeatsLeft != kEndless) --m_nRepeatsLeft;
  ShowPlayedFrame(next);
}

void CAnimateCtrl::ShowPlayedFrame(int frame) {
  ShowFrame(frame);
  // The last pass ends on its last frame.
  if (frame == m_nLast && m_nRepeatsLeft == 1) Stop();
}

void CAnimateCtrl::OnDestroy() {
  Stop();
  CWnd::OnDestroy();
}

void CAnimateCtrl::ShowFrame(int frame) {
  m_nFrame = frame;
  auto* label = qobject_cast<QLabel*>(GetWidget());
  if (!label) return;
  if (frame < 0 || frame >= GetFrameCount()) {
    label->clear();
  } else {
    label->setPixmap(QPixmap::fromImage(m_frames[static_cast<std::size_t>(frame)]));
  }
}
