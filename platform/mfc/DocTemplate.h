#pragma once
// Document templates: what a kind of document is made of (its document,
// frame and view classes and the resource that names it) and the documents
// of that kind that are open. The multiple-document template opens each
// document in a frame of its own.
//
// The resource string of a template holds, separated by line breaks: the
// window title, the document name, the name for File New, the file filter
// name, the file extension and the file type's registry id and name.

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/String.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen,
  };

  ~CDocTemplate() override = default;

  // FALSE when the resource string has no such part.
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  UINT GetResourceID() const { return m_nIDResource; }

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  // A new document of the template's class, added to the template.
  virtual CDocument* CreateNewDocument();
  // A new frame on the document (pOther: the frame that asked for it).
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // Opens the file (null: a new, empty document) in a new frame; null on failure.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  // How well the file fits the template: already open (rpDocMatch is that
  // document), of the template's extension, or foreign.
  virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

  // A frame of the class, loaded from the template's resource, with a view
  // of the view class on the document; null when either fails.
  CFrameWnd* CreateFrameOfClass(CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass, CDocument* pDoc,
                                CFrameWnd* pOther);
  // A new document with its new frame, the document kept alive by a frame
  // that fails half-way; null (after the failure box) when either fails.
  CDocument* CreateDocumentAndFrame(CFrameWnd*& frame);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  // Documents still open outlive the template; they forget it.
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override { return m_docList.GetNext(rPos); }
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // The document name and a number ("Profile1"), or "Untitled" when the
  // template names no document.
  void SetDefaultTitle(CDocument* pDocument) override;

  CList<CDocument*, CDocument*> m_docList;
  UINT m_nUntitledCount = 0;
  // The keyboard accelerators of the template's document frames (null:
  // none); the template destroys the table with itself.
  HACCEL m_hAccelTable = nullptr;
};
