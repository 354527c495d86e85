// Printing steps of the grid core.

#include <algorithm>
#include <cmath>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/PrintInfo.h"

namespace {

// The grid is laid out in screen pixels; on paper one pixel is 1/96 inch.
const int kScreenPixelsPerInch = 96;
// The print scale goes into the mapping as a ratio of integers.
const int kScaleSteps = 1000;

// The printable page in the context's logical units.
CRect LogicalPage(CDC* pDC) {
  CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  pDC->DPtoLP(&page);
  page.NormalizeRect();
  return page;
}

// The cells (headers first, then the runs), each with its place from the origin.
std::vector<corvant::grid::Span> LayOut(const std::vector<std::pair<ROWCOL, ROWCOL>>& runs, int origin,
                                        const std::function<int(ROWCOL)>& size) {
  std::vector<corvant::grid::Span> spans;
  int pos = origin;
  for (const auto& [first, last] : runs) {
    for (ROWCOL i = first; i <= last; ++i) {
      const int s = size(i);
      if (s <= 0) continue;
      spans.push_back({i, pos, s});
      pos += s;
    }
  }
  return spans;
}

}  // namespace

ROWCOL CGXGridCore::GetPrintKeyCols() {
  const ROWCOL frozen = GetFrozenCols() > GetHeaderCols() ? GetFrozenCols() - GetHeaderCols() : 0;
  return std::min(m_nPrintKeyCols.value_or(frozen), GetColCount() - std::min(GetColCount(), GetHeaderCols()));
}

void CGXGridCore::OnGridPrepareDC(CDC* pDC, CPrintInfo*) {
  if (!pDC || !pDC->IsPrinting()) return;
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(kScreenPixelsPerInch, kScreenPixelsPerInch);
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_printRowPages.clear();
  m_printColPages.clear();
  m_dPrintScale = 1.0;
  if (!pDC || !m_pParam) return;
  BOOL printing = m_bPrinting;
  SetPrinting(TRUE);
  int top = 0, left = 0, bottom = 0, right = 0;
  const CGXProperties* properties = m_pParam->GetProperties();
  properties->GetMargins(top, left, bottom, right);
  CRect page = LogicalPage(pDC);
  auto rowSize = [this](ROWCOL row) { return GetRowHeight(row); };
  auto colSize = [this](ROWCOL col) { return GetColWidth(col); };
  const ROWCOL firstCol = GetHeaderCols() + 1;
  const ROWCOL firstFreeCol = firstCol + GetPrintKeyCols();
  const int headerHeight = properties->GetPrintColHeaders() ? corvant::grid::SumSizes(rowSize, 0, GetHeaderRows()) : 0;
  const int headerWidth = properties->GetPrintRowHeaders() ? corvant::grid::SumSizes(colSize, 0, GetHeaderCols()) : 0;
  const int keyWidth = corvant::grid::SumSizes(colSize, firstCol, firstFreeCol - 1);
  const int gridWidth = headerWidth + corvant::grid::SumSizes(colSize, firstCol, GetColCount());
  const int paperWidth = std::max(page.Width() - left - right, 1);
  // A grid a little too wide prints smaller, whole rows beside their names;
  // one far too wide keeps a readable size and wraps its columns.
  if (gridWidth > paperWidth) m_dPrintScale = std::max(static_cast<double>(paperWidth) / gridWidth, kLeastPrintScale);
  // Whatever the scale, a page holds the key columns and any one other
  // column whole: printed smaller still, rather than off the paper.
  int widestFree = 0;
  for (ROWCOL col = firstFreeCol; col <= GetColCount(); ++col) widestFree = std::max(widestFree, GetColWidth(col));
  const int leastWidth = headerWidth + keyWidth + widestFree;
  if (leastWidth * m_dPrintScale > paperWidth) m_dPrintScale = static_cast<double>(paperWidth) / leastWidth;
  const int height = std::max(static_cast<int>((page.Height() - top - bottom) / m_dPrintScale) - headerHeight, 1);
  const int width = std::max(static_cast<int>(paperWidth / m_dPrintScale) - headerWidth - keyWidth, 1);
  m_printRowPages = corvant::grid::PageRuns(rowSize, GetHeaderRows() + 1, GetRowCount(), height);
  m_printColPages = corvant::grid::PageRuns(colSize, firstFreeCol, GetColCount(), width);
  if (m_printRowPages.empty()) m_printRowPages.emplace_back(GetHeaderRows() + 1, GetHeaderRows());
  if (m_printColPages.empty()) m_printColPages.emplace_back(firstFreeCol, firstFreeCol - 1);
  // Rows that fill one page only in part leave the room below them to the
  // next column pages, each a band under its own headers: a grid of few rows
  // and many columns (a run's values) fills its paper instead of a page a band.
  m_nPrintBands = 1;
  if (m_printRowPages.size() == 1 && m_printColPages.size() > 1) {
    const auto& [first, last] = m_printRowPages.front();
    const int band = headerHeight + corvant::grid::SumSizes(rowSize, first, last) + kPrintBandGap;
    m_nPrintBands = std::max(1, (height + headerHeight + kPrintBandGap) / std::max(band, 1));
  }
  if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(m_printRowPages.size() * PrintBandPages()));
  SetPrinting(printing);
}

std::size_t CGXGridCore::PrintBandPages() const {
  const std::size_t bands = static_cast<std::size_t>(m_nPrintBands);
  return (m_printColPages.size() + bands - 1) / bands;
}

void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !m_pParam || m_printRowPages.empty() || m_printColPages.empty()) return;
  std::size_t index = pInfo->m_nCurPage > 0 ? pInfo->m_nCurPage - 1 : 0;
  if (index >= m_printRowPages.size() * PrintBandPages()) return;
  const auto& rows = m_printRowPages[index % m_printRowPages.size()];
  const std::size_t firstBand = index / m_printRowPages.size() * static_cast<std::size_t>(m_nPrintBands);
  const std::size_t endBand = std::min(m_printColPages.size(), firstBand + static_cast<std::size_t>(m_nPrintBands));
  BOOL printing = m_bPrinting;
  SetPrinting(TRUE);
  OnPrintHeaderAndFooter(pDC, pInfo);

  int top = 0, left = 0, bottom = 0, right = 0;
  const CGXProperties* properties = m_pParam->GetProperties();
  properties->GetMargins(top, left, bottom, right);
  CRect page = LogicalPage(pDC);
  // The cells are laid out at their screen size from an origin that the
  // scaled mapping below puts at the margins.
  const double scale = m_dPrintScale;
  const int originX = static_cast<int>(std::lround((page.left + left) / scale));
  int originY = static_cast<int>(std::lround((page.top + top) / scale));
  std::vector<std::pair<ROWCOL, ROWCOL>> rowRuns;
  if (properties->GetPrintColHeaders()) rowRuns.emplace_back(0, GetHeaderRows());
  rowRuns.push_back(rows);

  const CSize windowExt = pDC->GetWindowExt();
  const CSize viewportExt = pDC->GetViewportExt();
  if (scale < 1.0) {
    pDC->SetWindowExt(windowExt.cx * kScaleSteps, windowExt.cy * kScaleSteps);
    pDC->SetViewportExt(static_cast<int>(std::lround(viewportExt.cx * kScaleSteps * scale)),
                        static_cast<int>(std::lround(viewportExt.cy * kScaleSteps * scale)));
  }
  for (std::size_t band = firstBand; band < endBand; ++band) {
    std::vector<std::pair<ROWCOL, ROWCOL>> colRuns;
    if (properties->GetPrintRowHeaders()) colRuns.emplace_back(0, GetHeaderCols());
    colRuns.emplace_back(GetHeaderCols() + 1, GetHeaderCols() + GetPrintKeyCols());
    colRuns.push_back(m_printColPages[band]);
    const std::vector<corvant::grid::Span> rowSpans =
        LayOut(rowRuns, originY, [this](ROWCOL row) { return GetRowHeight(row); });
    const std::vector<corvant::grid::Span> colSpans =
        LayOut(colRuns, originX, [this](ROWCOL col) { return GetColWidth(col); });
    DrawSpans(pDC, rowSpans, colSpans);
    originY = (rowSpans.empty() ? originY : rowSpans.back().End()) + kPrintBandGap;
  }
  if (scale < 1.0) {
    pDC->SetWindowExt(windowExt.cx, windowExt.cy);
    pDC->SetViewportExt(viewportExt.cx, viewportExt.cy);
  }
  SetPrinting(printing);
}

void CGXGridCore::OnGridEndPrinting(CDC*, CPrintInfo*) {
  m_printRowPages.clear();
  m_printColPages.clear();
  m_nPrintBands = 1;
  m_dPrintScale = 1.0;
}

void CGXGridCore::OnPrintHeaderAndFooter(CDC*, CPrintInfo*) {}
