/*
 * Builds a chart view from components, all placed in percent of the view: a background, three
 * caption labels and one CTevraGraphDisplay. It keeps the caption fonts fitting by shrinking them
 * one step at a time until each caption fits its place. The Add*Label calls keep their rectangles,
 * and AddDisplay computes the plot from them, so the captions must be added first. Fonts are
 * fitted on every resize and on the first draw. Printing swaps in print sizes for the length of
 * one draw. Trace names get indexes in the order they are first used; the point and trace methods
 * return -1 or false and do nothing.
 */
#include "core/chart/TevraGraphView.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/chart/TevraGraphDisplay.h"
#include "core/document/QXDocumentServices.h"
#include "platform/chart/SRGraphBackground.h"
#include "platform/mfc/FrameworkIds.h"

IMPLEMENT_DYNCREATE(CTevraGraphView, SRGraphView)

BEGIN_MESSAGE_MAP(CTevraGraphView, SRGraphView)
  ON_COMMAND(CTevraGraphView::kZoomInCommand, OnZoomIn)
  ON_COMMAND(CTevraGraphView::kZoomOutCommand, OnZoomOut)
  ON_COMMAND(CTevraGraphView::kZoomAreaCommand, OnZoomArea)
  ON_COMMAND(CTevraGraphView::kZoomFitCommand, OnZoomFit)
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// Caption font sizes as the captions are added, and where fitting starts:
// its first step lowers them to the added sizes before measuring.
constexpr int kTitleSize = 11;
constexpr int kAxisSize = 10;
// Each start is one above the size the caption is added with, because the fitting loop lowers each
// size before it measures.
constexpr int kFitStartSizes[] = {kTitleSize + 1, kAxisSize + 1, kAxisSize + 1};

// The display's axis-style bits that the view sets.
constexpr DWORD kDisplayAxisBits = 0x2000 | 0x40000;

bool Inside(const CRect& box, const CRect& area) {
  // The box must lie wholly inside the area; touching edges count as inside.
  return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}

}  // namespace

CTevraGraphView::CTevraGraphView() { SetDragable(FALSE); }

CTevraGraphView::~CTevraGraphView() = default;

CQXDocumentServices* CTevraGraphView::GetDocumentServices() const { return CQXDocumentServices::Of(GetDocument()); }

CQXManagerServices* CTevraGraphView::GetManager() const {
  CQXDocumentServices* document = GetDocumentServices();
  // Without document services there is no manager, and the result is null.
  return document ? document->GetManager() : nullptr;
}

void CTevraGraphView::OnInitialUpdate() {
  SRGraphView::OnInitialUpdate();
  AddBackground();
}

void CTevraGraphView::AddBackground() {
  auto background = std::make_unique<SRGraphBackground>();
  background->SetFillColor(m_backgroundColor);
  m_graph.AddComponent(std::move(background));
}

SRGraphLabel* CTevraGraphView::AddLabel(const CString& text, COLORREF textColor, const CRect& percentRect,
                                        int fontSize, bool vertical) {
  auto label = std::make_unique<SRGraphLabel>();
  label->SetMeasurement(SRG_MEASURE_PERCENT);
  // The integer centre of the rectangle.
  label->SetAnchor(percentRect.left + (percentRect.right - percentRect.left) / 2,
                   percentRect.top + (percentRect.bottom - percentRect.top) / 2);
  label->SetFontSize(fontSize);
  label->SetText(text);
  label->SetVertical(vertical);
  label->SetTextColor(textColor);
  label->SetFillColor(m_backgroundColor);
  // AddComponent hands back the component it stored, which is the label created here.
  return static_cast<SRGraphLabel*>(m_graph.AddComponent(std::move(label)));
}

SRGraphComponent* CTevraGraphView::AddTitleLabel(const CString& text, COLORREF& textColor, const CRect& percentRect) {
  // The rectangle is kept for ComputeDisplayRect.
  m_titleRect = percentRect;
  return AddLabel(text, textColor, percentRect, kTitleSize, false);
}

SRGraphComponent* CTevraGraphView::AddXAxisLabel(const CString& text, COLORREF& textColor, const CRect& percentRect) {
  m_xLabelRect = percentRect;
  return AddLabel(text, textColor, percentRect, kAxisSize, false);
}

SRGraphComponent* CTevraGraphView::AddYAxisLabel(const CString& text, COLORREF& textColor, const CRect& percentRect) {
  m_yLabelRect = percentRect;
  return AddLabel(text, textColor, percentRect, kAxisSize, true);
}

void CTevraGraphView::ComputeDisplayRect() {
  // The plot starts right of the y caption's width and below the title's height. Example: title
  // height 10, y caption width 8 and an x caption 8 high at top 90 give (8, 10, 100, 92); the x
  // caption's top then lowers the bottom to 90.
  m_displayRect.left = m_yLabelRect.Width();
  m_displayRect.top = m_titleRect.Height();
  m_displayRect.right = 100;
  m_displayRect.bottom = 100 - m_xLabelRect.Height();
  // An x caption with top 0 is treated as unplaced and does not move the bottom.
  if (m_xLabelRect.top != 0 && m_xLabelRect.top < m_displayRect.bottom) m_displayRect.bottom = m_xLabelRect.top;
}

SRGraphComponent* CTevraGraphView::AddDisplay(int chartKind, int styleBits, const CString& formatX,
                                              const CString& formatY) {
  ComputeDisplayRect();
  auto display = std::make_unique<CTevraGraphDisplay>();
  display->SetMeasurement(SRG_MEASURE_PERCENT);
  display->SetRect({static_cast<double>(m_displayRect.left), static_cast<double>(m_displayRect.top),
                    static_cast<double>(m_displayRect.right), static_cast<double>(m_displayRect.bottom)});
  display->SetColor(m_backgroundColor, m_textColor);
  display->SetTextColor(m_textColor);
  if (!formatX.IsEmpty()) display->SetFormatX(formatX);
  if (!formatY.IsEmpty()) display->SetFormatY(formatY);
  // The display keeps its low 16 style bits, takes the chart kind through SRG_KIND_MASK and takes
  // only the top byte of styleBits.
  const DWORD style = (display->GetGraphStyle() & 0xFFFFu) | (static_cast<DWORD>(chartKind) & SRG_KIND_MASK) |
                      (static_cast<DWORD>(styleBits) & 0xFF000000u);
  display->SetGraphStyle(style);
  // The view's bits are added to whatever axis style the display already has.
  display->SetAxisStyle(display->GetAxisStyle() | kDisplayAxisBits);
  display->SetLineColor(m_textColor);
  return m_graph.AddComponent(std::move(display));
}

int CTevraGraphView::GetTraceIndex(const CString& name) {
  if (name.IsEmpty()) return -1;
  const int next = static_cast<int>(m_traceIndexes.size());
  // A known name keeps its index. A new name gets the number of names so far, so the first is 0
  // and the second 1. An empty name gets -1 and is not stored.
  return m_traceIndexes.try_emplace(name, next).first->second;
}

const COLORREF& CTevraGraphView::GetTraceColor(int index) { return CTevraTraceProperty::GetColor(index); }

const CString& CTevraGraphView::GetTraceSymbolName(int index) { return CTevraTraceProperty::GetSymbolName(index); }

STraceSymbol* CTevraGraphView::GetTraceSymbol(int index) { return m_traceProperties.GetSymbol(index); }

int CTevraGraphView::AddPointText(const CString&, const CString&, BOOL, int) { return -1; }

int CTevraGraphView::AddPoint(const CString&, double, BOOL, int) { return -1; }

int CTevraGraphView::AddPoints(const CString&, const std::vector<std::pair<double, double>>&, BOOL) { return -1; }

int CTevraGraphView::HideTrace(const CString&, BOOL) { return -1; }

bool CTevraGraphView::RefreshGraph() { return false; }

bool CTevraGraphView::ResetGraph() { return false; }

void CTevraGraphView::DrawRunCursor(int, CDC*) {}

void CTevraGraphView::OnSize(UINT, int, int) {
  // The fonts are fitted first, and then the default size handling runs.
  FitLabelFonts(nullptr);
  Default();
}

std::array<SRGraphLabel*, 3> CTevraGraphView::Captions() const {
  return {m_graph.GetLabel(kTitleLabel), m_graph.GetLabel(kXAxisLabel), m_graph.GetLabel(kYAxisLabel)};
}

void CTevraGraphView::FitLabelFonts(CDC* pDC) {
  const std::array<SRGraphLabel*, 3> labels = Captions();
  const SRGDisplayBase* display = m_graph.GetDisplay(0);
  // Fitting needs all three captions and a display. Without a DC passed in, it needs a window to
  // get one from.
  if (!labels[0] || !labels[1] || !labels[2] || !display || (!pDC && !GetSafeHwnd())) return;
  CDC* own = pDC ? nullptr : GetDC();
  CDC* dc = pDC ? pDC : own;

  CRect client;
  GetClientRect(&client);
  // The layout uses the current client area and the vertical resolution, so the text rectangles
  // below are in device pixels.
  m_graph.Layout(client, dc->GetDeviceCaps(LOGPIXELSY));
  int sizes[3] = {kFitStartSizes[0], kFitStartSizes[1], kFitStartSizes[2]};
  bool fits[3] = {false, false, false};
  // Each pass lowers by one every caption that does not fit yet, but never below 1. The loop ends
  // on a pass that lowers nothing. Example: the start sizes 12, 11 and 11 become 11, 10 and 10 on
  // the first pass.
  for (;;) {
    bool shrunk = false;
    for (int i = 0; i < 3; ++i) {
      if (fits[i] || sizes[i] <= 1) continue;
      --sizes[i];
      shrunk = true;
    }
    if (!shrunk) break;
    // The axis captions stay equal and no larger than the title.
    sizes[1] = sizes[2] = std::min({sizes[0], sizes[1], sizes[2]});
    for (int i = 0; i < 3; ++i) {
      labels[i]->SetFontSize(sizes[i]);
      labels[i]->UpdateFont();
    }
    const CRect& title = labels[0]->GetTextRect();
    const CRect& xAxis = labels[1]->GetTextRect();
    const CRect& yAxis = labels[2]->GetTextRect();
    const CRect& plot = display->GetDeviceRect();
    // The title must lie inside the view and above both the plot and the y caption.
    fits[0] = Inside(title, client) && title.bottom <= plot.top && title.bottom <= yAxis.top;
    fits[1] = Inside(xAxis, client) && xAxis.top >= plot.bottom && xAxis.top >= yAxis.bottom;
    // The y caption must lie between the title and the x caption and to the left of the plot.
    fits[2] = Inside(yAxis, client) && yAxis.top >= title.bottom && yAxis.bottom <= xAxis.top &&
              yAxis.right <= plot.left;
  }
  // Only a DC taken here is released; a DC passed in stays with the caller.
  if (own) ReleaseDC(own);
}

void CTevraGraphView::OnDraw(CDC* pDC) {
  if (m_bFirstDraw) {
    // The first draw fits the fonts with the DC it draws on.
    FitLabelFonts(pDC);
    m_bFirstDraw = false;
  }
  const bool printing = pDC->IsPrinting();
  const std::array<SRGraphLabel*, 3> labels = Captions();
  const int printSizes[] = {kTitlePrintSize, kAxisPrintSize, kAxisPrintSize};
  int screenSizes[3] = {0, 0, 0};
  // While printing, the screen sizes are saved and the print sizes set for this one draw; the loop
  // after the draw puts the screen sizes back.
  for (int i = 0; printing && i < 3; ++i) {
    if (!labels[i]) continue;
    screenSizes[i] = labels[i]->GetFontSize();
    labels[i]->SetFontSize(printSizes[i]);
  }
  SRGraphView::OnDraw(pDC);
  for (int i = 0; printing && i < 3; ++i) {
    if (labels[i]) labels[i]->SetFontSize(screenSizes[i]);
  }
}
