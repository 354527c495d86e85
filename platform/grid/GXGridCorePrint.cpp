// Printing steps of the grid core.

#include <algorithm>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintInfo.h"

namespace {

// The grid is laid out in screen pixels; on paper one pixel is 1/96 inch.
const int kScreenPixelsPerInch = 96;

// The printable page in the context's logical units.
CRect LogicalPage(CDC* pDC) {
  CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  pDC->DPtoLP(&page);
  page.NormalizeRect();
  return page;
}

}  // namespace

void CGXGridCore::OnGridPrepareDC(CDC* pDC, CPrintInfo*) {
  if (!pDC || !pDC->IsPrinting()) return;
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(kScreenPixelsPerInch, kScreenPixelsPerInch);
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_printRowPages.clear();
  m_printColPages.clear();
  if (!pDC || !m_pParam) return;
  BOOL printing = m_bPrinting;
  SetPrinting(TRUE);
  int top = 0, left = 0, bottom = 0, right = 0;
  const CGXProperties* properties = m_pParam->GetProperties();
  properties->GetMargins(top, left, bottom, right);
  CRect page = LogicalPage(pDC);
  auto rowSize = [this](ROWCOL row) { return GetRowHeight(row); };
  auto colSize = [this](ROWCOL col) { return GetColWidth(col); };
  int headerHeight = properties->GetPrintColHeaders() ? corvant::grid::SumSizes(rowSize, 0, GetHeaderRows()) : 0;
  int headerWidth = properties->GetPrintRowHeaders() ? corvant::grid::SumSizes(colSize, 0, GetHeaderCols()) : 0;
  int height = std::max(page.Height() - top - bottom - headerHeight, 1);
  int width = std::max(page.Width() - left - right - headerWidth, 1);
  m_printRowPages = corvant::grid::PageRuns(rowSize, GetHeaderRows() + 1, GetRowCount(), height);
  m_printColPages = corvant::grid::PageRuns(colSize, GetHeaderCols() + 1, GetColCount(), width);
  if (m_printRowPages.empty()) m_printRowPages.emplace_back(GetHeaderRows() + 1, GetHeaderRows());
  if (m_printColPages.empty()) m_printColPages.emplace_back(GetHeaderCols() + 1, GetHeaderCols());
  if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(m_printRowPages.size() * m_printColPages.size()));
  SetPrinting(printing);
}

void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !m_pParam || m_printRowPages.empty() || m_printColPages.empty()) return;
  std::size_t index = pInfo->m_nCurPage > 0 ? pInfo->m_nCurPage - 1 : 0;
  if (index >= m_printRowPages.size() * m_printColPages.size()) return;
  const auto& rows = m_printRowPages[index % m_printRowPages.size()];
  const auto& cols = m_printColPages[index / m_printRowPages.size()];
  BOOL printing = m_bPrinting;
  SetPrinting(TRUE);
  OnPrintHeaderAndFooter(pDC, pInfo);

  int top = 0, left = 0, bottom = 0, right = 0;
  const CGXProperties* properties = m_pParam->GetProperties();
  properties->GetMargins(top, left, bottom, right);
  CRect page = LogicalPage(pDC);
  // The rows (columns) of the page, headers first, each with its place.
  auto layout = [](bool headers, ROWCOL headerLast, std::pair<ROWCOL, ROWCOL> run, int origin,
                   const std::function<int(ROWCOL)>& size) {
    std::vector<corvant::grid::Span> spans;
    int pos = origin;
    auto add = [&](ROWCOL i) {
      int s = size(i);
      if (s <= 0) return;
      spans.push_back({i, pos, s});
      pos += s;
    };
    if (headers) {
      for (ROWCOL i = 0; i <= headerLast; ++i) add(i);
    }
    for (ROWCOL i = run.first; i <= run.second; ++i) add(i);
    return spans;
  };
  std::vector<corvant::grid::Span> rowSpans =
      layout(properties->GetPrintColHeaders(), GetHeaderRows(), rows, page.top + top,
             [this](ROWCOL row) { return GetRowHeight(row); });
  std::vector<corvant::grid::Span> colSpans =
      layout(properties->GetPrintRowHeaders(), GetHeaderCols(), cols, page.left + left,
             [this](ROWCOL col) { return GetColWidth(col); });
  DrawSpans(pDC, rowSpans, colSpans);
  SetPrinting(printing);
}

void CGXGridCore::OnGridEndPrinting(CDC*, CPrintInfo*) {
  m_printRowPages.clear();
  m_printColPages.clear();
}

void CGXGridCore::OnPrintHeaderAndFooter(CDC*, CPrintInfo*) {}
