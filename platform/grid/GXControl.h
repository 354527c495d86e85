#pragma once
// Cell controls. A grid registers one object per control id and every cell
// whose style names that id is drawn and edited by it. One object serves
// all its cells: it draws any cell on request, and it is bound to the
// current cell (Init) while that cell is shown or edited.
//
// Each control class carries a control-class record (its name and its base
// class's record) so that callers can ask whether a registered control is of
// a class: GRID_DECLARE_CONTROL / GRID_IMPLEMENT_CONTROL.

#include <memory>
#include <vector>

#include "platform/grid/GXStyle.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/Geometry.h"

class CDC;
class CGXGridCore;
class CGXControl;

struct CGXControlClass {
  const char* m_lpszClassName;
  const CGXControlClass* (*m_pfnGetBaseClass)();
  BOOL IsDerivedFrom(const CGXControlClass* pBase) const;
};

#define GRID_DECLARE_CONTROL(class_name)                 \
 public:                                                 \
  static const CGXControlClass* GetControlClass();       \
  static const CGXControlClass* _GetControlBaseClass();  \
  const CGXControlClass* GetRuntimeControlClass() const override;

#define GRID_IMPLEMENT_CONTROL(class_name, base_class)                                                  \
  const CGXControlClass* class_name::GetControlClass() {                                              \
    static const CGXControlClass record = {#class_name, &class_name::_GetControlBaseClass};           \
    return &record;                                                                                   \
  }                                                                                                   \
  const CGXControlClass* class_name::_GetControlBaseClass() { return base_class::GetControlClass(); } \
  const CGXControlClass* class_name::GetRuntimeControlClass() const { return GetControlClass(); }

// A small part of a cell control that takes clicks, such as a button.
class CGXChild {
 public:
  explicit CGXChild(CGXControl* pComposite) : m_pComposite(pComposite) {}
  virtual ~CGXChild() = default;
  CGXChild(const CGXChild&) = delete;
  CGXChild& operator=(const CGXChild&) = delete;

  virtual void Draw(CDC* pDC, BOOL bActive);
  virtual BOOL LButtonDown(UINT nFlags, CPoint pt);
  virtual BOOL LButtonUp(UINT nFlags, CPoint pt);
  virtual BOOL MouseMove(UINT nFlags, CPoint pt);

  void SetRect(const CRect& rect) { m_rect = rect; }
  const CRect& GetRect() const { return m_rect; }
  BOOL Intersects(CPoint pt) const { return m_rect.PtInRect(pt); }
  BOOL HasFocus() const { return m_bFocus; }
  void SetFocus(BOOL bFocus) { m_bFocus = bFocus; }
  BOOL IsPressed() const { return m_bPressed; }

 protected:
  CGXControl* m_pComposite;
  CRect m_rect;
  BOOL m_bFocus = FALSE;
  BOOL m_bPressed = FALSE;
};

// A push button inside a cell: a click tells the control (OnClickedButton).
class CGXButton : public CGXChild {
 public:
  explicit CGXButton(CGXControl* pComposite) : CGXChild(pComposite) {}
  void Draw(CDC* pDC, BOOL bActive) override;
  BOOL LButtonDown(UINT nFlags, CPoint pt) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt) override;
  BOOL MouseMove(UINT nFlags, CPoint pt) override;
};

class CGXControl {
 public:
  explicit CGXControl(CGXGridCore* pGrid);
  virtual ~CGXControl();
  CGXControl(const CGXControl&) = delete;
  CGXControl& operator=(const CGXControl&) = delete;

  static const CGXControlClass* GetControlClass();
  virtual const CGXControlClass* GetRuntimeControlClass() const { return GetControlClass(); }
  BOOL IsKindOf(const CGXControlClass* pClass) const { return GetRuntimeControlClass()->IsDerivedFrom(pClass); }

  CGXGridCore* Grid() const { return m_pGrid; }

  // Binding to the current cell.
  virtual void Init(ROWCOL nRow, ROWCOL nCol);
  BOOL IsInit() const { return m_nRow != 0 || m_nCol != 0; }
  ROWCOL GetRow() const { return m_nRow; }
  ROWCOL GetCol() const { return m_nCol; }
  // The composed style of the cell the control is bound to, loaded on first
  // use after Init.
  const CGXStyle* NeedStyle();
  // Forgets the bound cell's edits.
  virtual void Reset();

  // Drawing any cell.
  virtual void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                    const CGXStyle* pStandardStyle);
  virtual void DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bErase = FALSE);
  // Selects the cell's font into the context; returns the font selected before.
  CFont* LoadFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pStandardStyle);
  // The text area of a cell: the cell rectangle less its margins.
  virtual CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr);
  // The size a cell needs for content of the given size.
  virtual CSize AddBorders(CSize size, const CGXStyle& style);
  virtual BOOL CanFloatCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, BOOL bFloatCell);
  // Places the children of the cell drawn in rect.
  virtual void OnInitChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect);

  // Values. SetValue loads the bound cell's text into the control; GetValue
  // gives what the control holds; GetControlText is the text the grid copies
  // for a cell (the raw value, or the control's text when none is given);
  // SetControlText stores a pasted text into a cell.
  virtual void SetValue(LPCTSTR pszRawValue);
  virtual BOOL GetValue(CString& strResult);
  virtual BOOL GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue,
                              const CGXStyle& style);
  // The text the cell shows when drawn with the style: what Draw writes and
  // what fitting a column to its texts measures. The control text of the
  // style's value unless a control shows it otherwise.
  virtual BOOL GetDrawnText(CString& strResult, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style);
  virtual BOOL SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                              const CGXStyle* pOldStyle = nullptr);

  // Editing the bound cell.
  virtual BOOL IsActive() { return m_bActive; }
  virtual void SetActive(BOOL bActive) { m_bActive = bActive; }
  virtual BOOL CanEdit() { return FALSE; }
  virtual BOOL GetCurrentText(CString& strResult);
  virtual void SetCurrentText(const CString& str);
  virtual BOOL GetModify() { return m_bModified; }
  virtual void SetModify(BOOL bModified) { m_bModified = bModified; }
  virtual BOOL IsReadOnly();
  // Whether the Delete key may clear the cell.
  virtual BOOL OnDeleteCell() { return !IsReadOnly(); }
  virtual BOOL OnValidate() { return TRUE; }
  // Writes the control's text into the bound cell.
  virtual BOOL Store();
  virtual void Hide();

  // Input while the control is bound to the current cell; TRUE when handled.
  virtual BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState);
  virtual BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState);
  virtual BOOL LButtonDblClk(UINT nFlags, CPoint pt);
  virtual BOOL MouseMove(UINT nFlags, CPoint pt, UINT nHitState);
  virtual BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
  // A child button was clicked; tells the grid (OnClickedButtonRowCol).
  virtual void OnClickedButton(CGXChild* pChild);

  // The control owns its children.
  void AddChild(CGXChild* pChild);
  const std::vector<std::unique_ptr<CGXChild>>& Children() const { return m_children; }
  CGXChild* ChildAt(CPoint pt) const;

 protected:
  // Draws the text of a cell in its text rectangle with the style's font
  // (filled from the standard style), alignment, wrapping and ellipsis.
  void DrawCellText(CDC* pDC, const CRect& rect, const CString& text, const CGXStyle& style,
                    const CGXStyle* pStandardStyle);

  CGXGridCore* m_pGrid;
  ROWCOL m_nRow = 0;
  ROWCOL m_nCol = 0;
  std::unique_ptr<CGXStyle> m_pStyle;
  CString m_strText;  // the bound cell's text while it is being edited
  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
  std::vector<std::unique_ptr<CGXChild>> m_children;
  CGXChild* m_pCapturedChild = nullptr;
  CFont m_cellFont;  // the font LoadFont selects
};
