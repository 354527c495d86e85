#pragma once
// The toolbar manager: keeps a frame's toolbar definitions (title, buttons,
// where they dock), the button images and the button map, makes the
// toolbars of its toolbar class and owns them. Its settings (tooltips, cool
// look, large buttons) apply to all its toolbars; the toolbar customisation
// page changes them.

#include <string>
#include <vector>

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/String.h"
#include "platform/toolkit/SECStdBtn.h"
#include "platform/toolkit/ToolBarResource.h"

class CFrameWnd;
class CWnd;
class SECCustomToolBar;
class QWidget;

class SECToolBarManager : public CCmdTarget {
  DECLARE_DYNCREATE(SECToolBarManager)

 public:
  SECToolBarManager() = default;
  // The toolbars of pFrameWnd; their commands go to pCommandFrame (null:
  // pFrameWnd itself).
  SECToolBarManager(CFrameWnd* pFrameWnd, CFrameWnd* pCommandFrame);
  // Deletes the toolbars.
  ~SECToolBarManager() override;

  CFrameWnd* GetFrameWnd() const { return m_pFrameWnd; }

  // The images of a TOOLBAR resource's buttons join the manager's images;
  // FALSE when the resource is missing or does not read.
  BOOL LoadToolBarResource(UINT nIDResource);
  // Images of commands' buttons join the manager's (replacing a command's
  // earlier image); toolbars made after this show them.
  void AddButtonImages(const corvant::toolkit::ButtonImages& images);
  // The image of a command's button; a null image for none.
  QImage GetButtonImage(UINT nID) const;
  // Commands the map names get buttons of its classes; the map ends with an
  // entry without class and must outlive the manager's toolbars.
  void SetButtonMap(const SECBtnMapEntry* pButtonMap) { m_pButtonMap = pButtonMap; }

  // A toolbar the manager makes with SetDefaultDockState: its id, title,
  // buttons (ID_SEPARATOR for gaps), the sides it may dock to and where it
  // docks first.
  void DefineDefaultToolBar(UINT nID, LPCTSTR lpszTitle, UINT nBtnCount, const UINT* lpBtnIDs,
                            DWORD dwAlignment = CBRS_ALIGN_ANY, UINT nDockBarID = AFX_IDW_DOCKBAR_TOP,
                            BOOL bVisible = TRUE);
  // Makes and docks every defined toolbar that does not exist yet. FALSE
  // when one could not be made.
  BOOL SetDefaultDockState();

  // The buttons the customisation offers, grouped per defined toolbar: the
  // title and the commands of its buttons that have an image.
  struct ButtonGroup {
    std::string title;
    std::vector<UINT> commands;
  };
  std::vector<ButtonGroup> GetButtonGroups() const;
  // Puts a button of the command into the toolbar before its button at
  // nIndex (at the end for an index past the last). FALSE when the toolbar
  // is not the manager's or already has the command.
  BOOL InsertButton(SECCustomToolBar* pToolBar, int nIndex, UINT nID);
  // The manager's toolbar whose widget is, or holds, the widget; null for none.
  SECCustomToolBar* ToolBarOfWidget(const QWidget* widget) const;

  int GetToolBarCount() const { return static_cast<int>(m_toolBars.size()); }
  SECCustomToolBar* GetToolBar(int nIndex) const;
  SECCustomToolBar* ToolBarFromID(UINT nID) const;

  // Sends the message to the window of every button of the command (window
  // buttons such as combo boxes), and answers the last answer (0 for none).
  LRESULT InformBtns(UINT nID, UINT message, WPARAM wParam, LPARAM lParam);

  void EnableToolTips(BOOL bEnable) { m_bToolTips = bEnable; }
  BOOL ToolTipsEnabled() const { return m_bToolTips; }
  void EnableCoolLook(BOOL bEnable);
  BOOL CoolLookEnabled() const { return m_bCoolLook; }
  void EnableLargeBtns(BOOL bEnable);
  BOOL LargeBtnsEnabled() const { return m_bLargeBtns; }

 protected:
  // The class the manager makes its toolbars of (a SECCustomToolBar).
  CRuntimeClass* m_pToolBarClass = nullptr;

 private:
  struct Definition {
    UINT id = 0;
    std::string title;
    std::vector<UINT> buttons;
    DWORD alignment = CBRS_ALIGN_ANY;
    UINT dockBarId = 0;
    BOOL visible = TRUE;
  };

  SECCustomToolBar* MakeToolBar(const Definition& definition);

  CFrameWnd* m_pFrameWnd = nullptr;
  CFrameWnd* m_pCommandFrame = nullptr;
  const SECBtnMapEntry* m_pButtonMap = nullptr;
  corvant::toolkit::ButtonImages m_images;
  std::vector<Definition> m_definitions;
  std::vector<SECCustomToolBar*> m_toolBars;
  BOOL m_bToolTips = TRUE;
  BOOL m_bCoolLook = FALSE;
  BOOL m_bLargeBtns = FALSE;
};
