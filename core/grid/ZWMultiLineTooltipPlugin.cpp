/*
 * Shows a cell's tip text just below the mouse pointer, one tip line for each line of the text.
 * NeedsTip asks for a tip only when the mouse is over a cell whose style includes the tip-text
 * attribute. InitializeTip then builds that cell's full style and takes its text. It gives the tip
 * the status bar's font where the system reports one, measures the text with MeasureTipText and
 * places the tip under the cursor. Finally it insets the text area by the margin and hands the
 * style back to the grid.
 */
#include "core/grid/ZWMultiLineTooltipPlugin.h"

#include <algorithm>

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/SystemMetrics.h"
#include "platform/mfc/WindowDC.h"
#include "platform/win32/InputState.h"

IMPLEMENT_DYNAMIC(CZWMultiLineTooltipPlugin, CGXCellTipPlugin)

namespace {
// How far below the mouse pointer the tip starts, clear of the pointer itself.
const int kTipOffset = 18;
// Between the tip's frame and its text.
const int kTextMargin = 2;
}  // namespace

CZWMultiLineTooltipPlugin::CZWMultiLineTooltipPlugin(CGXGridCore* pGrid, CRuntimeClass* pTipWndFactory,
                                                     BOOL bTextTips, BOOL bCellTips, UINT nDelay)
    : CGXCellTipPlugin(pGrid, pTipWndFactory, bTextTips, bCellTips, nDelay) {}

BOOL CZWMultiLineTooltipPlugin::NeedsTip() {
  // GX_INVALID in m_nRow means the mouse is over no cell.
  return m_pGrid && m_nRow != GX_INVALID &&
         m_pGrid->LookupStyleRowCol(m_nRow, m_nCol).GetIncludeUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
}

// Any tip window is accepted; InitializeTip skips the ones that are not text tips.
BOOL CZWMultiLineTooltipPlugin::AcceptsTip(CGXCellTipWnd*) { return TRUE; }

void CZWMultiLineTooltipPlugin::InitializeTip(CGXCellTipWnd* pTipWnd) {
  auto* tip = dynamic_cast<CGXTextCellTipWnd*>(pTipWnd);
  // Returning here, before CreateStyle, means every style taken below is recycled at the end.
  if (!m_pGrid || !tip) return;
  CGXStyle* style = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, style, TRUE);
  CString text = style->GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
  // Tabs become single blanks before both showing and measuring.
  text.Replace('\t', ' ');
  tip->SetText(text);

  NONCLIENTMETRICS metrics;
  metrics.cbSize = sizeof metrics;
  // If the system metrics cannot be read, the tip keeps the font it already has.
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) tip->SetFont(metrics.lfStatusFont);

  // Sized in the context's own font, while the tip shows the status bar's.
  CClientDC dc(this);
  CSize size = MeasureTipText(&dc, text);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // With the cursor at (100, 200) and a measured size of 150 x 32, the tip covers (100, 218) to
  // (250, 250).
  tip->SetTipRect(CRect(cursor.x, cursor.y + kTipOffset, cursor.x + size.cx, cursor.y + kTipOffset + size.cy));
  CRect client;
  tip->GetClientRect(&client);
  client.DeflateRect(kTextMargin, kTextMargin);
  tip->SetTextRect(client);
  m_pGrid->RecycleStyle(style);
}

CSize CZWMultiLineTooltipPlugin::MeasureTipText(CDC* pDC, CString text) {
  if (!pDC) return CSize(0, 0);
  // The size of "A" is the unit for each line's height and for the extra half-letter of width.
  CSize letter = pDC->GetTextExtent("A", 1);
  int lines = 0;
  int widest = 0;
  CString line;
  while (GXGetNextLine(text, line)) {
    ++lines;
    widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(line).cx));
  }
  // Two lines, the wider 120 pixels, with "A" measuring 8 x 16, give 124 x 32.
  return CSize(widest + letter.cx / 2, lines * letter.cy);
}
