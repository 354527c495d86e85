/*
 * Turns left-button presses, moves and releases into tracking state that derived views read, draws
 * rubber-band feedback with focus rectangles, and handles repainting and the end of printing. A
 * press records the point, captures the mouse and, when dragging is allowed, hit-tests the chart
 * for a data item. Moves then either refresh that item's tip or redraw the band. The release
 * clears the tracking state and repaints, which also wipes out the band.
 */
#include "platform/chart/SRGraphView.h"

#include "platform/mfc/WindowDC.h"

IMPLEMENT_DYNAMIC(SRGraphView, CView)

BEGIN_MESSAGE_MAP(SRGraphView, CView)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL SRGraphView::GraphZoomout(BOOL bAll) {
  if (!m_zoomList.Zoomout(bAll != FALSE)) return FALSE;
  Invalidate(TRUE);
  return TRUE;
}

SRGraphPosition SRGraphView::GetPosition(const CPoint& point) {
  SRGraph* chart = GetGraph();
  return chart ? chart->GetPosition(point) : SRGraphPosition{};
}

void SRGraphView::OnDraw(CDC* pDC) {
  SRGraph* chart = GetGraph();
  if (!chart) return;
  // Only a printing context while the view prints gets the print layout; a screen repaint during
  // printing still fills the window.
  chart->SetPrintFlag(m_bPrinting && pDC->IsPrinting());
  CRect client;
  GetClientRect(&client);
  chart->Draw(pDC, client);
}

void SRGraphView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnEndPrinting(pDC, pInfo);
  m_bPrinting = FALSE;
  SRGraph* chart = GetGraph();
  if (!chart) return;
  chart->SetPrintFlag(false);
  // The chart was last laid out on the page; what lies under the mouse must
  // come from the window again before the next repaint.
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  chart->Layout(client, dc.GetDeviceCaps(LOGPIXELSY));
}

void SRGraphView::DrawSelection(CPoint point) {
  // A focus rectangle drawn twice restores the pixels, so this first call erases the band drawn by
  // the previous move.
  InvertSelectionRect(m_pressPoint, m_currentPoint);
  m_currentPoint = point;
  InvertSelectionRect(m_pressPoint, m_currentPoint);
}

void SRGraphView::DrawCustomSelection(CPoint point) { m_currentPoint = point; }

void SRGraphView::ShowDragTip(const SRGraphData*, int, int) {}

void SRGraphView::InvertSelectionRect(const CPoint& a, const CPoint& b) {
  CRect band(a, b);
  band.NormalizeRect();
  CClientDC dc(this);
  dc.DrawFocusRect(&band);
}

void SRGraphView::EndMouseTracking() {
  m_bButtonDown = FALSE;
  m_bPointDrag = FALSE;
  if (GetCapture() == this) ReleaseCapture();
  m_tip.Hide();
}

void SRGraphView::OnLButtonDown(UINT, CPoint point) {
  // All three points start at the press, so the first band erased in DrawSelection has no size.
  m_pressPoint = m_currentPoint = m_lastMousePoint = point;
  m_bButtonDown = TRUE;
  m_bDragging = FALSE;
  SetCapture();
  SRGraph* chart = GetGraph();
  // The hit test fills m_nDragIndex and m_nDragGroup; they matter only while m_bPointDrag is set.
  m_bPointDrag = m_bDragable && chart && chart->HitTestData(point, &m_nDragIndex, &m_nDragGroup);
}

void SRGraphView::OnMouseMove(UINT, CPoint point) {
  m_lastMousePoint = point;
  if (!m_bButtonDown) return;
  if (m_bPointDrag) {
    SRGraph* chart = GetGraph();
    ShowDragTip(chart ? chart->GetData(m_nDragIndex, m_nDragGroup) : nullptr, m_nDragIndex, m_nDragGroup);
    return;
  }
  // A move that does not change the point starts no drag and draws nothing.
  if (point == m_currentPoint) return;
  m_bDragging = TRUE;
  DrawSelection(point);
}

void SRGraphView::OnLButtonUp(UINT, CPoint) {
  EndMouseTracking();
  EndDrag();
  Invalidate(TRUE);
}
