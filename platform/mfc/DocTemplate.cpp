/*
 * Document templates tie a document class, a frame class and a view class to one resource id,
 * whose string holds the document strings. CreateDocumentAndFrame makes a document and its frame
 * together. CMultiDocTemplate::OpenDocumentFile then starts either a new untitled document or one
 * loaded from a file, discards both objects on failure, and shows the frame. The base class only
 * links each document back to its template, while CMultiDocTemplate also keeps the list of its
 * open documents.
 */
#include "platform/mfc/DocTemplate.h"

#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DocPath.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/win32/Accelerator.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

// Whether the path ends with one of the extensions of a ";"-separated list.
bool HasExtension(const CString& path, const CString& extensions) {
  int pos = 0;
  // Tokenize sets pos below zero once no token is left, which ends the loop; an entry such as
  // "*.txt" is compared as ".txt".
  for (CString ext = extensions.Tokenize(";", pos); pos >= 0; ext = extensions.Tokenize(";", pos)) {
    ext.Trim();
    if (ext.Left(1) == "*") ext = ext.Mid(1);
    if (!ext.IsEmpty() && path.GetLength() >= ext.GetLength() &&
        path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
      return true;
  }
  return false;
}

// Closes a frame that was made for a document that then failed to start.
// Its views take the document with them; a document without views goes here.
void DiscardFrame(CFrameWnd* frame, CDocument* document) {
  // Checked before DestroyWindow, as the views are gone after it.
  bool documentHasViews = document->GetFirstViewPosition() != nullptr;
  frame->DestroyWindow();
  if (!documentHasViews) delete document;
}

}  // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  // The resource string is read once here; GetDocString later picks fields out of it.
  m_strDocStrings.LoadString(nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  // Picks the index-th newline-separated field of the resource string; false when there is no such
  // field.
  return AfxExtractSubString(rString, m_strDocStrings, index);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* object = m_pDocClass->CreateObject();
  // An object of the wrong class is deleted and counts as a failure.
  auto* document = dynamic_cast<CDocument*>(object);
  if (!document) {
    delete object;
    return nullptr;
  }
  AddDocument(document);
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  return CreateFrameOfClass(m_pFrameClass, m_pViewClass, pDoc, pOther);
}

CFrameWnd* CDocTemplate::CreateFrameOfClass(CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass, CDocument* pDoc,
                                            CFrameWnd* pOther) {
  if (!pFrameClass) return nullptr;
  CObject* object = pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (!frame) {
    delete object;
    return nullptr;
  }
  CCreateContext context;
  // The context tells the frame which document, view class and template its new view belongs to,
  // and which frame it is made beside.
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = pViewClass;
  context.m_pNewDocTemplate = this;
  // A frame whose window fails deletes itself when the window goes.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  // Stops at the first document whose SaveModified refuses, leaving later documents unasked.
  for (POSITION pos = GetFirstDocPosition(); pos;)
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // All documents are gathered before any is closed, so closing cannot disturb the walk.
  std::vector<CDocument*> documents;
  for (POSITION pos = GetFirstDocPosition(); pos;) documents.push_back(GetNextDoc(pos));
  for (CDocument* document : documents) document->OnCloseDocument();
}

// Checks run in order: first a document already open under the same path, then a name with one of
// the template's filter extensions, and anything else counts as foreign. The path comparison
// ignores only the separator style.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  for (POSITION pos = GetFirstDocPosition(); pos;) {
    CDocument* document = GetNextDoc(pos);
    if (AfxComparePath(document->GetPathName(), lpszPathName)) {
      rpDocMatch = document;
      return yesAlreadyOpen;
    }
  }
  CString extensions;
  if (GetDocString(extensions, filterExt) && HasExtension(CString(lpszPathName), extensions)) return yesAttemptNative;
  return yesAttemptForeign;
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Documents still listed are unlinked from this template, not deleted.
  for (POSITION pos = m_docList.GetHeadPosition(); pos;) CDocTemplate::RemoveDocument(m_docList.GetNext(pos));
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // Removing a document that is not in the list only clears its template pointer.
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

CDocument* CDocTemplate::CreateDocumentAndFrame(CFrameWnd*& frame) {
  CDocument* document = CreateNewDocument();
  if (!document) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    return nullptr;
  }
  // The document must survive a frame that fails half-way.
  const BOOL autoDelete = document->m_bAutoDelete;
  // Auto-delete is off only while the frame is made, and is then restored.
  document->m_bAutoDelete = FALSE;
  frame = CreateNewFrame(document, nullptr);
  document->m_bAutoDelete = autoDelete;
  if (!frame) {
    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
    // The frame never took the document, so it is deleted here.
    delete document;
    return nullptr;
  }
  return document;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CFrameWnd* frame = nullptr;
  CDocument* document = CreateDocumentAndFrame(frame);
  if (!document) return nullptr;
  if (!lpszPathName) {
    SetDefaultTitle(document);
    // A new document that is not to be shown counts as embedded.
    if (!bMakeVisible) document->m_bEmbedded = TRUE;
    if (!document->OnNewDocument()) {
      DiscardFrame(frame, document);
      return nullptr;
    }
    // The untitled counter advances only for a new document that started, so a failed one does not
    // use up a number.
    ++m_nUntitledCount;
  } else {
    document->BeginWaitCursor();
    BOOL opened = document->OnOpenDocument(lpszPathName);
    document->EndWaitCursor();
    if (!opened) {
      DiscardFrame(frame, document);
      return nullptr;
    }
    // The path is set only after a successful load.
    document->SetPathName(lpszPathName);
  }
  InitialUpdateFrame(frame, document, bMakeVisible);
  return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  // The title is the docName string with the next number appended, so "Sheet" with a counter of 0
  // gives "Sheet1". Without a docName string, the title is the untitled one.
  if (GetDocString(title, docName) && !title.IsEmpty())
    title.AppendFormat("%u", m_nUntitledCount + 1);
  else
    title.LoadString(AFX_IDS_UNTITLED);
  pDocument->SetTitle(title);
}
