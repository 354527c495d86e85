#pragma once
// Cell tips: a plug-in that watches the mouse over its grid and, when the
// mouse has rested on a cell for the grid's cell-tip delay, asks whether the
// cell needs a tip (NeedsTip), makes a tip window with its factory, asks
// whether the window will do (AcceptsTip), lets it be filled
// (InitializeTip) and shows it (ShowCellTip). Moving to another cell, out of
// the grid, or the grid's window going inactive or hidden hides it. A mouse
// button going down hides it too, and no tip comes for that cell until the
// pointer has moved to another one: a click on an instructions row opens a
// dialog, which a tip due for the row must not cover.

#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/grid/GXPluginComponent.h"
#include "platform/grid/GridTypes.h"
#include "platform/mfc/Font.h"

class QLabel;

// A tip window: a small popup with a rectangle in screen coordinates.
class CGXCellTipWnd {
 public:
  virtual ~CGXCellTipWnd();
  void SetTipRect(const CRect& rect) { m_rectTip = rect; }
  const CRect& GetTipRect() const { return m_rectTip; }
  // The client rectangle: the tip rectangle moved to (0, 0).
  void GetClientRect(LPRECT rect) const;
  virtual void Show();
  virtual void Hide();
  BOOL IsShown() const { return m_bShown; }

 protected:
  // The text the popup shows.
  virtual CString ShownText() const { return CString(); }
  CRect m_rectTip;
  BOOL m_bShown = FALSE;
  QPointer<QLabel> m_label;
};

// A tip window that shows a text, in a font, inside a text rectangle.
class CGXTextCellTipWnd : public CGXCellTipWnd {
 public:
  void SetText(const CString& text) { m_strText = text; }
  const CString& GetText() const { return m_strText; }
  void SetFont(const LOGFONT& font) { m_font = font; }
  const LOGFONT& GetFont() const { return m_font; }
  void SetTextRect(const CRect& rect) { m_rectText = rect; }
  const CRect& GetTextRect() const { return m_rectText; }
  void Show() override;

 protected:
  CString ShownText() const override { return m_strText; }

 private:
  CString m_strText;
  LOGFONT m_font;
  CRect m_rectText;
};

// Makes the tip windows of a plug-in; plug-ins name their factory by its
// run-time class.
class CGXCellTipWndFactory : public CObject {
  DECLARE_DYNCREATE(CGXCellTipWndFactory)

 public:
  virtual std::unique_ptr<CGXCellTipWnd> CreateTipWnd();
};

class CGXCellTipPlugin : public CGXPluginComponent {
  DECLARE_DYNAMIC(CGXCellTipPlugin)

 public:
  // bTextTips and bCellTips: which tips the plug-in shows; nDelay: the rest
  // in milliseconds before a tip shows (the grid's cell-tip delay wins when
  // cell tips are enabled on the grid).
  CGXCellTipPlugin(CGXGridCore* pGrid, CRuntimeClass* pTipWndFactory, BOOL bTextTips = TRUE, BOOL bCellTips = TRUE,
                   UINT nDelay = 500);
  ~CGXCellTipPlugin() override;

  virtual BOOL NeedsTip();
  virtual BOOL AcceptsTip(CGXCellTipWnd* pTipWnd);
  virtual void InitializeTip(CGXCellTipWnd* pTipWnd);
  // Makes, fills and shows the tip of the cell under the mouse.
  virtual BOOL ShowCellTip();
  void HideCellTip();

  void OnGridMouseMove(UINT nFlags, CPoint point) override;
  void OnGridMouseLeave() override;
  void OnGridMouseDown() override;
  // The mouse has rested long enough.
  void OnMouseRest();

  ROWCOL GetRow() const { return m_nRow; }
  ROWCOL GetCol() const { return m_nCol; }
  CGXCellTipWnd* GetTipWnd() const { return m_pTipWnd.get(); }

 protected:
  ROWCOL m_nRow = GX_INVALID;
  ROWCOL m_nCol = GX_INVALID;
  CPoint m_ptMouse;

 private:
  std::unique_ptr<CGXCellTipWndFactory> m_pFactory;
  std::unique_ptr<CGXCellTipWnd> m_pTipWnd;
  BOOL m_bTextTips;
  BOOL m_bCellTips;
  UINT m_nDelay;
  // A button went down since the pointer came to this cell.
  bool m_bPressed = false;
  std::unique_ptr<QTimer> m_timer;
};
