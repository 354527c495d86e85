/*
 * Builds the About box. The constructor loads the title and notice strings, reads the registered
 * owner and organisation from the machine's current-version registry key and gets the product
 * version text; DoDataExchange puts these into their static controls. OnInitDialog then sets the
 * caption from a format string and the title, writes the compile date and time and loads the
 * picture. The Version Info command starts the version viewer and waits for it, or warns when it
 * cannot be started.
 */
#include "core/dialogs/ZWAboutDlg.h"

#include <string>

#include "environment/VersionStrings.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/system/ZWRegKey.h"
#include "foundation/types/CheckedFormat.h"
#include "messages/CatalogMessage.h"
#include "messages/CatalogPrefixes.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/Static.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InteractionService.h"

IMPLEMENT_DYNAMIC(CZWAboutDlg, CDialog)

BEGIN_MESSAGE_MAP(CZWAboutDlg, CDialog)
  ON_COMMAND(CZWAboutDlg::kVersionInfoId, OnVersionInfo)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTitleStringId = 128;
constexpr UINT kCaptionFormatId = 26819;
// The notices are the texts of the controls that show them.
constexpr UINT kRightsStringId = 26811;
constexpr UINT kLegalStringId = 26817;
constexpr UINT kVersionViewerMissingId = 26859;
// Catalog message whose text is the caption of the Version Info failure.
constexpr unsigned long kVersionInfoCaptionMessage = 2176;

constexpr const char* kVersionViewer = "versionviewer";
constexpr DWORD kRegisteredValueSize = 80;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// A text value of the machine's current-version key, when it fits the buffer
// that the About box has always read it into.
CString ReadCurrentVersionValue(const char* name) {
  CZWRegKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", KEY_QUERY_VALUE) != ERROR_SUCCESS)
    return CString();
  std::string text;
  DWORD type = REG_NONE;
  // Only a REG_SZ value is taken; a value of another type reads as empty, as do a missing key and
  // a missing value.
  if (key.QueryStringValue(name, text, kRegisteredValueSize, &type) != ERROR_SUCCESS || type != REG_SZ) return CString();
  return CString(text.c_str());
}

}  // namespace

CZWAboutDlg::CZWAboutDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_strTitle(LoadText(kTitleStringId)),
      m_strRights(LoadText(kRightsStringId)),
      m_strOwner(GetRegisteredOwner()),
      m_strOrganization(GetRegisteredOrganization()),
      m_strLegal(LoadText(kLegalStringId)) {
  std::string version;
  GetProductVersionText(version);
  m_strVersion = version;
}

CString CZWAboutDlg::GetRegisteredOwner() { return ReadCurrentVersionValue("RegisteredOwner"); }

CString CZWAboutDlg::GetRegisteredOrganization() { return ReadCurrentVersionValue("RegisteredOrganization"); }

corvant::platform::ProcessRequest CZWAboutDlg::VersionViewerRequest() {
  corvant::platform::ProcessRequest request;
  if (std::optional<std::string> root = AskInstallRoot())
    request.program = JoinPath(JoinPath(*root, "tools/bin"), kVersionViewer);
  else
    request.program = JoinPath(JoinPath(ProgramFolder(), "../bin"), kVersionViewer);
  request.arguments = {corvant::platform::ModuleFileName()};
  return request;
}

void CZWAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 26809, m_strTitle);
  DDX_Text(pDX, 26810, m_strVersion);
  DDX_Text(pDX, 26811, m_strRights);
  DDX_Text(pDX, 26815, m_strOwner);
  DDX_Text(pDX, 26816, m_strOrganization);
  DDX_Text(pDX, 26817, m_strLegal);
}

BOOL CZWAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The caption format is filled with the title through a checked format, using the title loaded
  // in the constructor.
  SetWindowText(corvant::core::FormatChecked(LoadText(kCaptionFormatId).str(), m_strTitle).c_str());
  // __DATE__ and __TIME__ give when this file was compiled, joined by a tab.
  SetDlgItemText(kBuildDateId, (std::string(__DATE__) + "\t" + __TIME__).c_str());
  auto* picture = dynamic_cast<CStatic*>(GetDlgItem(kPictureId));
  // The bitmap is held in m_bitmap because the static control does not own it; with no control or
  // a bitmap that fails to load, the picture stays as the template has it.
  if (picture && m_bitmap.LoadBitmap(kPictureBitmapId)) picture->SetBitmap(m_bitmap);
  return TRUE;
}

void CZWAboutDlg::OnVersionInfo() {
  auto& interaction = corvant::platform::Interaction();
  if (const corvant::platform::ProcessId process = interaction.StartProcess(VersionViewerRequest())) {
    // Waits with no time limit for the viewer to end before returning.
    interaction.WaitForProcess(process, INFINITE, nullptr);
    return;
  }
  // Reached only when the process could not be started: the missing-viewer warning is captioned by
  // a catalog message's text.
  std::string caption;
  GetCatalogMessageText(caption, kCorvantCatalog, kVersionInfoCaptionMessage);
  MessageBox(LoadText(kVersionViewerMissingId), caption.c_str(), MB_ICONWARNING);
}
