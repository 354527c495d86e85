/*
 * Keeps the tabs in m_tabs, each with its label, window handle and optionally an owned object, and
 * mirrors the labels into a QTabBar that is a child of the window's widget. m_nActive is the
 * single selection state. ActivateTab sets it, then runs ShowActive, RecalcLayout and Notify in
 * that order. Changes made from code are done under a QSignalBlocker, so only a user's click
 * reaches OnTabClicked. OnDestroy deletes the owned windows and resets the state.
 */
#include "platform/toolkit/SECTabWndBase.h"

#include <QSignalBlocker>
#include <algorithm>
#include <QTabBar>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Icon.h"
#include "platform/mfc/View.h"

IMPLEMENT_DYNAMIC(SECTabWndBase, CWnd)

BEGIN_MESSAGE_MAP(SECTabWndBase, CWnd)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL SECTabWndBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!pParentWnd) return FALSE;
  CRect rect;
  // The window starts out covering the parent's client area.
  pParentWnd->GetClientRect(&rect);
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* SECTabWndBase::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QWidget* widget = CWnd::CreateWidget(cs, parentWidget);
  m_pTabBar = new QTabBar(widget);
  m_pTabBar->setShape(TabsOnBottom() ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
  m_pTabBar->setDrawBase(true);
  m_pTabBar->setExpanding(false);
  m_pTabBar->setFocusPolicy(Qt::NoFocus);
  // The bar is the connection's context, so the slot is disconnected when the bar is destroyed.
  QObject::connect(m_pTabBar, &QTabBar::currentChanged, m_pTabBar, [this](int index) { OnTabClicked(index); });
  return widget;
}

// Null until the widget exists, so callers never touch a bar that was not made.
QTabBar* SECTabWndBase::TabBar() const { return GetWidget() ? m_pTabBar : nullptr; }

CWnd* SECTabWndBase::AddTab(CRuntimeClass* pViewClass, LPCTSTR lpszLabel, CCreateContext* pContext, UINT nID) {
  if (!m_hWnd || !pViewClass) return nullptr;
  CObject* object = pViewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(object);
  // An object that is not a window is deleted straight away.
  if (!wnd) {
    delete object;
    return nullptr;
  }
  // Example: with two tabs present, the new tab gets AFX_IDW_PANE_FIRST + 2.
  if (nID == 0) nID = AFX_IDW_PANE_FIRST + static_cast<UINT>(m_tabs.size());
  // Hidden until it is the active tab; a window that fails is gone with its
  // window (views delete themselves), any other is deleted here.
  const bool selfDeleting = wnd->IsKindOf(RUNTIME_CLASS(CView));
  // The window is created hidden and with an empty rectangle; ShowActive and RecalcLayout show and
  // size it.
  if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext)) {
    if (!selfDeleting) delete wnd;
    return nullptr;
  }
  AddTab(wnd, lpszLabel);
  // Only non-view windows are recorded as owned and deleted in OnDestroy.
  if (!selfDeleting) m_tabs.back().owned = wnd;
  return wnd;
}

BOOL SECTabWndBase::AddTab(CWnd* pWnd, LPCTSTR lpszLabel) {
  // A window that is already a tab is refused.
  if (!m_hWnd || !pWnd || !pWnd->m_hWnd || FindTab(pWnd) >= 0) return FALSE;
  if (pWnd->GetParent() != this) pWnd->SetParent(this);
  m_tabs.push_back({lpszLabel ? lpszLabel : "", pWnd->m_hWnd});
  if (QTabBar* bar = TabBar()) {
    // Blocked because adding the first tab can change the current index, which would otherwise
    // trigger a click activation.
    const QSignalBlocker quiet(bar);
    bar->addTab(corvant::mfc::ToQString(m_tabs.back().label.str()));
  }
  // The first tab becomes active without Notify, so adding tabs never sends WM_TABSELECTED.
  if (m_nActive < 0) m_nActive = 0;
  ShowActive();
  RecalcLayout();
  return TRUE;
}

BOOL SECTabWndBase::SetTabIcon(int nIndex, HICON hIcon) {
  QTabBar* bar = TabBar();
  if (nIndex < 0 || nIndex >= GetTabCount() || !hIcon || !bar) return FALSE;
  const QImage image = corvant::mfc::IconImage(hIcon);
  if (image.isNull()) return FALSE;
  bar->setTabIcon(nIndex, corvant::mfc::IconFromImage(&image));
  // The icon size is shared by the whole strip, so the most recent icon's size applies to every
  // tab.
  bar->setIconSize(image.size());
  RecalcLayout();
  return TRUE;
}

BOOL SECTabWndBase::SetTabIcon(int nIndex, UINT nIDIcon, int cx, int cy) {
  auto icon = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(nIDIcon), IMAGE_ICON, cx, cy, LR_SHARED));
  return SetTabIcon(nIndex, icon);
}

void SECTabWndBase::ActivateTab(int nIndex) {
  // Reactivating the current tab sends no notification.
  if (nIndex < 0 || nIndex >= GetTabCount() || nIndex == m_nActive) return;
  m_nActive = nIndex;
  ShowActive();
  RecalcLayout();
  Notify();
}

void SECTabWndBase::ActivateTab(CWnd* pWnd) { ActivateTab(FindTab(pWnd)); }

BOOL SECTabWndBase::GetActiveTab(int& nIndex) const {
  nIndex = m_nActive;
  return m_nActive >= 0;
}

BOOL SECTabWndBase::GetActiveTab(CWnd*& pWnd) const {
  // The window is looked up from the stored handle each time.
  pWnd = m_nActive >= 0 ? CWnd::FromHandle(m_tabs[static_cast<std::size_t>(m_nActive)].hwnd) : nullptr;
  return pWnd != nullptr;
}

BOOL SECTabWndBase::GetTabInfo(int nIndex, CString& label, BOOL& bSelected, CWnd*& pWnd) const {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  const Tab& tab = m_tabs[static_cast<std::size_t>(nIndex)];
  label = tab.label;
  bSelected = nIndex == m_nActive;
  pWnd = CWnd::FromHandle(tab.hwnd);
  return TRUE;
}

// Matching uses window handles, so a window with no handle matches no tab.
int SECTabWndBase::FindTab(const CWnd* pWnd) const {
  if (!pWnd || !pWnd->m_hWnd) return -1;
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    if (m_tabs[i].hwnd == pWnd->m_hWnd) return static_cast<int>(i);
  }
  return -1;
}

void SECTabWndBase::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int strip = 0;
  if (QTabBar* bar = TabBar()) {
    // With no tabs the strip's height is 0 and it is hidden.
    strip = GetTabCount() > 0 ? bar->sizeHint().height() : 0;
    // Example: with tabs on the bottom, a 300-high client and a 24-high strip place the strip at
    // 276, and the window fills 0 to 276.
    const int top = TabsOnBottom() ? client.Height() - strip : 0;
    bar->setGeometry(0, top, client.Width(), strip);
    bar->setVisible(strip > 0);
  }
  CWnd* active = nullptr;
  if (!GetActiveTab(active)) return;
  const int top = TabsOnBottom() ? 0 : strip;
  active->MoveWindow(0, top, client.Width(), std::max(0, client.Height() - strip));
}

void SECTabWndBase::OnTabClicked(int nIndex) {
  ActivateTab(nIndex);
  CWnd* active = nullptr;
  // Only a click moves the focus; ActivateTab alone leaves it where it was.
  if (GetActiveTab(active)) active->SetFocus();
}

void SECTabWndBase::ShowActive() {
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    ::ShowWindow(m_tabs[i].hwnd, static_cast<int>(i) == m_nActive ? SW_SHOW : SW_HIDE);
  }
  if (QTabBar* bar = TabBar()) {
    const QSignalBlocker quiet(bar);
    // With no active tab this sets index -1, which clears the strip's selection.
    bar->setCurrentIndex(m_nActive);
  }
}

void SECTabWndBase::Notify() {
  CWnd* parent = GetParent();
  if (!parent || m_nActive < 0) return;
  // The message is sent synchronously, so the parent handles it before ActivateTab returns.
  parent->SendMessage(WM_TABSELECTED, static_cast<WPARAM>(m_nActive),
                      reinterpret_cast<LPARAM>(m_tabs[static_cast<std::size_t>(m_nActive)].hwnd));
}

void SECTabWndBase::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void SECTabWndBase::OnDestroy() {
  // The strip goes with the widget; nothing may reach it after this.
  m_pTabBar = nullptr;
  // Only owned objects are deleted; views and caller-supplied windows are left to their own
  // owners.
  for (const Tab& tab : m_tabs) delete tab.owned;
  m_tabs.clear();
  m_nActive = -1;
  CWnd::OnDestroy();
}
