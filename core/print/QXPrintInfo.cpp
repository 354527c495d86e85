/*
 * Keeps a printed page's header and footer texts in three columns each and their fonts, measures
 * the room they and a title take, and draws them. Margins are shared by every instance, in
 * thousandths of an inch; each object reads them and its paper orientation from the workspace when
 * made and writes them back when destroyed. CreateFonts must run before the draw calls, which do
 * nothing without their font, and before the heights, which otherwise measure with the device's
 * current font. SetGridMargins turns margins plus header, footer and title room into logical units
 * for a grid.
 */
#include "core/print/QXPrintInfo.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "platform/grid/GXProperties.h"

IMPLEMENT_DYNAMIC(CQXPrintInfo, CObject)

namespace {

constexpr LPCTSTR kFaceName = "Tahoma";
// Tenths of a point.
constexpr int kHeaderPoints = 70;
constexpr int kFooterPoints = 65;
constexpr int kTitlePoints = 90;

// The keys of the shared margins, in the order left, top, right, bottom.
constexpr LPCTSTR kMarginKeys[] = {"LeftMargin", "TopMargin", "RightMargin", "BottomMargin"};
constexpr LPCTSTR kOrientationKey = "PaperOrientation";

// One set of margins for all objects, made on first use, in thousandths of an inch: 500 is half an
// inch, 1000 one inch.
CRect& SharedMargins() {
  static CRect margins(500, 1000, 500, 1000);
  return margins;
}

// The sides of the margins, in the order of their keys.
constexpr LONG RECT::*kMarginSides[] = {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom};

// Settings come from a file anybody can edit: the arithmetic must not
// overflow whatever they hold.
int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The line count of the tallest column; e.g. left 2, centre 0, right 3 gives 3.
int MaxLines(std::initializer_list<const CStringArray*> lists) {
  INT_PTR lines = 0;
  for (const CStringArray* list : lists) lines = std::max(lines, list->GetSize());
  return static_cast<int>(lines);
}

bool HasFont(const CFont& font) { return font.GetSafeHandle() != nullptr; }

}  // namespace

// Points into this object's members, so a block is valid only while the object lives.
struct CQXPrintInfo::Block {
  CFont* font;
  const CStringArray* left;
  const CStringArray* centre;
  const CStringArray* right;
  int Lines() const { return MaxLines({left, centre, right}); }
};

// Reloading overwrites any margins another object has set but not yet saved by being destroyed.
CQXPrintInfo::CQXPrintInfo() { LoadSettings(); }

CQXPrintInfo::~CQXPrintInfo() { SaveSettings(); }

void CQXPrintInfo::GetMargins(CRect& margins) { margins = SharedMargins(); }

void CQXPrintInfo::SetMargins(const CRect& margins) { SharedMargins() = margins; }

// Only fonts not yet made are created, so later calls keep the first device's fonts until
// DeleteFonts.
void CQXPrintInfo::CreateFonts(CDC* pDC) {
  if (!HasFont(m_headerFont)) m_headerFont.CreatePointFont(kHeaderPoints, kFaceName, pDC);
  if (!HasFont(m_footerFont)) m_footerFont.CreatePointFont(kFooterPoints, kFaceName, pDC);
  if (!HasFont(m_titleFont)) {
    LOGFONT title;
    // CreatePointFontIndirect reads lfHeight in tenths of a point: 90 is 9 points.
    title.lfHeight = kTitlePoints;
    title.lfWeight = FW_BOLD;
    title.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(title.lfFaceName, kFaceName, LF_FACESIZE - 1);
    m_titleFont.CreatePointFontIndirect(&title, pDC);
  }
}

// Leaves all three fonts unmade, so the next CreateFonts builds them for its device.
void CQXPrintInfo::DeleteFonts(CDC*) {
  for (CFont* font : {&m_headerFont, &m_footerFont, &m_titleFont}) {
    if (HasFont(*font)) font->DeleteObject();
  }
}

BOOL CQXPrintInfo::HasFonts() const { return HasFont(m_headerFont) && HasFont(m_footerFont) && HasFont(m_titleFont); }

void CQXPrintInfo::SetHeader(const CStringArray& left, const CStringArray& centre, const CStringArray& right) {
  m_headerLeft.Copy(left);
  m_headerCentre.Copy(centre);
  m_headerRight.Copy(right);
}

void CQXPrintInfo::SetFooter(const CStringArray& left, const CStringArray& centre, const CStringArray& right) {
  m_footerLeft.Copy(left);
  m_footerCentre.Copy(centre);
  m_footerRight.Copy(right);
}

void CQXPrintInfo::GetHeader(CStringArray& left, CStringArray& centre, CStringArray& right) const {
  left.Copy(m_headerLeft);
  centre.Copy(m_headerCentre);
  right.Copy(m_headerRight);
}

void CQXPrintInfo::GetFooter(CStringArray& left, CStringArray& centre, CStringArray& right) const {
  left.Copy(m_footerLeft);
  centre.Copy(m_footerCentre);
  right.Copy(m_footerRight);
}

void CQXPrintInfo::ClearHeader() {
  m_headerLeft.RemoveAll();
  m_headerCentre.RemoveAll();
  m_headerRight.RemoveAll();
}

void CQXPrintInfo::ClearFooter() {
  m_footerLeft.RemoveAll();
  m_footerCentre.RemoveAll();
  m_footerRight.RemoveAll();
}

CQXPrintInfo::Block CQXPrintInfo::HeaderBlock() {
  return {&m_headerFont, &m_headerLeft, &m_headerCentre, &m_headerRight};
}

CQXPrintInfo::Block CQXPrintInfo::FooterBlock() {
  return {&m_footerFont, &m_footerLeft, &m_footerCentre, &m_footerRight};
}

int CQXPrintInfo::GetLineHeight(CDC* pDC, CFont* pFont) {
  if (!pDC) return 0;
  // The font is selected only when it exists and is not already current, and the previous one is
  // put back after measuring; the height of "A" stands for every line.
  const bool select = pFont && HasFont(*pFont) && pDC->GetCurrentFont() != pFont;
  CFont* oldFont = select ? pDC->SelectObject(pFont) : nullptr;
  const int height = pDC->GetTextExtent("A", 1).cy;
  if (select) pDC->SelectObject(oldFont);
  return height;
}

int CQXPrintInfo::LinesHeight(CDC* pDC, int lines, CFont* pFont) {
  if (!pDC) return 0;
  // Lines times line height in logical units, turned into device pixels and then thousandths of an
  // inch: 3 lines of 50 pixels at 600 per inch give 150 * 1000 / 600 = 250.
  SIZE extent{0, ToInt(static_cast<long long>(lines) * GetLineHeight(pDC, pFont))};
  pDC->LPtoDP(&extent);
  const int pixelsPerInch = pDC->GetDeviceCaps(LOGPIXELSY);
  // The absolute value, since a mapping mode with y upward gives a negative height.
  const long long device = std::abs(static_cast<long long>(extent.cy));
  // With no resolution reported, device units are returned as they are.
  return ToInt(pixelsPerInch > 0 ? device * 1000 / pixelsPerInch : device);
}

// Header lines plus the offset above them and the gap below, all in thousandths of an inch.
int CQXPrintInfo::GetHeaderHeight(CDC* pDC) {
  return LinesHeight(pDC, HeaderBlock().Lines(), &m_headerFont) + kHeaderOffset + kBlockGap;
}

int CQXPrintInfo::GetFooterHeight(CDC* pDC) {
  return LinesHeight(pDC, FooterBlock().Lines(), &m_footerFont) + kFooterOffset + kBlockGap;
}

int CQXPrintInfo::GetTitleHeight(CDC* pDC) { return LinesHeight(pDC, 1, &m_titleFont) + kBlockGap; }

// Top and bottom grow to fit header and footer but never shrink; a top of 1000 with a header
// needing 1200 becomes 1200.
void CQXPrintInfo::GetContentMargins(CDC* pDC, CRect& margins) {
  margins = SharedMargins();
  margins.top = std::max(static_cast<int>(margins.top), GetHeaderHeight(pDC));
  margins.bottom = std::max(static_cast<int>(margins.bottom), GetFooterHeight(pDC));
}

// Turns margins from thousandths of an inch into logical units measured from the printable area's
// edges rather than the paper's.
void CQXPrintInfo::MarginsToLogical(CDC* pDC, CRect* pMargins) {
  if (!pDC || !pMargins) return;
  const int horzRes = pDC->GetDeviceCaps(HORZRES);
  const int vertRes = pDC->GetDeviceCaps(VERTRES);
  // A device that is no printer has no unprintable strip.
  POINT offset{0, 0};
  POINT paper{horzRes, vertRes};
  // A failed or unsupported escape means no offset and paper the size of the printable area, so
  // every strip is 0.
  if (pDC->Escape(GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0) offset = POINT{0, 0};
  if (pDC->Escape(GETPHYSPAGESIZE, 0, nullptr, &paper) <= 0) paper = POINT{horzRes, vertRes};
  const long long perInchX = pDC->GetDeviceCaps(LOGPIXELSX);
  const long long perInchY = pDC->GetDeviceCaps(LOGPIXELSY);
  // The unprintable strip on each side of the paper.
  const long long stripLeft = offset.x;
  const long long stripTop = offset.y;
  // Paper width less the printable width and the left strip; paper 5100, printable 4800, offset
  // 150 gives 150.
  const long long stripRight = static_cast<long long>(paper.x) - horzRes - offset.x;
  const long long stripBottom = static_cast<long long>(paper.y) - vertRes - offset.y;
  const auto side = [](long long margin, long long perInch, long long strip) {
    // A margin inside the strip becomes 0: 100 at 600 per inch is 60 pixels, less a 150 strip
    // gives 0.
    return ToInt(std::max(0LL, margin * perInch / 1000 - strip));
  };
  POINT corners[2] = {{side(pMargins->left, perInchX, stripLeft), side(pMargins->top, perInchY, stripTop)},
                      {side(pMargins->right, perInchX, stripRight), side(pMargins->bottom, perInchY, stripBottom)}};
  // The four distances are converted as two points, in the current mapping mode.
  pDC->DPtoLP(corners, 2);
  *pMargins = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

CSize CQXPrintInfo::PageSize(CDC* pDC) {
  // The printable area in logical units, its sign dropped for mapping modes with y upward.
  SIZE page{pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
  pDC->DPtoLP(&page);
  return CSize(std::abs(static_cast<int>(page.cx)), std::abs(static_cast<int>(page.cy)));
}

void CQXPrintInfo::DrawLines(CDC* pDC, const CStringArray& lines, Column column, const CRect& margins, int y,
                             int lineHeight) {
  const int xLeft = margins.left;
  const int xRight = PageSize(pDC).cx - margins.right;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines.GetAt(i);
    const int width = pDC->GetTextExtent(line).cx;
    // Centre puts the text's middle halfway between the margins, right ends it at the right
    // margin; xLeft 100, xRight 900, width 200 give 400 and 700.
    const int x = column == Column::Left ? xLeft : column == Column::Centre ? xLeft + (xRight - xLeft) / 2 - width / 2
                                                                             : xRight - width;
    // Each line sits lineHeight below the one before; DrawTitle passes 0 because it draws a single
    // line.
    pDC->TextOut(x, y + static_cast<int>(i) * lineHeight, line);
  }
}

void CQXPrintInfo::DrawBlock(CDC* pDC, const Block& block, const CRect& margins, int y, int lineHeight) {
  DrawLines(pDC, *block.left, Column::Left, margins, y, lineHeight);
  DrawLines(pDC, *block.centre, Column::Centre, margins, y, lineHeight);
  DrawLines(pDC, *block.right, Column::Right, margins, y, lineHeight);
}

void CQXPrintInfo::DrawHeader(CDC* pDC, CPrintInfo*) {
  if (!pDC || !HasFont(m_headerFont)) return;
  const Block block = HeaderBlock();
  CFont* oldFont = pDC->SelectObject(block.font);
  // Only left, top and right are used; the header starts kHeaderOffset below the paper top, less
  // the unprintable strip.
  CRect margins(SharedMargins().left, kHeaderOffset, SharedMargins().right, 0);
  MarginsToLogical(pDC, &margins);
  const int lineHeight = GetLineHeight(pDC, block.font);
  DrawBlock(pDC, block, margins, margins.top, lineHeight);
  if (const int lines = block.Lines(); lines > 0) {
    // One unit below the last header line: top 60 and 3 lines of 50 put the rule at 211.
    const int rule = margins.top + lineHeight * lines + 1;
    pDC->MoveTo(margins.left, rule);
    pDC->LineTo(PageSize(pDC).cx - margins.right, rule);
  }
  pDC->SelectObject(oldFont);
}

void CQXPrintInfo::DrawFooter(CDC* pDC, CPrintInfo*) {
  if (!pDC || !HasFont(m_footerFont)) return;
  const Block block = FooterBlock();
  CFont* oldFont = pDC->SelectObject(block.font);
  CRect margins(SharedMargins().left, 0, SharedMargins().right, kFooterOffset);
  MarginsToLogical(pDC, &margins);
  const int lineHeight = GetLineHeight(pDC, block.font);
  const int lines = block.Lines();
  // The last footer line ends margins.bottom above the printable bottom: height 6000, 2 lines of
  // 50, bottom 90 give y 5810; the rule goes one unit above.
  const int y = PageSize(pDC).cy - (lines * lineHeight + margins.bottom);
  DrawBlock(pDC, block, margins, y, lineHeight);
  if (lines > 0) {
    pDC->MoveTo(margins.left, y - 1);
    pDC->LineTo(PageSize(pDC).cx - margins.right, y - 1);
  }
  pDC->SelectObject(oldFont);
}

void CQXPrintInfo::DrawTitle(CDC* pDC, CPrintInfo*, const CString& title) {
  if (!pDC || !HasFont(m_titleFont)) return;
  CRect content;
  // The title sits at the content top, below the header room, centred between the shared side
  // margins.
  GetContentMargins(pDC, content);
  CFont* oldFont = pDC->SelectObject(&m_titleFont);
  CRect margins(content.left, content.top, content.right, 0);
  MarginsToLogical(pDC, &margins);
  CStringArray line;
  line.Add(title);
  DrawLines(pDC, line, Column::Centre, margins, margins.top, 0);
  pDC->SelectObject(oldFont);
}

void CQXPrintInfo::LoadSettings() {
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!store) return;
  CRect& margins = SharedMargins();
  for (int i = 0; i < 4; ++i) {
    int value = 0;
    // A stored value is taken only when GetProfileInt returns nonzero; otherwise the current one
    // stays.
    if (store->GetProfileInt(kSection, kMarginKeys[i], &value, margins.*kMarginSides[i])) {
      margins.*kMarginSides[i] = value;
    }
  }
  int orientation = 0;
  if (store->GetProfileInt(kSection, kOrientationKey, &orientation, m_nPaperOrientation)) {
    m_nPaperOrientation = orientation;
  }
}

void CQXPrintInfo::SaveSettings() const {
  CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace();
  if (!store) return;
  const CRect& margins = SharedMargins();
  for (int i = 0; i < 4; ++i) store->WriteProfileInt(kSection, kMarginKeys[i], margins.*kMarginSides[i]);
  store->WriteProfileInt(kSection, kOrientationKey, m_nPaperOrientation);
}

void CQXPrintInfo::SetGridMargins(CDC* pDC, CGXProperties* pProperties) {
  // Fonts come first because the heights measured below depend on them.
  CreateFonts(pDC);
  if (!pProperties) return;
  CRect margins;
  GetContentMargins(pDC, margins);
  // Title room is added too, so the grid's content starts below the title DrawTitle draws at the
  // content top.
  margins.top += GetTitleHeight(pDC);
  MarginsToLogical(pDC, &margins);
  // The order here is top, left, bottom, right, unlike CRect's left, top, right, bottom.
  pProperties->SetMargins(margins.top, margins.left, margins.bottom, margins.right);
}
