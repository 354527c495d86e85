/*
 * A window that hosts a QTextBrowser, created as a child of its widget and found again by object
 * name. AttachBrowser runs both when the window is created and when a dialog's control is
 * subclassed. It adds the view only once. Every navigation method looks the view up through
 * GetBrowser and does nothing when there is no view. An address with a URL scheme is used as a
 * URL; anything else is taken as a file path, made native and turned into a help-page URL.
 */
#include "core/help/ZWWebBrowserWnd.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cctype>

#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/WindowMessageMap.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNCREATE(CZWWebBrowserWnd, CWnd)

BEGIN_MESSAGE_MAP(CZWWebBrowserWnd, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The view's object name, by which the window finds it again.
constexpr const char* kBrowserName = "CorvantHelpBrowser";

// A URL scheme has at least two characters before its ":"; one letter and a
// colon is a drive.
bool HasUrlScheme(const std::string& address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // The scheme must start with a letter, so "1ab:x" is not a URL.
  return std::isalpha(static_cast<unsigned char>(address[0])) != 0;
}

QUrl AddressToUrl(const std::string& address) {
  if (HasUrlScheme(address)) return QUrl(corvant::mfc::ToQString(address));
  return corvant::helpsys::HelpPageUrl(corvant::platform::ToNativePath(address));
}

}  // namespace

BOOL CZWWebBrowserWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                              UINT nID, CCreateContext* pContext) {
  // Any class name passed in is ignored; the window is always created with the default class.
  return CWnd::Create(nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CZWWebBrowserWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  AttachBrowser();
  return 0;
}

void CZWWebBrowserWnd::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  AttachBrowser();
}

void CZWWebBrowserWnd::AttachBrowser() {
  QWidget* host = GetWidget();
  // Without a host widget there is nothing to attach to. An existing view means a second call adds
  // nothing.
  if (!host || GetBrowser()) return;
  auto* browser = new QTextBrowser(host);
  browser->setObjectName(kBrowserName);
  // Clicked links open inside the view itself.
  browser->setOpenLinks(true);
  // The layout makes the view fill its host with no margins, whatever size the window gets.
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
}

QTextBrowser* CZWWebBrowserWnd::GetBrowser() const {
  QWidget* host = GetWidget();
  // Only direct children are searched, so the view of a nested window is never found here.
  return host ? host->findChild<QTextBrowser*>(kBrowserName, Qt::FindDirectChildrenOnly) : nullptr;
}

BOOL CZWWebBrowserWnd::HasBrowser() const { return GetBrowser() != nullptr; }

void CZWWebBrowserWnd::GoBack() {
  if (QTextBrowser* browser = GetBrowser()) browser->backward();
}

void CZWWebBrowserWnd::GoForward() {
  if (QTextBrowser* browser = GetBrowser()) browser->forward();
}

void CZWWebBrowserWnd::Navigate(LPCTSTR lpszAddress) {
  QTextBrowser* browser = GetBrowser();
  // A null address is ignored.
  if (browser && lpszAddress) browser->setSource(AddressToUrl(lpszAddress));
}

void CZWWebBrowserWnd::Refresh() {
  if (QTextBrowser* browser = GetBrowser()) browser->reload();
}

void CZWWebBrowserWnd::Stop() {}

QTextDocument* CZWWebBrowserWnd::GetDocument() const {
  QTextBrowser* browser = GetBrowser();
  // Until a source is set, no document is returned, so printing an empty view is skipped.
  return browser && !browser->source().isEmpty() ? browser->document() : nullptr;
}

CString CZWWebBrowserWnd::GetLocationURL() const {
  QTextBrowser* browser = GetBrowser();
  // Empty when there is no view.
  return browser ? CString(corvant::mfc::FromQString(browser->source().toString())) : CString();
}
