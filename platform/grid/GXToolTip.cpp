/*
 * Keeps tool texts and delay settings. When a text is updated while the tooltip is active, it
 * shows through QToolTip at the cursor. QToolTip is called only when a QApplication, not a bare
 * QCoreApplication, is running.
 */
#include "platform/grid/GXToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QToolTip>

#include "platform/mfc/Wnd.h"

namespace {

// The defaults of an automatic tooltip, in milliseconds.
const int kInitial = 500;
const int kAutoPop = 5000;
const int kReshow = 100;

}  // namespace

// Indexed by the TTDT_ values 0 to 3: the TTDT_AUTOMATIC slot, then TTDT_RESHOW, TTDT_AUTOPOP and
// TTDT_INITIAL.
CGXToolTip::CGXToolTip() : m_delays{kInitial, kReshow, kAutoPop, kInitial} {}

void CGXToolTip::Activate(BOOL bActivate) {
  m_bActive = bActivate;
  if (!bActivate) Pop();
}

void CGXToolTip::Pop() {
  // Without a widget application only the flag is cleared.
  if (m_bShown && qobject_cast<QApplication*>(QCoreApplication::instance())) QToolTip::hideText();
  m_bShown = FALSE;
}

void CGXToolTip::SetDelayTime(DWORD dwDuration, int iTime) {
  if (dwDuration == TTDT_AUTOMATIC) {
    m_delays[TTDT_INITIAL] = iTime < 0 ? kInitial : iTime;
    // Example: iTime 400 gives initial 400, autopop 4000 and reshow 80; a negative iTime restores
    // the defaults.
    m_delays[TTDT_AUTOPOP] = iTime < 0 ? kAutoPop : iTime * 10;
    m_delays[TTDT_RESHOW] = iTime < 0 ? kReshow : iTime / 5;
  } else if (dwDuration <= TTDT_INITIAL) {
    m_delays[dwDuration] = iTime;
  }
}

int CGXToolTip::GetDelayTime(DWORD dwDuration) const {
  return dwDuration <= TTDT_INITIAL ? m_delays[dwDuration] : 0;
}

void CGXToolTip::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT nIDTool) {
  // The text is stored even while inactive, so GetText still returns it; a null text is stored as
  // empty.
  m_texts[nIDTool] = lpszText ? lpszText : "";
  if (!m_bActive || m_texts[nIDTool].IsEmpty()) return;
  QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr;
  if (widget && qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // The autopop delay becomes how long the tip stays up.
    QToolTip::showText(QCursor::pos(), QString::fromUtf8(lpszText), widget, QRect(), m_delays[TTDT_AUTOPOP]);
  }
  m_bShown = TRUE;
}

CString CGXToolTip::GetText(UINT nIDTool) const {
  auto it = m_texts.find(nIDTool);
  return it == m_texts.end() ? CString() : it->second;
}
