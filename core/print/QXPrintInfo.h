#pragma once
// The page layout of a profile document's printouts: the page margins, the
// printer fonts of the page header, footer and title, and the header and
// footer lines (left, centre and right lists, one printed line an entry),
// with the measuring and drawing of them that every printable view uses.
//
// The page margins (left, top, right, bottom, in thousandths of an inch from
// the paper's edges) are one set for the whole program: a change applies to
// the printouts of every view and document. A print information loads them,
// with its own paper orientation, from the main frame's workspace store when
// it is made and saves them there when it goes, so the page setup outlives
// the program; a profile that keeps a page of its own sets both as it is
// opened.
//
// The fonts exist only between a view's begin and end of printing; the
// drawing operations do nothing without their font.

#include "platform/mfc/DC.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/StringCollections.h"

class CGXProperties;

class CQXPrintInfo : public CObject {
  DECLARE_DYNAMIC(CQXPrintInfo)

 public:
  // From the top edge to the first header line, and from the bottom edge to
  // the last footer line; these do not change with the page setup.
  static constexpr int kHeaderOffset = 500;
  static constexpr int kFooterOffset = 500;
  // Thousandths of an inch between a block and the page content.
  static constexpr int kBlockGap = 200;
  // The widest margin a page setup takes.
  static constexpr int kMaxMargin = 100000;
  static constexpr LPCTSTR kSection = "QXPrintInformation";

  // No fonts, empty lines, orientation 0; then the settings are loaded.
  CQXPrintInfo();
  // Saves the settings.
  ~CQXPrintInfo() override;
  CQXPrintInfo(const CQXPrintInfo&) = delete;
  CQXPrintInfo& operator=(const CQXPrintInfo&) = delete;

  static void GetMargins(CRect& margins);
  static void SetMargins(const CRect& margins);

  // 1 portrait, 2 landscape, as the printer settings count; 0 when never set.
  int GetPaperOrientation() const { return m_nPaperOrientation; }
  void SetPaperOrientation(int nOrientation) { m_nPaperOrientation = nOrientation; }

  // Makes the fonts that do not exist yet for the printer context: header
  // 7 pt, footer 6.5 pt, bold title 9 pt, all "Tahoma".
  void CreateFonts(CDC* pDC);
  void DeleteFonts(CDC* pDC);
  BOOL HasFonts() const;

  void SetHeader(const CStringArray& left, const CStringArray& centre, const CStringArray& right);
  void SetFooter(const CStringArray& left, const CStringArray& centre, const CStringArray& right);
  void GetHeader(CStringArray& left, CStringArray& centre, CStringArray& right) const;
  void GetFooter(CStringArray& left, CStringArray& centre, CStringArray& right) const;
  void ClearHeader();
  void ClearFooter();

  // The height of "A" in the font (the context's own font when the font was
  // never made), in logical units.
  int GetLineHeight(CDC* pDC, CFont* pFont);
  // Heights in thousandths of an inch: the header's and footer's tallest
  // list of lines plus their offset and the gap, one title line plus the gap.
  int GetHeaderHeight(CDC* pDC);
  int GetFooterHeight(CDC* pDC);
  int GetTitleHeight(CDC* pDC);

  // The shared margins with the top lowered below the header and the bottom
  // raised above the footer where those are taller: the frame of a page's
  // content, in thousandths of an inch. Needs the fonts.
  void GetContentMargins(CDC* pDC, CRect& margins);

  // Turns margins in thousandths of an inch from the paper's edges into
  // logical distances from the edges of the printable area; a margin that
  // falls inside the printer's unprintable border becomes 0.
  void MarginsToLogical(CDC* pDC, CRect* pMargins);
  // A grid printed as a section: the fonts are made and the grid's page
  // margins leave room for the header, the footer and, between the header
  // and the grid, the section's title.
  void SetGridMargins(CDC* pDC, CGXProperties* pProperties);

  // The header lines from the header offset down, with a rule under them;
  // the footer lines ending at the footer offset, with a rule over them; the
  // title centred at the larger of the top margin and the header height.
  void DrawHeader(CDC* pDC, CPrintInfo* pInfo);
  void DrawFooter(CDC* pDC, CPrintInfo* pInfo);
  void DrawTitle(CDC* pDC, CPrintInfo* pInfo, const CString& title);

  // Through the main frame's workspace store, when the main window is the
  // framework's frame and has one; otherwise nothing happens.
  void LoadSettings();
  void SaveSettings() const;

 private:
  struct Block;
  enum class Column { Left, Centre, Right };
  // The font and the lists of lines of the header or the footer.
  Block HeaderBlock();
  Block FooterBlock();
  // The height of so many lines of the font, in thousandths of an inch.
  int LinesHeight(CDC* pDC, int lines, CFont* pFont);
  // Draws the lines from y down, one column of the space between the
  // converted margins: from its left edge, around its centre or up to its
  // right edge.
  void DrawLines(CDC* pDC, const CStringArray& lines, Column column, const CRect& margins, int y, int lineHeight);
  void DrawBlock(CDC* pDC, const Block& block, const CRect& margins, int y, int lineHeight);
  // The page's printable size in logical units.
  static CSize PageSize(CDC* pDC);

  int m_nPaperOrientation = 0;
  CFont m_headerFont;
  CFont m_footerFont;
  CFont m_titleFont;
  CStringArray m_headerLeft;
  CStringArray m_footerLeft;
  CStringArray m_headerCentre;
  CStringArray m_footerCentre;
  CStringArray m_headerRight;
  CStringArray m_footerRight;
};
