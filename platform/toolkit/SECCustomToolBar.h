#pragma once
// A toolkit toolbar over QToolBar: a row of buttons, each the button of a
// command with its image, or a window (a combo box) standing in the bar.
// Pressing a button sends its command to the bar's command target (the
// frame, unless the manager names another). While the program idles the
// buttons follow their commands' update handlers. The tooltip of a button
// comes from the tool hit test: the button's own answer, else the bar's,
// whose text the bar fetches from the command's string (its second line)
// when the answer asks for it.

#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/String.h"
#include "platform/toolkit/SECStdBtn.h"
#include "platform/toolkit/ToolBarResource.h"

class QToolBar;
class SECToolBarManager;

// Extended bar styles: flat borders in the toolkit's cool look.
#define CBRS_EX_COOLBORDERS 0x0100u

class SECCustomToolBar : public CControlBar {
  DECLARE_DYNCREATE(SECCustomToolBar)
 protected:
  // Made with its own CreateEx, as in the framework: the base's stays hidden.
  using CControlBar::CreateEx;

 public:
  SECCustomToolBar() = default;
  // Deletes the buttons.
  ~SECCustomToolBar() override;

  // The bar in the frame's toolbar area named by the style's CBRS_ALIGN_*
  // bits (the top when none), with the title its floating window shows.
  virtual BOOL CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR, LPCTSTR lpszTitle = nullptr);

  // The images the buttons of each command show.
  void SetButtonImages(const corvant::toolkit::ButtonImages& images);
  // Replaces the buttons: one per id, ID_SEPARATOR (0) for a gap. A command
  // that the map names gets a button of the map's class. FALSE when a
  // button could not be made (the bar then holds the ones before it).
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount, const SECBtnMapEntry* pButtonMap = nullptr);
  // The buttons and images of a TOOLBAR resource; the map as SetButtons
  // takes it. FALSE when the resource does not load or a button not made.
  BOOL LoadToolBar(UINT nIDResource, const SECBtnMapEntry* pButtonMap = nullptr);
  // One more button, before the button at nIndex (at the end for an index
  // past the last); the other buttons, window buttons among them, stay as
  // they are. The map as SetButtons takes it.
  BOOL InsertButton(int nIndex, UINT nID, const SECBtnMapEntry* pButtonMap = nullptr);

  int GetBtnCount() const { return static_cast<int>(m_buttons.size()); }
  SECStdBtn* GetButton(int nIndex) const;
  UINT GetItemID(int nIndex) const;
  // The first button of the command, or -1.
  int CommandToIndex(UINT nID) const;
  // The button's rectangle in the bar's coordinates; empty for a bad index.
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // The button (not a gap) under the point, or -1.
  int ButtonHitTest(CPoint point) const;

  // The tooltip answer at the point: the command id, or -1 for none; with a
  // record, fills the owner, the id and the text (the callback marker: the
  // command's string).
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
  // The tip that shows at the point: the hit test's text, or the command's
  // tooltip string for the callback marker; empty for none.
  CString GetToolTipAt(CPoint point) const;
  // The text behind the callback marker: the second line of the string of
  // the tool's command.
  CString GetToolTipText(const TOOLINFO& ti) const;
  // The tooltip of a command's button: the second line of its string.
  static CString CommandTip(UINT nID);

  void ModifyBarStyleEx(DWORD dwRemove, DWORD dwAdd);
  // Whether the bar is drawn with the cool look's flat borders.
  virtual BOOL CoolBorders() const { return (m_dwExStyle & CBRS_EX_COOLBORDERS) != 0; }

  // Brings every button up to date through the target's update handlers.
  void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  // The manager whose settings (tooltips shown or not) the bar follows.
  void SetManager(SECToolBarManager* pManager) { m_pManager = pManager; }
  // The window that gets the buttons' commands: the one set, else the frame.
  void SetCommandTarget(CWnd* pTarget) { m_pCommandTarget = pTarget; }
  CWnd* GetCommandTarget() const;

  // Larger button images (twice the size).
  void SetLargeButtons(BOOL bLarge);

  QToolBar* GetToolBarWidget() const;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  // Notifications of the buttons' windows go on to the command target.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  DWORD m_dwExStyle = 0;

 private:
  friend class ToolTipFilter;
  void DeleteButtons();
  // Makes the button and puts it before the button at nIndex, or at the end.
  BOOL AddButton(UINT nID, const SECBtnMapEntry* pButtonMap, int nIndex = -1);
  // Shows the tip of the button under the point (bar coordinates) at the
  // screen point.
  bool ShowToolTip(CPoint point, const QPoint& globalPos);
  // With CBRS_FLYBY, the frame's status text is the prompt of the button
  // under the mouse (bar coordinates) while the mouse is on it, and the idle
  // text again once it leaves.
  void ShowFlyBy(CPoint point);
  void EndFlyBy();
  void ApplyLook();

  std::vector<SECStdBtn*> m_buttons;
  corvant::toolkit::ButtonImages m_images;
  SECToolBarManager* m_pManager = nullptr;
  CWnd* m_pCommandTarget = nullptr;
  QObject* m_pToolTipFilter = nullptr;
  bool m_bFlyByShown = false;

  DECLARE_MESSAGE_MAP()
};
