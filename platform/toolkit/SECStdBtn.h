#pragma once
// A button of a toolkit toolbar: a command id, a style and the image of its
// command. Buttons of other kinds (a combo box in the bar) derive from it and
// register their button class, so that a toolbar can make them from its
// button map.

#include "platform/mfc/Geometry.h"
#include "platform/win32/CommCtrl.h"

class CWnd;
class QAction;
class SECCustomToolBar;
class SECStdBtn;

// Button styles.
#define TBBS_BUTTON 0x0000u
#define TBBS_SEPARATOR 0x0001u
#define TBBS_CHECKBOX 0x0002u
#define TBBS_CHECKED 0x0100u
#define TBBS_DISABLED 0x0400u

// A kind of button, as button maps name it.
struct SECButtonClass {
  const char* m_lpszClassName;
  SECStdBtn* (*m_pfnCreateButton)();
};

// One entry of a button map: the button of command m_nID is made of that
// class. Window buttons use the control's id, width and window style.
struct SECBtnMapEntry {
  SECButtonClass* m_pBtnClass = nullptr;
  UINT m_nID = 0;
  UINT m_nStyle = 0;
  UINT m_nControlID = 0;
  int m_nWidth = 0;
  DWORD m_dwControlStyle = 0;
};

class SECStdBtn {
 public:
  SECStdBtn() = default;
  virtual ~SECStdBtn() = default;
  SECStdBtn(const SECStdBtn&) = delete;
  SECStdBtn& operator=(const SECStdBtn&) = delete;

  static SECButtonClass* GetButtonClass();

  // Joins the toolbar as the button of command nID; a window button makes
  // its window here, from the map entry (null for a plain button). FALSE
  // when the button cannot be made.
  virtual BOOL Init(SECCustomToolBar* pToolBar, UINT nID, UINT nStyle, const SECBtnMapEntry* pEntry);
  // The button's own answer for a tooltip at the point (in the toolbar's
  // coordinates); -1 leaves the answer to the toolbar.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
  // The window of a window button; null for a plain one.
  virtual CWnd* GetButtonWnd() { return nullptr; }
  virtual void SetEnabled(BOOL bEnabled);
  virtual void SetChecked(BOOL bChecked);

  UINT m_nID = 0;
  UINT m_nStyle = 0;
  SECCustomToolBar* m_pToolBar = nullptr;
  // The button's place in the Qt toolbar.
  QAction* m_pAction = nullptr;
};
