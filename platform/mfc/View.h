#pragma once
// A view: a child window of a frame that shows its document. It joins its
// document when it is created (the creation context names the document),
// leaves it when it is destroyed, hears the document's changes through
// OnUpdate and draws through OnDraw. Commands it does not handle go on to
// its document.

#include "platform/mfc/PrintInfo.h"
#include "platform/mfc/Wnd.h"

class CDocument;

// The style of the views a frame makes.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CDocument* GetDocument() const { return m_pDocument; }

  // The first update after the frame was made: by default a full OnUpdate.
  virtual void OnInitialUpdate();
  // Prepares the context for drawing or printing a page; the base does nothing.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

  // The view's own map, then its document.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  CView() = default;
  // Leaves the document, which closes when this was its last view.
  ~CView() override;

  virtual void OnDraw(CDC* pDC) = 0;
  // A change of the document; the base repaints the whole view.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The frame's active view changes; the view that becomes active takes the focus.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

  // Printing steps, in their order: prepare (FALSE cancels), begin, one
  // OnPrint per page (the base draws the view), end.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

  // Views belong to their frame's window tree and go with their window.
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  // Paints through OnPrepareDC and OnDraw.
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  // A click makes the view its frame's active view, and so gives it the
  // keyboard, unless the focus is already in it or in one of its children.
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

  CDocument* m_pDocument = nullptr;

 private:
  friend class CDocument;
  friend class CFrameWnd;
  friend class CMDIChildWnd;
  friend class CSplitterWnd;

  DECLARE_MESSAGE_MAP()
};
