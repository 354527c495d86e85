#pragma once
// The chart view: a view that shows a chart, which its derived class owns,
// and turns the left mouse button into the chart's interactions.
//
// A press starts tracking the mouse: the view keeps the press point and a
// current point (at first the press point) and captures the mouse. Each
// move with the button down to another point is a drag: the view calls
// DrawSelection with the new point, and DrawSelection draws the feedback and
// advances the current point. With point dragging on, a press on a drawn
// data item instead shows the item's tip (ShowDragTip) while the button is
// held. The release ends the tracking; a derived view decides what a drag
// does (a zoom) and pushes what it changed onto the zoom list, from which
// GraphZoomout restores.
//
// While printing, the view draws the chart in the chart's print rectangle on
// the printer's context; a repaint of the window meanwhile still fills the
// window.

#include "platform/chart/SRGTipWnd.h"
#include "platform/chart/SRGZoom.h"
#include "platform/chart/SRGraph.h"
#include "platform/mfc/View.h"

class SRGraphView : public CView {
  DECLARE_DYNAMIC(SRGraphView)

 public:
  // The chart the view shows.
  virtual SRGraph* GetGraph() = 0;

  void SetDragable(BOOL bDragable) { m_bDragable = bDragable; }
  BOOL GetDragable() const { return m_bDragable; }

  // Undoes the latest zoom step (every step with bAll) and repaints; FALSE
  // when there was nothing to undo.
  BOOL GraphZoomout(BOOL bAll);
  SRGZoomList& GetZoomList() { return m_zoomList; }

  // What lies under a point of the view, from the chart's last layout.
  SRGraphPosition GetPosition(const CPoint& point);

  const CPoint& GetPressPoint() const { return m_pressPoint; }
  const CPoint& GetCurrentPoint() const { return m_currentPoint; }
  // The last point the mouse was seen at, in client coordinates.
  const CPoint& GetLastMousePoint() const { return m_lastMousePoint; }
  BOOL IsButtonDown() const { return m_bButtonDown; }
  BOOL IsDragging() const { return m_bDragging; }

  SRGTipWnd& GetTipWnd() { return m_tip; }

  BOOL IsPrinting() const { return m_bPrinting; }
  void SetPrinting(BOOL bPrinting) { m_bPrinting = bPrinting; }
  // Printing ends: the view and its chart draw on the screen again, and the
  // chart is laid out in the window.
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

 protected:
  SRGraphView() = default;

  // Draws the chart over the client area, or over the chart's print
  // rectangle on a printing context while the view prints.
  void OnDraw(CDC* pDC) override;

  // The feedback of a drag at a new point. The base draws an inverting
  // rectangle from the press point: it erases the one to the current point,
  // makes the new point current and draws the one to it.
  virtual void DrawSelection(CPoint point);
  // Feedback for a selection shape the view does not know; the base only
  // makes the point current.
  virtual void DrawCustomSelection(CPoint point);
  // The tip of a data item (index, group) while it is pressed; the base
  // shows none.
  virtual void ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup);

  // Draws, or erases when it is there, the inverting rectangle spanned by
  // two points.
  void InvertSelectionRect(const CPoint& a, const CPoint& b);
  void SetCurrentPoint(const CPoint& point) { m_currentPoint = point; }
  // The button-down and point-drag flags off, the mouse released and the
  // tip hidden.
  void EndMouseTracking();
  void EndDrag() { m_bDragging = FALSE; }

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  // Ends the tracking and the drag and repaints the view.
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bDragable = TRUE;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bDragging = FALSE;
  // A press on a data item with point dragging on, and that item.
  BOOL m_bPointDrag = FALSE;
  int m_nDragIndex = -1;
  int m_nDragGroup = -1;
  BOOL m_bPrinting = FALSE;
  CPoint m_pressPoint;
  CPoint m_currentPoint;
  CPoint m_lastMousePoint;
  SRGZoomList m_zoomList;
  SRGTipWnd m_tip;
};
