#pragma once
// The base of every chart window of the program. It owns one chart with a
// background, a title, an X-axis and a Y-axis caption (labels 0, 1 and 2, in
// the order the derived view adds them) and one display of the program's own
// kind, all laid out in percent of the window; shrinks the caption fonts
// until they fit the window; maps data values to device pixels for the
// overlays the derived views draw; zooms by dragging a rectangle and by the
// Zoom In, Zoom Out, Zoom Area and Zoom Fit commands; prints the chart as
// one page framed by the document's page header and footer; and gives every
// named trace a stable index, from which its colour and marker follow.
//
// Filling the chart with data is the derived views' business, through the
// virtual operations below; the base versions do nothing.
//
// Mouse state: 0 normal; 1 while a Zoom In runs (no rubber band is drawn);
// 2 once the drag feedback ran during the current press, or after Zoom Area.
// A press turns 2 into 0. The derived views take a release as a click only
// while the state is not 2.

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "core/chart/TevraTraceProperty.h"
#include "core/print/QXPrintForwarder.h"
#include "platform/chart/SRGraphView.h"

class CQXDocumentServices;
class CQXManagerServices;

class CTevraGraphView : public SRGraphView {
  DECLARE_DYNCREATE(CTevraGraphView)

 public:
  static constexpr int kMouseNormal = 0;
  static constexpr int kMouseZoomIn = 1;
  static constexpr int kMouseDragged = 2;

  static constexpr UINT kZoomInCommand = 300;
  static constexpr UINT kZoomOutCommand = 301;
  static constexpr UINT kZoomAreaCommand = 302;
  static constexpr UINT kZoomFitCommand = 303;

  // The places of the captions among the chart's labels.
  static constexpr int kTitleLabel = 0;
  static constexpr int kXAxisLabel = 1;
  static constexpr int kYAxisLabel = 2;
  // Caption font sizes on paper.
  static constexpr int kTitlePrintSize = 11;
  static constexpr int kAxisPrintSize = 10;

  CTevraGraphView();
  ~CTevraGraphView() override;

  SRGraph* GetGraph() override { return &m_graph; }
  CQXDocumentServices* GetDocumentServices() const;
  // Null without a document or while it has no manager.
  CQXManagerServices* GetManager() const;

  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  int GetMouseState() const { return m_nMouseState; }

  // Set-up, after OnInitialUpdate, in this order: the three captions, then
  // the display. The rectangles are in percent of the view. Each returns
  // the component the chart took.
  SRGraphComponent* AddTitleLabel(const CString& text, COLORREF& textColor, const CRect& percentRect);
  SRGraphComponent* AddXAxisLabel(const CString& text, COLORREF& textColor, const CRect& percentRect);
  SRGraphComponent* AddYAxisLabel(const CString& text, COLORREF& textColor, const CRect& percentRect);
  // chartKind supplies the display's chart kind (bits 16 to 23) and
  // styleBits its bits 24 to 31; non-empty formats write the axis numbers.
  SRGraphComponent* AddDisplay(int chartKind, int styleBits, const CString& formatX, const CString& formatY);
  // The display's rectangle from the captions': right of the Y caption,
  // below the title, above the X caption.
  void ComputeDisplayRect();
  const CRect& GetDisplayPercentRect() const { return m_displayRect; }

  // The trace's index: -1 for an empty name, else the one it got first, a
  // new name getting the next one from 0. Indexes are never reused while
  // the view exists, so a trace keeps its look.
  int GetTraceIndex(const CString& name);
  static const COLORREF& GetTraceColor(int index);
  static const CString& GetTraceSymbolName(int index);
  STraceSymbol* GetTraceSymbol(int index);

  // Mapping on display 0 and its plot rectangle, in device pixels of the
  // last layout; a logarithmic axis of an XY display places logarithms, as
  // the display draws. False for an unset x (FLT_MIN), DBL_MAX or a value
  // that is not finite, without a display, on a scale without extent, and
  // for an x outside the shown data of an indexed or bar kind.
  bool DataToDevicePoint(double x, double y, CPoint* out) const;
  // The shown data's bounds: for the indexed line kinds the first and last
  // index shown and the Y scale's bottom and top; for XY scatter the X and Y
  // scales. Other kinds leave the outputs as they are.
  void GetDataRange(double* xLo, double* xHi, double* yLo, double* yHi) const;
  // The data range divided by the number of axis numbers on each axis.
  void GetGridSpacing(double* dx, double* dy) const;
  // Strictly inside the data range horizontally, within it vertically.
  bool IsPointInPlotArea(const CPoint& pt) const;
  // The axes through the data origin, with arrow heads, across the plot.
  void DrawOriginAxes(CDC* pDC) const;

  // Shrinks the caption fonts until each fits the window beside the others
  // and the display, never below 1 point, the axis captions always equal
  // and never larger than the title. Without a context, the window's own.
  void FitLabelFonts(CDC* pDC);

  // Zooming (see TevraGraphViewZoom.cpp).
  // A drag zooms only from left to right in data terms.
  bool IsZoomDragValid(const CPoint& press, const CPoint& release);
  // The middle half of display 0's plot rectangle; empty without a display.
  CRect GetZoomInRect();
  // Zooms to the rectangle as a drag by the user from its top-left to its
  // bottom-right corner would.
  void ZoomToRect(const CRect& rect);

  // The operations the derived views fill the chart through; the base
  // versions do nothing and return -1 (false for the last two).
  virtual int AddPointText(const CString& traceName, const CString& text, BOOL bVisible, int nRun);
  virtual int AddPoint(const CString& traceName, double value, BOOL bVisible, int nRun);
  virtual int AddPoints(const CString& traceName, const std::vector<std::pair<double, double>>& points,
                        BOOL bVisible);
  // TRUE shows the trace's points, FALSE hides them.
  virtual int HideTrace(const CString& traceName, BOOL bVisible);
  // The print view's steps for this view, in this order: one page.
  virtual void PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual bool RefreshGraph();
  virtual bool ResetGraph();
  // Draws the marker of the run; a derived view that has one draws it.
  virtual void DrawRunCursor(int nRun, CDC* pDC);

  // Then adds the background.
  void OnInitialUpdate() override;
  // While the print commands go to the main window, this view does not take
  // them back.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // Fits the fonts on the first call; on paper, with the captions' print
  // sizes, which are set back after.
  void OnDraw(CDC* pDC) override;
  // The rubber band (or sector, or ring) of a drag over a display.
  void DrawSelection(CPoint point) override;
  // "<header>: Run Number = <index> Error = <value>%" at the mouse.
  void ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup) override;

  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnZoomArea();
  afx_msg void OnZoomFit();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // Ends the drag and zooms when it was a valid one.
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

  DECLARE_MESSAGE_MAP()

 private:
  SRGraphLabel* AddLabel(const CString& text, COLORREF textColor, const CRect& percentRect, int fontSize,
                         bool vertical);
  void AddBackground();
  // The title and the X and Y captions; null where one is missing.
  std::array<SRGraphLabel*, 3> Captions() const;
  // The selection shapes of DrawSelection on a plot rectangle.
  void DrawRectangleSelection(const CRect& plot, const CPoint& point);
  void DrawSectorSelection(const CRect& plot, const CPoint& point);
  void DrawRingSelection(const CRect& plot, const CPoint& point);
  void InvertPolygon(const std::vector<POINT>& polygon);
  // Zooms the display under the release point to the drag, saving its state
  // on the zoom list first; a cancelled selection query zooms nothing.
  void ZoomToDrag(const CPoint& release);

  // Indexes count up from 0 and are never forgotten, so the last one
  // handed out is always the map's size less one.
  std::map<CString, int> m_traceIndexes;
  SRGraph m_graph;
  // Declared after the chart: the markers go before the chart does.
  CTevraTraceProperty m_traceProperties{&m_graph};
  COLORREF m_backgroundColor = RGB(255, 251, 240);
  COLORREF m_textColor = RGB(0, 0, 0);
  CRect m_titleRect;
  CRect m_xLabelRect;
  CRect m_yLabelRect;
  CRect m_displayRect{-1, -1, -1, -1};
  int m_nMouseState = kMouseNormal;
  bool m_bFirstDraw = true;
  CQXPrintForwarder m_printForwarder;
};
