#pragma once
// The output pane: the program's messages, one line per row, each message's
// first row marked with the small square of its kind (0 none, 1 green note,
// 2 yellow warning, 3 red error, 4 magenta severe). Later lines of a message
// follow as continuation rows, indented by ten blanks and unmarked. The pane
// offers Clear and Copy on its context menu.

#include "core/frame/ZWDockWnd.h"
#include "core/output/ZWListCtrl.h"
#include "platform/mfc/ImageList.h"

// The pane's Clear command.
#define ID_ZW_OUTPUT_CLEAR 32799

class CZWOutputWnd : public CZWDockWnd {
  DECLARE_DYNAMIC(CZWOutputWnd)

 public:
  CZWOutputWnd() = default;

  // Appends a message of the kind (above 4: kind 0). An empty message adds
  // no row, and a final line break no empty last row.
  void AddMessage(int nKind, const char* lpszText);
  // Deletes all rows; 1 when there were any, else 0.
  int Clear();
  // Shows the pane through the main window when the show command with 5
  // masked in is 5 (SW_SHOW), hides it otherwise, and lays the main window
  // out at once. TRUE when the pane ends up hidden.
  int ShowPane(int nCmdShow);

  CZWListCtrl& GetList() { return m_wndList; }
  int GetMaxTextWidth() const { return m_nMaxTextWidth; }

 protected:
  // Told of every message AddMessage is given, before its rows are added;
  // a derived pane may pass the messages on elsewhere too.
  virtual void OnMessageAdded(int, const char*) {}
  // Appends a separator, "C&lear" (grey while the pane is empty), another
  // separator and "&Copy" (grey unless rows are selected).
  void OnExtendContextMenu(CMenu* pMenu) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClear();
  // Copies the selected rows; the command counts as handled either way.
  afx_msg void OnEditCopy();

  // Widest row text so far, in pixels, in the list's font; the column is 25
  // wider, room for the mark.
  int m_nMaxTextWidth = 25;
  CZWListCtrl m_wndList;
  CImageList m_imageList;

 private:
  void LoadKindIcons();

  DECLARE_MESSAGE_MAP()
};
