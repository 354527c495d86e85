#pragma once
// A check box cell: the value "1" is ticked, "2" undecided, anything else
// empty. A click in the box (or the space bar on the current cell) toggles
// it through the grid, which then reports OnClickedButtonRowCol. The
// pictures come from a bitmap resource of five 16-pixel pictures side by
// side (empty, ticked, empty disabled, ticked disabled, undecided); without
// one the box is drawn with lines. The style's choice list is its label.

#include <utility>
#include <vector>

#include "platform/grid/GXControl.h"
#include "platform/mfc/Bitmap.h"

// Bits of GetState.
#define GX_CHECK_CHECKED 0x04
#define GX_CHECK_UNDECIDED 0x08
#define GX_CHECK_DISABLED 0x10

class CGXCheckBox : public CGXControl {
  GRID_DECLARE_CONTROL(CGXCheckBox)

 public:
  explicit CGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d = TRUE, UINT nBitmapResourceId = 0,
                       UINT nPrintResourceId = 0);

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;

  // The GX_CHECK_* bits of a cell.
  virtual int GetState(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style);
  // Where the box goes in a cell: left of the label, or as aligned when
  // there is no label.
  virtual CRect ComputeCheckBoxRect(CDC* pDC, const CRect& rcCell, const CString& text, UINT nAlign);
  // The colour a picture's pixel is drawn in.
  virtual COLORREF MapCheckBoxColor(COLORREF color, BOOL bPrinting);
  // Ticks the bound cell or clears it; FALSE when the cell is read-only.
  BOOL Toggle();

  int m_nCheckBoxSize = 13;

 protected:
  // Draws the picture for the state into box.
  void DrawCheckPicture(CDC* pDC, const CRect& box, int state);
  BOOL m_bDraw3d;
  UINT m_nBitmapId;
  UINT m_nPrintBitmapId;
  CBitmap m_bitmap;
  CBitmap m_printBitmap;

 private:
  // A picture of the strip with its colours mapped, kept with the strip it
  // came from and the mapping of each of its colours: another strip, or a
  // colour that maps differently now (a system colour changed), makes it again.
  struct MappedPicture {
    qint64 strip = 0;
    std::vector<std::pair<COLORREF, COLORREF>> colors;
    QImage image;
  };
  static constexpr int kPictureCount = 5;
  const QImage& MappedPictureOf(const QImage& strip, int index, BOOL printing);
  MappedPicture m_pictures[2][kPictureCount];  // on screen, on paper
};
