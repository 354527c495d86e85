#include "app/document/CorvantDocTemplate.h"

#include "app/document/CorvantDoc.h"
#include "app/document/GenericQXFrame.h"
#include "app/document/GenericQXView.h"
#include "app/document/ProfileFiles.h"
#include "app/run/WaitCursor.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DocPath.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CCorvantDocTemplate, CZWMultiViewDocTemplate)

using corvant::app::ProfileFiles;

namespace {

// The program knows its profile by the file, whatever path names it ("..",
// a link to its folder, "\" for "/"): only another file is another profile.
bool SameProfile(LPCTSTR first, LPCTSTR second) {
  return corvant::platform::SameFile(corvant::platform::ToNativePath(first), corvant::platform::ToNativePath(second));
}

}  // namespace

CCorvantDocTemplate::CCorvantDocTemplate()
    : CZWMultiViewDocTemplate(kResourceId, RUNTIME_CLASS(CCorvantDoc), RUNTIME_CLASS(CGenericQXFrame),
                              RUNTIME_CLASS(CGenericQXView)) {}

CDocument* CCorvantDocTemplate::OpenDocumentFileEx(LPCTSTR lpszPathName, LPCTSTR lpszExtraList, BOOL bMakeVisible) {
  m_strExtraList = lpszExtraList ? lpszExtraList : "";
  CDocument* document = OpenDocumentFile(lpszPathName, bMakeVisible);
  m_strExtraList.Empty();
  return document;
}

CDocument* CCorvantDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL) {
  // Opening changes the current folder; the profile stays the file the name
  // meant when it was given, the file a link there leads to.
  const CString fullPath =
      lpszPathName ? CString(ProfileFiles::RealProfilePath(AfxFullPath(lpszPathName).str()).c_str()) : CString();
  if (lpszPathName) lpszPathName = fullPath;
  CCorvantDoc* open = nullptr;
  if (POSITION pos = GetFirstDocPosition()) open = dynamic_cast<CCorvantDoc*>(GetNextDoc(pos));
  if (open && lpszPathName && SameProfile(open->GetPathName(), lpszPathName)) {
    open->GetManager()->SetSimulationProfiles(m_strExtraList);
    return open;
  }
  // The open profile is asked about first (a run to stop, changes to save).
  if (open && !open->SaveModified()) return nullptr;
  if (!lpszPathName) {
    if (open) open->OnCloseDocument();
    return CZWMultiViewDocTemplate::OpenDocumentFile(nullptr, FALSE);
  }
  return OpenNewProfile(lpszPathName, open);
}

CDocument* CCorvantDocTemplate::OpenNewProfile(LPCTSTR lpszPathName, CCorvantDoc* open) {
  CFrameWnd* frame = nullptr;
  auto* document = static_cast<CCorvantDoc*>(CreateDocumentAndFrame(frame));
  // On the template: a document that fails to open is gone before the wait ends.
  corvant::app::WaitCursor wait(*this);
  if (document) {
    document->SetOpenExtraList(m_strExtraList);
    document->SetKeepProfileAsIs(m_bKeepProfiles);
    document->SetOpensForBatch(m_bBatch);
  }
  // The profile open before stays until the new one has shown that it opens:
  // a path that does not open leaves the user's profile as it was.
  const bool prepared = document && document->PrepareOpen(lpszPathName);
  if (open) {
    if (prepared) {
      open->OnCloseDocument();
    } else if (CCorvantManager* manager = open->GetManager()) {
      manager->CancelClose();
    }
  }
  const BOOL opened = prepared && document->CompleteOpen(lpszPathName);
  if (!opened) {
    // The frame takes its view, and with it the document, along.
    if (frame) frame->DestroyWindow();
    return nullptr;
  }
  document->SetOpenExtraList(nullptr);
  document->SetPathName(lpszPathName, PathFileExists(lpszPathName));
  InitialUpdateFrame(frame, document, FALSE);
  CFrameWnd* activate = nullptr;
  document->RestoreViewState(activate);
  CFrameWnd* topLevel = frame->GetTopLevelFrame();
  if (topLevel && ::IsWindow(topLevel->GetSafeHwnd()) && topLevel->IsWindowVisible() && !topLevel->IsIconic())
    topLevel->SetForegroundWindow();
  return document;
}
