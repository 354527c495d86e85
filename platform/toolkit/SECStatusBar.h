#pragma once
// The frame's status bar over QStatusBar: a row of panes, each with an id,
// a style, a width and a text. The first stretching pane takes the width the
// others leave; indicator panes (the lock keys) show their text while their
// key is on. The bar's window text is the text of pane 0, so the frame's
// message text lands there.

#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/String.h"

class QWidget;

// The lock-key indicators and their texts' string ids.
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703

// Pane styles.
#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS 0x0100u
#define SBPS_POPOUT 0x0200u
#define SBPS_DISABLED 0x04000000u
#define SBPS_STRETCH 0x08000000u

namespace corvant::toolkit {

// One pane as the layout sees it.
struct StatusPane {
  UINT id = ID_SEPARATOR;
  UINT style = SBPS_NORMAL;
  int width = 0;  // of the text area, in pixels
  CString text;
};

// The panes' rectangles in a bar of the given size: panes follow one another
// from the left, each its width plus the border space; the first stretching
// pane grows by what is left over (never below its own width). A pane that
// does not fit ends at the bar's right edge.
std::vector<RECT> LayoutStatusPanes(const std::vector<StatusPane>& panes, int barWidth, int barHeight);

}  // namespace corvant::toolkit

class SECStatusBar : public CControlBar {
  DECLARE_DYNAMIC(SECStatusBar)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CControlBar::Create;

 public:
  // Space between panes, and around each pane's text; the width of the
  // border a pane draws inside its rectangle.
  static constexpr int kPaneGap = 2;
  static constexpr int kTextMargin = 4;
  static constexpr int kPaneBorder = 1;

  SECStatusBar() = default;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);

  // One pane per id. A separator makes an empty pane (the first one
  // stretches); any other id names the string of the pane's text and its
  // width, and an id without a string makes an empty pane. FALSE when the
  // bar has no window or the id list is missing.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int nIndex) const;
  // The pane of that id, or -1.
  int CommandToIndex(UINT nIDFind) const;
  // The pane's rectangle in the bar's client coordinates; empty for a bad index.
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);
  CString GetPaneText(int nIndex) const;
  // The width the text takes in the bar's font, in pixels: what a pane's
  // width must be for the text to show whole.
  int GetTextWidth(const CString& text) const;
  // With bUpdate the pane is repainted at once. FALSE for a bad index.
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  // The pane text shown: an indicator's text only while it is enabled.
  CString ShownText(int nIndex) const;

  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  // Updates the indicator panes from the lock keys' state.
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

 private:
  friend class StatusBarWidget;
  bool IsValidPane(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
  void RepaintPane(int nIndex, bool immediately);
  void UpdateLockIndicators();

  std::vector<corvant::toolkit::StatusPane> m_panes;

  DECLARE_MESSAGE_MAP()
};
