#pragma once
// The product picture shown for two and a half seconds while the main window
// is being made in an interactive start. At most one exists; it closes by
// its timer only (a click or key does not close it earlier) and goes with
// its window.
//
// The application shell calls, in this order:
//   CSplashWnd::EnableSplash(!startedByAutomation);   // at start-up
//   CSplashWnd::ShowSplash(pMainFrame);               // while the main frame is created

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Wnd.h"

class CSplashWnd : public CWnd {
 public:
  static constexpr UINT kBitmapId = 560;
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kShowTime = 2500;

  static void EnableSplash(BOOL bEnable = TRUE);
  // Shows the splash over the parent unless splashing is off or one is up.
  static void ShowSplash(CWnd* pParentWnd = nullptr);
  // The splash on screen, or null.
  static CSplashWnd* Current();

  CSplashWnd(const CSplashWnd&) = delete;
  CSplashWnd& operator=(const CSplashWnd&) = delete;

 protected:
  CSplashWnd() = default;
  ~CSplashWnd() override;

  // The window's general creation stays beside the splash's own.
  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 private:
  CBitmap m_bitmap;

  DECLARE_MESSAGE_MAP()
};
