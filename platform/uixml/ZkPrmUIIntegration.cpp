/*
 * Keeps one parsed description of the tool's user-interface XML and answers everything from it.
 * Menus and key tables come from the menu builder for a scope. Toolbar definitions and bitmap
 * images go to the toolbar manager. Command texts are looked up by id, and XML commands are run
 * and updated through a Tcl runner the caller supplies. A load parses into a fresh description and
 * replaces the kept one, with its derived button entries, only on success, so a failed load leaves
 * the previous state in place. The command range, toolbar base id and product are fixed at
 * construction and become the reader's rules for every load.
 */
#include "platform/uixml/ZkPrmUIIntegration.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/uixml/ZkPrmMenuBuilder.h"
#include "platform/uixml/ZkPrmUIReader.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/Menu.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Resources.h"

namespace zk {

// Holds the single object of GetInstance; null until its first call and again after
// ReleaseInstance.
std::unique_ptr<CZkPrmUIIntegration> CZkPrmUIIntegration::s_instance;

namespace {

// The resource type under which LoadToolXMLFile looks for the built-in XML named kToolXmlResource.
constexpr const char* kUIXmlType = "UIXML";

// A Tcl boolean: an integer (true unless 0) or, in any case, true/false,
// yes/no, on/off; nothing else.
std::optional<bool> TclBoolean(std::string text) {
  // Lowercases first so TRUE, Yes and oN match the words, then tries a whole-string integer: "-3"
  // answers true, while "1.5" stops at the dot, " 1" fails at the blank and an integer beyond long
  // long overflows, so all three give no answer.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"true", "yes", "on"})
    if (text == word) return true;
  for (const char* word : {"false", "no", "off"})
    if (text == word) return false;
  long long number = 0;
  const char* last = text.data() + text.size();
  auto [end, status] = std::from_chars(text.data(), last, number);
  if (text.empty() || status != std::errc() || end != last) return std::nullopt;
  return number != 0;
}

// The script's answer as a boolean; false when it fails or answers no boolean.
bool Answer(const CZkPrmUIIntegration::ActionRunner& run, const std::string& script) {
  std::string result;
  // A non-zero status means the script failed and the result holds its error message, which is
  // never read as a boolean; a successful script answering something like "maybe" also gives
  // false.
  return run(script.c_str(), &result) == 0 && TclBoolean(result).value_or(false);
}

}  // namespace

// A null product id becomes the empty product, which the reader treats as accepting the XML of any
// product.
CZkPrmUIIntegration::CZkPrmUIIntegration(UINT nFirstCmd, UINT nLastCmd, UINT nBaseId, const char* lpszProductId)
    : m_nFirstCmd(nFirstCmd),
      m_nLastCmd(nLastCmd),
      m_nBaseId(nBaseId),
      m_strProductId(lpszProductId ? lpszProductId : "") {}

CZkPrmUIIntegration* CZkPrmUIIntegration::GetInstance(UINT nFirstCmd, UINT nLastCmd, UINT nBaseId,
                                                      const char* lpszProductId) {
  // Only the first call's arguments count and later ones are ignored; after ReleaseInstance the
  // next call builds a new object from its own arguments.
  if (!s_instance) s_instance = std::make_unique<CZkPrmUIIntegration>(nFirstCmd, nLastCmd, nBaseId, lpszProductId);
  return s_instance.get();
}

void CZkPrmUIIntegration::ReleaseInstance() { s_instance.reset(); }

BOOL CZkPrmUIIntegration::LoadToolXMLFile(LPCTSTR lpszPath) {
  // Without a path the XML comes from the program's resources, and LoadToolXML records its own
  // failure reason in m_loadError.
  if (!lpszPath) {
    const std::string* xml = corvant::platform::FindResourceData(kUIXmlType, kToolXmlResource);
    if (!xml) {
      m_loadError = std::string("the program has no user-interface XML (") + kUIXmlType + " " + kToolXmlResource + ")";
      return FALSE;
    }
    return LoadToolXML(*xml, &m_loadError);
  }
  // The path is turned into the platform's native form; an unreadable file fails before any
  // parsing.
  std::optional<std::string> xml = corvant::platform::ReadFileContents(corvant::platform::ToNativePath(lpszPath));
  if (!xml) {
    m_loadError = std::string("cannot read ") + lpszPath;
    return FALSE;
  }
  // The reason is collected separately so that m_loadError, which LoadToolXML also sets, ends up
  // as the path, a comma and the reader's reason.
  std::string error;
  if (!LoadToolXML(*xml, &error)) {
    m_loadError = std::string(lpszPath) + ", " + error;
    return FALSE;
  }
  return TRUE;
}

bool CZkPrmUIIntegration::LoadToolXML(std::string_view xml, std::string* error) {
  // The construction arguments become the reader's rules: an empty product accepts any product's
  // XML, and a command with scripts must lie in the command range, so with the default object's
  // range of 1 to 0 no command may have scripts.
  ZkPrmUIRules rules;
  rules.product = m_strProductId;
  rules.firstCommand = m_nFirstCmd;
  rules.lastCommand = m_nLastCmd;
  rules.baseId = m_nBaseId;
  ZkPrmUIDescription description;
  std::string reason;
  // Parsing goes into a local description, so on failure the kept description, button entries and
  // scope stay as they were.
  if (!ReadUIDescription(xml, rules, description, &reason)) {
    if (error) *error = reason;
    m_loadError = reason;
    return false;
  }
  // One entry per command id of a window or two-part button across all toolbars, the first such
  // entry winning when the command comes again; plain buttons and gaps add none.
  std::vector<ZkPrmToolbarButton> buttons;
  for (const ZkPrmToolbar& toolbar : description.toolbars) {
    for (const ZkPrmToolbarItem& item : toolbar.items) {
      const bool known = std::any_of(buttons.begin(), buttons.end(),
                                     [&item](const ZkPrmToolbarButton& b) { return b.nID == item.command; });
      if (item.button.nKind != 0 && !known) buttons.push_back(item.button);
    }
  }
  // The default entry has kind 0 and ends the list GetToolbarButtons hands out; XML without window
  // or two-part buttons gives a list holding only this entry.
  buttons.emplace_back();
  // State is replaced only after everything succeeded, and the error is cleared so GetLoadError is
  // empty after a good load.
  m_description = std::move(description);
  m_buttons = std::move(buttons);
  m_loadError.clear();
  return true;
}

bool CZkPrmUIIntegration::LoadCommandTexts(std::string_view xml, std::string* error) {
  // The lenient reader skips every node that is not a <command> start element, whatever its depth
  // or the elements around it.
  QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  std::map<UINT, ZkPrmCommand> read;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QStringLiteral("command")) continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    bool numeric = false;
    // toUInt fails on a missing or non-numeric id and id 0 is refused too; raising the error ends
    // the loop and routes it to the common error report below.
    const uint id = attributes.value("id").toUInt(&numeric);
    if (!numeric || id == 0) {
      reader.raiseError(QStringLiteral("a command needs a numeric id"));
      break;
    }
    // Repeats of one id in this text merge: a later tooltip or status replaces the earlier one,
    // while a missing attribute leaves the earlier value.
    ZkPrmCommand& command = read[id];
    command.id = id;
    if (attributes.hasAttribute("tooltip")) command.tooltip = attributes.value("tooltip").toString().toStdString();
    if (attributes.hasAttribute("status")) command.status = attributes.value("status").toString().toStdString();
  }
  // Well-formedness errors and the id error both land here, reported with the reader's current
  // line.
  if (reader.hasError()) {
    if (error) *error = "line " + std::to_string(reader.lineNumber()) + ": " + reader.errorString().toStdString();
    return false;
  }
  // Merging starts only after the whole text parsed, so a failure adds nothing; an id new to the
  // description gets a command with texts and no scripts, and texts not given keep those the XML
  // gave.
  for (auto& [id, command] : read) {
    ZkPrmCommand& kept = m_description.commands[id];
    kept.id = id;
    if (command.tooltip) kept.tooltip = std::move(command.tooltip);
    if (command.status) kept.status = std::move(command.status);
  }
  return true;
}

const ZkPrmCommand* CZkPrmUIIntegration::FindCommand(UINT nCmdId) const {
  auto found = m_description.commands.find(nCmdId);
  return found == m_description.commands.end() ? nullptr : &found->second;
}

const char* CZkPrmUIIntegration::GetToolTipMassage(UINT nCmdId) const {
  const ZkPrmCommand* command = FindCommand(nCmdId);
  return command && command->tooltip ? command->tooltip->c_str() : nullptr;
}

const char* CZkPrmUIIntegration::GetStatusMsg(UINT nCmdId) const {
  const ZkPrmCommand* command = FindCommand(nCmdId);
  return command && command->status ? command->status->c_str() : nullptr;
}

HMENU CZkPrmUIIntegration::PopulateMenus(CFrameWnd* pFrame, const CZkPrmString& scope) {
  HMENU menu = BuildScopeMenu(m_description, scope.Value());
  // A null frame skips the hand-over and leaves the menu to the caller; with a frame the previous
  // default menu is destroyed before the new one takes its place.
  if (pFrame) {
    if (pFrame->m_hMenuDefault) ::DestroyMenu(pFrame->m_hMenuDefault);
    pFrame->m_hMenuDefault = menu;
  }
  return menu;
}

HMENU CZkPrmUIIntegration::OnMenuScopeChange(const CZkPrmString& scope) {
  // The scope is stored before building, so GetMenuScope reports the new one; LoadAcceleratorTable
  // does not read it and takes its scope as an argument.
  m_scope = scope;
  return BuildScopeMenu(m_description, scope.Value());
}

HACCEL CZkPrmUIIntegration::LoadAcceleratorTable(const CZkPrmString& scope) const {
  return BuildScopeKeys(m_description, scope.Value());
}

BOOL CZkPrmUIIntegration::LoadToolbar(SECToolBarManager* pManager, const CZkPrmString& name) {
  if (!pManager) return FALSE;
  BOOL defined = FALSE;
  for (const ZkPrmToolbar& toolbar : m_description.toolbars) {
    // An empty name selects every toolbar; otherwise the name must match exactly, and since the
    // reader refuses repeated names at most one toolbar matches.
    if (!name.Value().empty() && toolbar.name != name.Value()) continue;
    // Only items shown at first are passed, gaps included as command 0; hidden items stay for
    // customisation.
    std::vector<UINT> shown;
    for (const ZkPrmToolbarItem& item : toolbar.items)
      if (item.shown) shown.push_back(item.command);
    // Indexed by the Dock value, so this order must follow the enum's order: top, bottom, left,
    // right.
    static constexpr UINT kDockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                         AFX_IDW_DOCKBAR_RIGHT};
    pManager->DefineDefaultToolBar(toolbar.id, toolbar.name.c_str(), static_cast<UINT>(shown.size()), shown.data(),
                                   CBRS_ALIGN_ANY, kDockBars[static_cast<int>(toolbar.dock)]);
    // TRUE once any toolbar was defined; a name matching none gives FALSE.
    defined = TRUE;
  }
  return defined;
}

BOOL CZkPrmUIIntegration::LoadBitmaps(SECToolBarManager* pManager, int use) const {
  if (!pManager) return FALSE;
  BOOL all = TRUE;
  for (const ZkPrmBitmap& bitmap : m_description.bitmaps) {
    // use is a bit mask: a bitmap for all (3) passes both the toolbar (1) and the menu (2)
    // request, while one for toolbars passes only the first.
    if (!(bitmap.use & use)) continue;
    CBitmap strip;
    // A missing bitmap resource makes the result FALSE, but the loop goes on with the rest.
    if (!strip.LoadBitmap(bitmap.resource)) {
      all = FALSE;
      continue;
    }
    // The strip goes to CutButtonImages with the bitmap's image size and its commands in strip
    // order, and the result joins the manager's images.
    pManager->AddButtonImages(
        corvant::toolkit::CutButtonImages(strip.Image(), bitmap.width, bitmap.height, bitmap.commands));
  }
  return all;
}

BOOL CZkPrmUIIntegration::LoadToolbarBitmaps(SECToolBarManager* pManager) const {
  return LoadBitmaps(pManager, ZkPrmBitmap::kToolbars);
}

BOOL CZkPrmUIIntegration::LoadMenuBitMap(SECToolBarManager* pManager) const {
  return LoadBitmaps(pManager, ZkPrmBitmap::kMenus);
}

std::vector<ZkPrmToolbarInfo> CZkPrmUIIntegration::GetCustomizableToolbars() const {
  std::vector<ZkPrmToolbarInfo> toolbars;
  for (const ZkPrmToolbar& toolbar : m_description.toolbars) {
    // Only customisable toolbars are listed; their items drop gaps (command 0) but keep commands
    // not shown at first, so the customisation can offer them.
    if (!toolbar.customisable) continue;
    ZkPrmToolbarInfo info;
    info.name = CZkPrmString(toolbar.name.c_str());
    info.id = toolbar.id;
    for (const ZkPrmToolbarItem& item : toolbar.items)
      if (item.command != 0) info.items.push_back(item.command);
    toolbars.push_back(std::move(info));
  }
  return toolbars;
}

BOOL CZkPrmUIIntegration::OnCommandXMLResourceInRange(UINT nID, CWnd* pMainWnd, const ActionRunner& run) const {
  // The id must lie in the range before the description is searched; FALSE for a command without
  // action or an empty runner lets other handlers take the id.
  const ZkPrmCommand* command = IsXMLCommand(nID) ? FindCommand(nID) : nullptr;
  if (!command || command->action.empty() || !run) return FALSE;
  std::string result;
  // A non-zero status shows the runner's text, the error message, under a fixed heading; without a
  // main window the failure is not shown. TRUE comes back either way, as the command was handled.
  if (run(command->action.c_str(), &result) != 0 && pMainWnd) {
    const std::string text = "The command could not be carried out:\n" + result;
    pMainWnd->MessageBox(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
  }
  return TRUE;
}

BOOL CZkPrmUIIntegration::OnUpdateXMLResourceInRange(CCmdUI* pCmdUI, CWnd*, const ActionRunner& run) const {
  if (!pCmdUI || !IsXMLCommand(pCmdUI->m_nID)) return FALSE;
  const ZkPrmCommand* command = FindCommand(pCmdUI->m_nID);
  // Short-circuiting keeps scripts from running, and command from being dereferenced, unless the
  // command exists, has an action and a runner is given.
  const bool runnable = command && !command->action.empty() && run;
  // An empty enable script enables every runnable command; a failing script or one that answers no
  // boolean disables it.
  pCmdUI->Enable(runnable && (command->enable.empty() || Answer(run, command->enable)));
  // Checked only when a check script exists and answers true; otherwise set to 0.
  pCmdUI->SetCheck(runnable && !command->check.empty() && Answer(run, command->check) ? 1 : 0);
  // TRUE for every id in the range, including ids without a command, which end up disabled and
  // unchecked.
  return TRUE;
}

}  // namespace zk
