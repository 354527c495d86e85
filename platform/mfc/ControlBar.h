#pragma once
// The base of the bars a frame arranges around its views: docking panes,
// toolbars and status bars. A bar registers with its frame when it is
// created and leaves the frame's list when it goes; the frame docks it,
// shows and hides it and lays it out.

#include "platform/mfc/Wnd.h"

// Bar styles: the sides a bar may dock to or is aligned with, its borders.
#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define CBRS_BORDER_LEFT 0x0100u
#define CBRS_BORDER_TOP 0x0200u
#define CBRS_BORDER_RIGHT 0x0400u
#define CBRS_BORDER_BOTTOM 0x0800u
#define CBRS_BORDER_ANY 0x0F00u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_FLOAT_MULTI 0x0040u
#define CBRS_FLOATING 0x0001u
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)

// The frame's docking sides, as DockControlBar names them.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  // The sides (CBRS_ALIGN_*) the bar may dock to.
  void EnableDocking(DWORD dwDockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  BOOL IsVisible() const { return IsWindowVisible(); }
  virtual BOOL IsFloating() const;
  // The frame the bar belongs to.
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

  CFrameWnd* m_pDockSite = nullptr;
  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  // Delete the object when its window goes (bars made with new).
  BOOL m_bAutoDelete = FALSE;

 protected:
  CControlBar() = default;
  ~CControlBar() override;

  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();

 private:
  void LeaveDockSite();

  DECLARE_MESSAGE_MAP()
};
