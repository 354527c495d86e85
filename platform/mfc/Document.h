#pragma once
// A document: the data that one or more views show. It keeps its views, its
// path and title and the modified flag, asks to save before it closes, and
// tells its views about changes (UpdateAllViews). A document created by a
// template closes itself when its last view goes (m_bAutoDelete).

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/String.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  // Leaves its template's list; the views must be gone by then.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // A relative path is taken from the current directory. The title becomes
  // the file's name; the path goes into the recent-file list when asked.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  virtual POSITION GetFirstViewPosition() const;
  virtual CView* GetNextView(POSITION& rPosition) const;
  // Calls OnUpdate of every view but the sender. A view may send hints of
  // its own while it handles one, and views may close meanwhile: each view
  // that is still attached when its turn comes gets the hint.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  // The base checks that the file can be read and starts with empty contents;
  // documents that hold data read it in their override.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // The base checks that the file can be written and clears the modified
  // flag; documents that hold data write it in their override.
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Closes every frame that shows the document, empties it and, with
  // m_bAutoDelete, deletes it.
  virtual void OnCloseDocument();
  // Asks whether to save a modified document: TRUE to go on closing.
  virtual BOOL SaveModified();
  // Whether the frame may close: only the last frame of the document asks to save.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Whether a view of the document sits in a frame other than pFrame.
  bool IsShownOutside(const CFrameWnd* pFrame) const;
  virtual void PreCloseFrame(CFrameWnd* pFrame);
  virtual void OnChangedViewList();
  // Saves under the path; a null path asks the user for one (Save As). With
  // bReplace the path becomes the document's.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  // Numbers the frames of the document when it has more than one and
  // refreshes their titles.
  virtual void UpdateFrameCounts();

  // Commands go to the document's own map, then to its template.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

 protected:
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CList<CView*, CView*> m_viewList;
  BOOL m_bModified = FALSE;

 private:
  friend class CDocTemplate;

  DECLARE_MESSAGE_MAP()
};
