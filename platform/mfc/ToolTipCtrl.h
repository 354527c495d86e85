#pragma once
// The tooltip control: rectangles ("tools") of windows that show a short
// text when the mouse rests on them. A tool's text is its own or, with
// LPSTR_TEXTCALLBACK, asked of the tool's window with a TTN_NEEDTEXT
// notification each time it is needed. Tools added with TTF_SUBCLASS are
// watched by the tooltip itself: while it is active, resting the mouse on
// one shows its text as a Qt tool tip. The control has no window to see; it
// is owned by the window given to Create and goes with it.

#include <string>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CToolTipCtrl() = default;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

  // A tool of pWnd with the id, its rectangle in pWnd's client coordinates.
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  // TTM_NEWTOOLRECT.
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  // The tool's text, asked of its window for a callback tool; empty for a
  // tool that does not exist.
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  // The tool of pWnd whose rectangle holds the point: TRUE and its record.
  BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
  int GetToolCount() const;

  // What a resting mouse at the client point of the tool window shows: the
  // text of the tool there, empty while the control is inactive or no tool
  // is there (the watcher of TTF_SUBCLASS tools shows this).
  CString TipAt(HWND hwndTool, POINT point) const;

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT flags = 0;
    CRect rect;
    bool callback = false;
    std::string text;
  };

  const Tool* FindTool(HWND hwnd, UINT_PTR id) const;
  const Tool* ToolAt(HWND hwnd, POINT point) const;
  std::string TextOf(const Tool& tool) const;
  // Shows the tips of the window's TTF_SUBCLASS tools over its widget.
  void WatchToolWindow(HWND hwnd);

  std::vector<Tool> tools_;
  bool active_ = true;
};
