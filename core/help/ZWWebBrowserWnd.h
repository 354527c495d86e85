#pragma once
// The window that shows the help pages: an HTML view (Qt's text browser)
// inside a framework window, with the operations the help panes call. It
// shows local HTML files and follows their links; addresses may be program
// paths ("c:\app\help\page.htm", "/opt/app/help/page.htm#place") or file URLs.
//
// The view exists once the window has a widget: after Create, or after a
// dialog binds the window of its template's control to the object.

#include "platform/mfc/Wnd.h"

class QTextBrowser;
class QTextDocument;

class CZWWebBrowserWnd : public CWnd {
  DECLARE_DYNCREATE(CZWWebBrowserWnd)

 public:
  CZWWebBrowserWnd() = default;

  // Creates the window with its HTML view; the class name is not used.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  // Whether the HTML view exists, so the operations below can reach it.
  BOOL HasBrowser() const;

  // Each does nothing without the view.
  void GoBack();
  void GoForward();
  // Shows the page; a page that cannot be read leaves the view empty.
  void Navigate(LPCTSTR lpszAddress);
  void Refresh();
  // Pages load before Navigate returns, so there is never a load to stop.
  void Stop();
  // The displayed document; null while no page has been shown.
  QTextDocument* GetDocument() const;
  // The address of the page shown, as a URL; empty while there is none.
  CString GetLocationURL() const;

  // The view itself; null without one.
  QTextBrowser* GetBrowser() const;

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

 private:
  // Puts the HTML view into the window's widget, once.
  void AttachBrowser();

  DECLARE_MESSAGE_MAP()
};
