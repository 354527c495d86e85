#pragma once
// The user-interface integration library's object: it reads the tool's
// user-interface XML (see ZkPrmUIReader.h) and builds from it the menus of a
// menu scope, their key tables, the toolbars with their button images and
// button entries, and it runs and updates the XML commands (a range of
// command ids whose items run Tcl actions). It also answers each command's
// tooltip and status-bar text, either of which may be missing.
//
// The program takes the one object at start-up and builds its user
// interface from it:
//
//   auto* ui = zk::CZkPrmUIIntegration::GetInstance(19000, 20000, 0xE800, "Kelvo_TevraQX");
//   if (!ui->LoadToolXMLFile()) ...                    // ui->GetLoadError() says why
//   HMENU menu = ui->PopulateMenus(nullptr, zk::CZkPrmString("Default"));
//   HACCEL keys = ui->LoadAcceleratorTable(zk::CZkPrmString("Default"));
//   ui->LoadToolbar(manager); ui->LoadToolbarBitmaps(manager);   // then the button map, then the dock state
//   ui->OnCommandXMLResourceInRange(id, mainWnd, ZkTclActionMgr::GetInstance(), &ZkTclActionMgr::Evaluate);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uixml/ZkPrmString.h"
#include "platform/uixml/ZkPrmUIDescription.h"
#include "platform/win32/WinDef.h"

class CCmdUI;
class CFrameWnd;
class CWnd;
class SECToolBarManager;

namespace zk {

// A toolbar as the customisation offers it.
struct ZkPrmToolbarInfo {
  CZkPrmString name;
  UINT id = 0;
  // Every command the bar offers, in order, those not shown at first included.
  std::vector<UINT> items;
};

class CZkPrmUIIntegration {
 public:
  // Runs a Tcl script: status 0 for success, with the result or the error
  // message in the text.
  using ActionRunner = std::function<int(const char* script, std::string* result)>;

  // The built-in resource (type UIXML) with the tool's XML.
  static constexpr const char* kToolXmlResource = "commands";

  // An object for any product, without XML commands or a toolbar base id.
  CZkPrmUIIntegration() = default;
  CZkPrmUIIntegration(UINT nFirstCmd, UINT nLastCmd, UINT nBaseId, const char* lpszProductId);

  // The program's one object, made by the first call with its arguments;
  // later calls return it as it is.
  static CZkPrmUIIntegration* GetInstance(UINT nFirstCmd, UINT nLastCmd, UINT nBaseId, const char* lpszProductId);
  // Deletes the one object (at shutdown).
  static void ReleaseInstance();

  // Reads the tool XML from the file, or from the built-in resource without
  // a path. FALSE, with the reason in GetLoadError and everything as it was,
  // when the file is missing or the XML is refused.
  BOOL LoadToolXMLFile(LPCTSTR lpszPath = nullptr);
  bool LoadToolXML(std::string_view xml, std::string* error = nullptr);
  const std::string& GetLoadError() const { return m_loadError; }
  // Adds only the commands' texts of a lenient XML (<command id tooltip
  // status> elements anywhere, the rest passed over); a later text of a
  // command replaces an earlier one. False, with the reason, for text that
  // is not well-formed XML or a command without a numeric id; nothing is
  // added then.
  bool LoadCommandTexts(std::string_view xml, std::string* error = nullptr);

  // The command's text, or null when it has none; valid until the next load.
  const char* GetToolTipMassage(UINT nCmdId) const;
  const char* GetStatusMsg(UINT nCmdId) const;

  // The menu of the scope (see ZkPrmMenuBuilder.h). With a frame, it
  // replaces the frame's default menu (the old one is destroyed) and belongs
  // to the frame; without, to the caller.
  HMENU PopulateMenus(CFrameWnd* pFrame, const CZkPrmString& scope);
  // The menu of a new scope (the empty scope: every element), which becomes
  // the current scope; the caller owns the menu.
  HMENU OnMenuScopeChange(const CZkPrmString& scope);
  const CZkPrmString& GetMenuScope() const { return m_scope; }
  // The key table of the scope (the caller destroys it); null when the
  // scope has no keys.
  HACCEL LoadAcceleratorTable(const CZkPrmString& scope) const;

  // Defines in the manager every toolbar of the XML (or the one named) with
  // the buttons it shows at first; the manager makes them with its default
  // dock state. FALSE without a manager or when no toolbar matches.
  BOOL LoadToolbar(SECToolBarManager* pManager, const CZkPrmString& name = CZkPrmString());
  // The images of the bitmaps for toolbars (for menus) join the manager's
  // button images, which its toolbars (the frame's bitmap menus) show.
  // FALSE without a manager or when a bitmap resource is missing (the others
  // still load).
  BOOL LoadToolbarBitmaps(SECToolBarManager* pManager) const;
  BOOL LoadMenuBitMap(SECToolBarManager* pManager) const;
  // The toolbar button entries of the window and two-part buttons, ended
  // by an entry of kind 0; valid until the next load.
  const ZkPrmToolbarButton* GetToolbarButtons() const { return m_buttons.data(); }
  std::vector<ZkPrmToolbarInfo> GetCustomizableToolbars() const;

  // Whether the id lies in the XML command range.
  bool IsXMLCommand(UINT nID) const { return nID >= m_nFirstCmd && nID <= m_nLastCmd; }
  // Runs the XML command's action; a failed action is shown to the user in a
  // message box over the main window. FALSE for an id outside the range or a
  // command without action.
  BOOL OnCommandXMLResourceInRange(UINT nID, CWnd* pMainWnd, const ActionRunner& run) const;
  // The item of an XML command with an action is enabled unless its enable
  // script answers false (or fails) and checked when its check script
  // answers true; any other item of the range is disabled. FALSE for an id
  // outside the range.
  BOOL OnUpdateXMLResourceInRange(CCmdUI* pCmdUI, CWnd* pMainWnd, const ActionRunner& run) const;

  // The same with an action manager and its evaluating member.
  template <class Manager>
  BOOL OnCommandXMLResourceInRange(UINT nID, CWnd* pMainWnd, Manager* pManager,
                                   int (Manager::*evaluate)(const char*, std::string*)) const {
    return OnCommandXMLResourceInRange(nID, pMainWnd, Runner(pManager, evaluate));
  }
  template <class Manager>
  BOOL OnUpdateXMLResourceInRange(CCmdUI* pCmdUI, CWnd* pMainWnd, Manager* pManager,
                                  int (Manager::*evaluate)(const char*, std::string*)) const {
    return OnUpdateXMLResourceInRange(pCmdUI, pMainWnd, Runner(pManager, evaluate));
  }

  const ZkPrmUIDescription& GetDescription() const { return m_description; }

 private:
  template <class Manager>
  static ActionRunner Runner(Manager* pManager, int (Manager::*evaluate)(const char*, std::string*)) {
    if (!pManager || !evaluate) return ActionRunner();
    return
        [pManager, evaluate](const char* script, std::string* result) { return (pManager->*evaluate)(script, result); };
  }

  const ZkPrmCommand* FindCommand(UINT nCmdId) const;
  BOOL LoadBitmaps(SECToolBarManager* pManager, int use) const;

  UINT m_nFirstCmd = 1;
  UINT m_nLastCmd = 0;
  UINT m_nBaseId = 0;
  std::string m_strProductId;
  ZkPrmUIDescription m_description;
  std::vector<ZkPrmToolbarButton> m_buttons{ZkPrmToolbarButton()};
  CZkPrmString m_scope;
  std::string m_loadError;

  static std::unique_ptr<CZkPrmUIIntegration> s_instance;
};

}  // namespace zk
