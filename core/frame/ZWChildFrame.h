#pragma once
// The framework's MDI child frame. It keeps its placement in the workspace
// file under a section of its own: written when the frame closes, read once
// by the next frame of that section (which then writes -1, so a stored
// placement serves one frame). One shared key tells whether the last child
// to close was maximised; a new frame opens maximised when it was, or when
// the active child is (a child nobody sees has no say).

#include "platform/mfc/String.h"
#include "platform/toolkit/SECWorksheetWnd.h"

class CZWWorkspaceManager;

class CZWChildFrame : public SECWorksheetWnd {
  DECLARE_DYNCREATE(CZWChildFrame)

 public:
  // The section and key every child frame shares.
  static constexpr const char* kSharedSection = "ZWChildFrame";
  static constexpr const char* kMaximizedKey = "ChildFrmMaximized";
  // The keys of a frame's own section.
  static constexpr const char* kLeftKey = "FrmLeft";
  static constexpr const char* kTopKey = "FrmTop";
  static constexpr const char* kWidthKey = "FrmWidth";
  static constexpr const char* kHeightKey = "FrmHeight";
  // The size stored for an empty or inverted rectangle.
  static constexpr int kEmptyExtent = 130;

  // Without a section the placement is neither restored nor saved.
  CZWChildFrame();
  explicit CZWChildFrame(LPCTSTR lpszSection);

  // Saves the placement, then destroys the window.
  BOOL DestroyWindow() override;
  // The first activation shows the frame maximised when it should open so,
  // then lets it lay out its panes.
  void ActivateFrame(int nCmdShow = -1) override;

  const CString& GetSection() const { return m_strSection; }

 protected:
  // Restores the stored placement into the creation request.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Once, when the frame is first shown at the size it opens with (its
  // creation size is only the system's default): pane sizes that are shares
  // of the frame are taken here.
  virtual void OnFirstShow() {}
  bool WasShown() const { return m_bShown; }

  CString m_strSection;
  bool m_bMaximizeOnActivate = false;

 private:
  bool m_bShown = false;
  void RestorePlacement(CZWWorkspaceManager& workspace, CREATESTRUCT& cs) const;
};
