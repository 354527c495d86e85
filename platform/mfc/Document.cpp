/*
 * Implements the document: its view list, path and title, save prompts and the close sequence.
 * File Close goes through SaveModified to OnCloseDocument, and File Save through DoFileSave and
 * DoSave to OnSaveDocument and then SetPathName. Adding or removing a view calls
 * OnChangedViewList, which renumbers the frames or, once the last view is gone and m_bAutoDelete
 * is set, closes the document and deletes it. Any caller of RemoveView or OnCloseDocument must
 * therefore not touch the document afterwards.
 */
#include "platform/mfc/Document.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DocPath.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {
// AfxFormatString1 puts the path in place of the prompt's %1, and the prompt id doubles as the
// message box's help context.
void ReportFailure(UINT promptId, LPCTSTR path) {
  CString text;
  AfxFormatString1(text, promptId, path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, promptId);
}
}  // namespace

// m_pDocTemplate is null for a document that no template added, and then there is nothing to
// leave.
CDocument::~CDocument() {
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

// The recent-file list gets the full path, and SetTitle refreshes the titles of every frame of the
// document.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = AfxFullPath(lpszPathName);
  m_bEmbedded = FALSE;
  SetTitle(AfxGetFileName(m_strPathName));
  CWinApp* app = AfxGetApp();
  if (bAddToMRU && app) app->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// A null view or one already attached is ignored, so a view is never listed twice.
void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView)) return;
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

// Removing the last view of an auto-delete document deletes it inside OnChangedViewList.
void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const { return m_viewList.GetNext(rPosition); }

// The copy is taken because OnUpdate may add or close views. For example, with views A, B and C,
// if A's OnUpdate closes C, the Find check skips C.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  std::vector<CView*> views;
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) views.push_back(m_viewList.GetNext(pos));
  for (CView* view : views) {
    if (view != pSender && m_viewList.Find(view)) view->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::DeleteContents() {}

// With the path cleared, the first save becomes Save As, because DoFileSave passes null for an
// empty path.
BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The file must exist, be no directory and open for reading. On failure the contents stay
// untouched.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  std::string path = corvant::platform::ToNativePath(lpszPathName ? lpszPathName : "");
  DWORD attributes = GetFileAttributes(path.c_str());
  std::ifstream file(path, std::ios::binary);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) || !file) {
    ReportFailure(AFX_IDP_FAILED_TO_OPEN_DOC, lpszPathName);
    return FALSE;
  }
  // The base reads nothing, so a successful open leaves the document empty and unmodified.
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  if (!corvant::platform::IsWritableFile(corvant::platform::ToNativePath(lpszPathName ? lpszPathName : ""))) {
    ReportFailure(AFX_IDP_FAILED_TO_SAVE_DOC, lpszPathName);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // The document stays alive while its frames go, even when they take its
  // last view with them.
  BOOL autoDelete = m_bAutoDelete;
  // If this were not cleared, removing the last view below would call OnCloseDocument again and
  // delete the document in the middle of the loop.
  m_bAutoDelete = FALSE;
  // Each pass takes the head view out of the list, either through its window's destruction or
  // through the RemoveView below, so the loop ends.
  while (!m_viewList.IsEmpty()) {
    CView* view = m_viewList.GetHead();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame) {
      PreCloseFrame(frame);
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // A view that outlives its window no longer belongs to the document.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) RemoveView(view);
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  // Nothing may use the document after this line.
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // A new document has no path, so its title names it in the prompt.
  CString name = m_strPathName.IsEmpty() ? m_strTitle : AfxGetFileName(m_strPathName);
  CString prompt;
  AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
  // Answering No returns TRUE without saving, and the modified flag stays set.
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoFileSave();
    default:
      return TRUE;
  }
}

// Because of the short-circuit, closing one of two frames of a document returns TRUE without a
// prompt.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) { return IsShownOutside(pFrame) || SaveModified(); }

// A view with no parent frame counts as outside unless pFrame is null.
bool CDocument::IsShownOutside(const CFrameWnd* pFrame) const {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (GetNextView(pos)->GetParentFrame() != pFrame) return true;
  return false;
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnChangedViewList() {
  // The return is needed because OnCloseDocument has just deleted the document.
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString path = lpszPathName ? CString(lpszPathName) : CString();
  if (!lpszPathName) {
    // Save As: the user picks the file, starting from the document's own.
    path = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(path, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
  }
  // An empty path reaches this point when no title was ever set and the caller passed none.
  if (path.IsEmpty()) return FALSE;
  if (!OnSaveDocument(path)) return FALSE;
  // With bReplace FALSE this saves a copy and keeps the document's path and title.
  if (bReplace) SetPathName(path);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  // A path whose file does not exist yet gives INVALID_FILE_ATTRIBUTES, which is not read-only, so
  // the save goes straight to that path.
  DWORD attributes = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(m_strPathName);
  bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return DoSave(m_strPathName.IsEmpty() || readOnly ? nullptr : m_strPathName.GetString());
}

// Frames are numbered in view order and counted once each. Views in frames F1, F1 and F2 give F1
// the number 1 and F2 the number 2.
void CDocument::UpdateFrameCounts() {
  std::vector<CFrameWnd*> frames;
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CFrameWnd* frame = GetNextView(pos)->GetParentFrame();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  int number = frames.size() > 1 ? 1 : 0;
  for (CFrameWnd* frame : frames) {
    // A single frame gets -1, meaning no number.
    frame->m_nWindow = number ? number++ : -1;
    frame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A Cancel in SaveModified keeps the document open.
void CDocument::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
