/*
 * MDI child frame of the Smoke window that runs the derating menu: choosing no derating, standard
 * derating or one of the listed derate files, rebuilding the file entries each time the menu is
 * updated, adding a file, and creating one in the derate editor. A derating choice is stored in
 * the active manager's smoke settings, then the results title is redrawn and the profile document
 * marked modified. Every handler looks up the active manager itself and does nothing without one.
 * Activating the frame also selects the smoke analysis in the main frame's toolbar.
 */
#include "smoke/frame/SmokeFrame.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "app/settings/ProfileSettings.h"
#include "core/document/AnalysisType.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"
#include "smoke/SmokeCommands.h"
#include "smoke/derating/DerateFileEditing.h"
#include "smoke/records/SmokeCtl.h"
#include "smoke/view/SmokeTitle.h"
#include "smoke/view/SmokeView.h"

using namespace corvant::smoke;

IMPLEMENT_DYNCREATE(CSmokeFrame, CZWChildFrame)

BEGIN_MESSAGE_MAP(CSmokeFrame, CZWChildFrame)
  ON_WM_MDIACTIVATE()
  ON_COMMAND(ID_SMOKE_CLOSE, OnCloseCommand)
  ON_COMMAND(ID_SMOKE_NO_DERATING, OnNoDerating)
  ON_COMMAND(ID_SMOKE_STANDARD_DERATING, OnStandardDerating)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_NO_DERATING, OnUpdateNoDerating)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_STANDARD_DERATING, OnUpdateStandardDerating)
  ON_COMMAND_RANGE(ID_SMOKE_DERATE_FILE_FIRST, ID_SMOKE_DERATE_FILE_LAST, OnDerateFile)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SMOKE_DERATE_FILE_FIRST, ID_SMOKE_DERATE_FILE_LAST, OnUpdateDerateFile)
  ON_COMMAND(ID_SMOKE_DERATE_SETTINGS, OnDerateSettings)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_DERATE_SETTINGS, OnUpdateDerateSettings)
  ON_COMMAND(ID_SMOKE_ADD_DERATE_FILE, OnAddDerateFile)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_ADD_DERATE_FILE, OnUpdateDerateCommand)
  ON_COMMAND(ID_SMOKE_CREATE_DERATE_FILE, OnCreateDerateFile)
  ON_UPDATE_COMMAND_UI(ID_SMOKE_CREATE_DERATE_FILE, OnUpdateDerateCommand)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFrameTitleId = 403;
constexpr DWORD kContextHelpId = 200;
// The menu's file entries: "&1 <name>", the name cut to this many characters.
constexpr int kEntryNameLength = 45;
constexpr const char* kOpenFilter = "Derate Files (*.drt)|*.drt; *.drt|All Files (*.*)|*.*||";

// Marks the profile document modified when there is one, so the derating chosen is saved with it.
void MarkModified() {
  if (CCorvantDoc* document = GetProfileDocument()) document->SetModifiedFlag(TRUE);
}

}  // namespace

CSmokeFrame::CSmokeFrame() : CZWChildFrame(kSection) {}

BOOL CSmokeFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  const BOOL created = CZWChildFrame::OnCreateClient(lpcs, pContext);
  // FWS_ADDTOTITLE is removed so the framework does not append the document name to the fixed
  // title set here.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  CString title;
  title.LoadString(kFrameTitleId);
  SetTitle(title);
  SetWindowText(title);
  SetWindowContextHelpId(kContextHelpId);
  return created;
}

void CSmokeFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  // Activation selects the smoke analysis in the main frame's toolbar; deactivation passes 0.
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->SelectAnalysisInToolbar(bActivate ? AnalysisSmoke : 0);
  CZWChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void CSmokeFrame::OnCloseCommand() { SendMessage(WM_CLOSE); }

CSmokeView* CSmokeFrame::FindSmokeView() {
  CCorvantDoc* document = GetProfileDocument();
  // The smoke view is found through the profile document, not through this frame. The result is
  // null without a document or such a view.
  return document ? dynamic_cast<CSmokeView*>(document->FindViewOfClass(RUNTIME_CLASS(CSmokeView))) : nullptr;
}

void CSmokeFrame::RefreshSmokeTitle() {
  CCorvantManager* manager = GetActiveManager();
  CSmokeView* view = FindSmokeView();
  // The title is left alone when there are no smoke results (profile index below zero) or no view.
  if (!manager || !view || manager->GetSmokeResultsProfile() < 0) return;
  // The title tells the derating chosen now, marked as not yet run.
  manager->SetResultsDerating(manager->GetSmokeSettings().GetDerateType());
  ShowResultsTitle(*manager, *view, true);
}

// Rechecks the results data and redraws the title only when the data kind changed, such as results
// turning outdated.
void CSmokeFrame::RefreshResultsCurrency() {
  CCorvantManager* manager = GetActiveManager();
  CSmokeView* view = FindSmokeView();
  if (!manager || !view || manager->GetSmokeResultsProfile() < 0) return;
  const int before = manager->GetSmokeDataKind();
  manager->CheckSmokeResultsData();
  if (manager->GetSmokeDataKind() != before) ShowResultsTitle(*manager, *view, false);
}

void CSmokeFrame::ShowResultsTitle(CCorvantManager& manager, CSmokeView& view, bool deratingChanged) {
  // The data is rechecked first so the outdated mark matches the current state. Invalidate(FALSE)
  // repaints without erasing.
  manager.CheckSmokeResultsData();
  view.SetTitle(SmokeTitle(manager.GetSimulationProfileName(manager.GetSmokeResultsProfile()),
                           manager.GetSmokeDataKind() == QX_SMOKE_DATA_OUTDATED, manager.GetDeratingDescription(),
                           view.GetComponentFilter(), deratingChanged));
  view.Invalidate(FALSE);
}

// ---- Choosing the derating ---------------------------------------------------------------

void CSmokeFrame::ChooseDerating(int type) {
  CCorvantManager* manager = GetActiveManager();
  // Choosing the type already set does nothing, so a repeated click does not mark the document
  // modified.
  if (!manager || manager->GetSmokeSettings().GetDerateType() == type) return;
  manager->GetSmokeSettings().SetDerateType(type);
  RefreshSmokeTitle();
  MarkModified();
}

void CSmokeFrame::OnNoDerating() { ChooseDerating(QX_DERATE_NONE); }

void CSmokeFrame::OnStandardDerating() { ChooseDerating(QX_DERATE_STANDARD); }

void CSmokeFrame::OnUpdateNoDerating(CCmdUI* pCmdUI) {
  CCorvantManager* manager = GetActiveManager();
  pCmdUI->Enable(manager != nullptr);
  pCmdUI->SetCheck(manager && manager->GetSmokeSettings().GetDerateType() == QX_DERATE_NONE);
}

void CSmokeFrame::OnUpdateStandardDerating(CCmdUI* pCmdUI) {
  CCorvantManager* manager = GetActiveManager();
  pCmdUI->Enable(manager != nullptr);
  pCmdUI->SetCheck(manager && manager->GetSmokeSettings().GetDerateType() == QX_DERATE_STANDARD);
}

void CSmokeFrame::OnDerateFile(UINT nID) {
  CCorvantManager* manager = GetActiveManager();
  if (!manager) return;
  CQXSmokeSettings& settings = manager->GetSmokeSettings();
  // The command id's offset from the first file entry is the index into the custom file list;
  // ID_SMOKE_DERATE_FILE_FIRST + 2 picks the third file.
  const int index = static_cast<int>(nID - ID_SMOKE_DERATE_FILE_FIRST);
  // An entry without a file chooses nothing: "Derating File" needs its file.
  if (index >= settings.GetCustomFileCount()) return;
  // Choosing the file already selected is a no-op.
  if (settings.GetDerateType() == QX_DERATE_FILE && settings.GetSelectedFileIndex() == index) return;
  settings.SetDerateType(QX_DERATE_FILE);
  settings.SetSelectedFileIndex(index);
  RefreshSmokeTitle();
  MarkModified();
}

void CSmokeFrame::OnUpdateDerateFile(CCmdUI* pCmdUI) {
  CCorvantManager* manager = GetActiveManager();
  const int index = static_cast<int>(pCmdUI->m_nID - ID_SMOKE_DERATE_FILE_FIRST);
  // Entries past the file count are disabled. An entry is checked only when it is the selected
  // file under file derating.
  const bool exists = manager && index < manager->GetSmokeSettings().GetCustomFileCount();
  pCmdUI->Enable(exists);
  pCmdUI->SetCheck(exists && manager->GetSmokeSettings().GetDerateType() == QX_DERATE_FILE &&
                   manager->GetSmokeSettings().GetSelectedFileIndex() == index);
}

// ---- The derate files ------------------------------------------------------------------------

void CSmokeFrame::OnUpdateDerateSettings(CCmdUI* pCmdUI) {
  CCorvantManager* manager = GetActiveManager();
  pCmdUI->Enable(manager != nullptr);
  CMenu* menu = pCmdUI->m_pMenu;
  if (!menu || !manager) return;
  // Every file entry from FIRST to END is removed first, so each update rebuilds the list without
  // duplicates.
  for (UINT id = ID_SMOKE_DERATE_FILE_FIRST; id <= ID_SMOKE_DERATE_FILE_END; ++id) menu->DeleteMenu(id, MF_BYCOMMAND);
  const CQXSmokeSettings& settings = manager->GetSmokeSettings();
  // No more than kMaxDerateFileEntries entries are listed, even when the settings hold more files.
  const int count = std::min(settings.GetCustomFileCount(), kMaxDerateFileEntries);
  for (int i = 0; i < count; ++i) {
    const CString path = settings.GetCustomFile(i);
    CString name = AbbreviatePathName(path, kEntryNameLength, TRUE);
    // When the abbreviated name comes back empty, the full path is shown instead.
    if (name.IsEmpty()) name = path;
    CString text;
    // The third file shows as "&3 name", and its digit is the entry's keyboard mnemonic.
    text.Format("&%d %s", i + 1, name.GetString());
    const bool checked = settings.GetDerateType() == QX_DERATE_FILE && settings.GetSelectedFileIndex() == i;
    menu->AppendMenu(MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), ID_SMOKE_DERATE_FILE_FIRST + i, text);
  }
  // m_nIndexMax is reset because the item count changed while the menu was being updated.
  pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
}

void CSmokeFrame::OnDerateSettings() {
  CCorvantManager* manager = GetActiveManager();
  if (!manager) return;
  // Only an OK from the settings dialog marks the document modified.
  if (corvant::app::ShowSmokeSettings(AfxGetMainWnd(), manager) == IDOK) MarkModified();
}

void CSmokeFrame::OnUpdateDerateCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActiveManager() != nullptr); }

void CSmokeFrame::OnAddDerateFile() {
  CCorvantManager* manager = GetActiveManager();
  if (!manager) return;
  corvant::platform::FileDialogRequest request;
  request.open = true;
  request.filter = kOpenFilter;
  request.owner = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
  std::string chosen;
  if (!corvant::platform::Interaction().ChooseFile(request, &chosen)) return;
  // A name without an extension gets ".drt" before it is added to the custom files.
  if (corvant::platform::SplitPath(chosen).ext.empty()) chosen += ".drt";
  AddCustomDerateFile(manager->GetSmokeSettings(), chosen.c_str());
}

void CSmokeFrame::OnCreateDerateFile() {
  CCorvantManager* manager = GetActiveManager();
  if (!manager) return;
  CQXSmokeSettings& settings = manager->GetSmokeSettings();
  // The choice text names the current derating: a resource string for none or standard, else the
  // selected file's path. The editor compares its saved paths with this text to report whether the
  // chosen derating's file changed.
  CString choice;
  switch (settings.GetDerateType()) {
    case QX_DERATE_NONE:
      choice.LoadString(3778);
      break;
    case QX_DERATE_STANDARD:
      choice.LoadString(3779);
      break;
    default:
      choice = settings.GetCustomFile(settings.GetSelectedFileIndex());
      break;
  }
  DerateEditResult result;
  if (!EditDerateFile(AfxGetMainWnd(), CString(), choice, 0, true, result)) return;
  // Each path the editor saved is added to the custom files unless it is already listed.
  for (const CString& saved : result.savedPaths) {
    if (!HasCustomFile(settings, saved)) settings.AddCustomFile(saved);
  }
  // The title and the modified mark change only when a save wrote the file the current choice
  // names.
  if (result.changed) {
    RefreshSmokeTitle();
    MarkModified();
  }
}
