/*
 * Shows a bitmap in a visible popup the bitmap's size, centred by OnCreate, and destroys it when
 * its one timer fires after kShowTime milliseconds. A file-scope pointer holds the splash on
 * screen: ShowSplash sets it and refuses a second, the destructor clears it, and PostNcDestroy
 * deletes the object once its window is destroyed.
 */
#include "app/splash/SplashWnd.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
BOOL g_bSplashEnabled = FALSE;
CSplashWnd* g_pSplashWnd = nullptr;
}  // namespace

void CSplashWnd::EnableSplash(BOOL bEnable) { g_bSplashEnabled = bEnable; }

CSplashWnd* CSplashWnd::Current() { return g_pSplashWnd; }

CSplashWnd::~CSplashWnd() {
  // This also resets the pointer when ShowSplash deletes a splash whose Create failed.
  if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
}

void CSplashWnd::ShowSplash(CWnd* pParentWnd) {
  if (!g_bSplashEnabled || g_pSplashWnd) return;
  g_pSplashWnd = new CSplashWnd;
  if (!g_pSplashWnd->Create(pParentWnd)) {
    delete g_pSplashWnd;
    return;
  }
  g_pSplashWnd->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd) {
  // The window takes the bitmap's size, so without the bitmap no window is made.
  if (!m_bitmap.LoadBitmap(kBitmapId)) return FALSE;
  BITMAP info{};
  m_bitmap.GetBitmap(&info);
  return CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, info.bmWidth, info.bmHeight,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CenterWindow();
  SetTimer(kTimerId, kShowTime, nullptr);
  return 0;
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  BITMAP info{};
  m_bitmap.GetBitmap(&info);
  CBitmap* old = memory.SelectObject(&m_bitmap);
  dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR) {
  // This ends in PostNcDestroy deleting this object, so no member is used afterwards.
  DestroyWindow();
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
}

void CSplashWnd::PostNcDestroy() { delete this; }
