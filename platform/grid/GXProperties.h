#pragma once
// How the grid looks on screen and on paper: grid lines, colours, margins of
// the printed page and where the grid sits in its window.

#include "platform/mfc/Object.h"
#include "platform/win32/WinGdi.h"

// Colour entries of the properties.
#define GX_COLOR_GRIDLINES 0
#define GX_COLOR_FIXEDLINES 1
#define GX_COLOR_TRACKINGLINE 2
#define GX_COLOR_DRAGGINGLINE 3
#define GX_COLOR_BACKGROUND 4
#define GX_COLOR_COUNT 5

class CGXProperties : public CObject {
 public:
  CGXProperties();

  void SetDisplayHorzLines(BOOL b) { m_bDisplayHorzLines = b; }
  BOOL GetDisplayHorzLines() const { return m_bDisplayHorzLines; }
  void SetDisplayVertLines(BOOL b) { m_bDisplayVertLines = b; }
  BOOL GetDisplayVertLines() const { return m_bDisplayVertLines; }

  // The colour of an entry (GX_COLOR_*); black for an entry that is not there.
  COLORREF GetColor(int nIndex) const;
  void SetColor(int nIndex, COLORREF color);

  // Margins of the printed page around the grid, in the printer context's
  // logical units.
  void SetMargins(int top, int left, int bottom, int right);
  void GetMargins(int& top, int& left, int& bottom, int& right) const;

  // Whether the row and column headers are printed (repeated on each page).
  void SetPrintRowHeaders(BOOL b) { m_bPrintRowHeaders = b; }
  BOOL GetPrintRowHeaders() const { return m_bPrintRowHeaders; }
  void SetPrintColHeaders(BOOL b) { m_bPrintColHeaders = b; }
  BOOL GetPrintColHeaders() const { return m_bPrintColHeaders; }

  void SetCenterHorizontal(BOOL b) { m_bCenterHorizontal = b; }
  BOOL GetCenterHorizontal() const { return m_bCenterHorizontal; }
  void SetCenterVertical(BOOL b) { m_bCenterVertical = b; }
  BOOL GetCenterVertical() const { return m_bCenterVertical; }

 private:
  BOOL m_bDisplayHorzLines = TRUE;
  BOOL m_bDisplayVertLines = TRUE;
  COLORREF m_colors[GX_COLOR_COUNT];
  int m_nTop = 72;
  int m_nLeft = 72;
  int m_nBottom = 72;
  int m_nRight = 72;
  BOOL m_bPrintRowHeaders = TRUE;
  BOOL m_bPrintColHeaders = TRUE;
  BOOL m_bCenterHorizontal = FALSE;
  BOOL m_bCenterVertical = FALSE;
};
