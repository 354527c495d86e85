/*
 * Builds the sheet window with either tabs or wizard buttons, laid out to fit the largest page
 * template. pages_ holds the pages, which the sheet does not own. active_ is the index of the
 * shown page, or -1 when no page is shown. Until the window exists, m_psh.nStartPage stands in for
 * the active index. Button commands go through the message map to OnOK, OnCancel, OnApplyNow and
 * the wizard handlers, which ask the active page first and then every created page. DoModal runs a
 * modal loop over modal_. A sheet made by Create is modeless, and its EndDialog only hides it and
 * records the result.
 */
#include "platform/mfc/PropertySheet.h"

#include <QSignalBlocker>
#include <algorithm>

#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/CommCtrl.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_WM_CLOSE()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
  ON_COMMAND(ID_WIZBACK, OnWizardBack)
  ON_COMMAND(ID_WIZNEXT, OnWizardNext)
  ON_COMMAND(ID_WIZFINISH, OnWizardFinish)
END_MESSAGE_MAP()

namespace {

// This style is used when -1 is passed as the style. CreateSheet strips WS_VISIBLE from any style.
constexpr DWORD kDefaultSheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

void Place(CButton& button, const char* text, const CRect& rect, CWnd* sheet, int id, bool visible, bool isDefault) {
  // Buttons that are hidden are still created, so their ids exist and they can be shown later, as
  // SetWizardButtons does for Finish.
  const DWORD style = (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (visible ? WS_VISIBLE : 0);
  button.Create(text, style, rect, sheet, static_cast<UINT>(id));
}

}  // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd) {
  m_strCaption.LoadString(nIDCaption);
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption) {
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  pages_.push_back(pPage);
  if (tabs_) {
    // Signals are blocked so that adding a tab cannot fire currentChanged and activate a page
    // through OnTabChanged.
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(corvant::mfc::ToQString(pPage->GetTitle().str()));
  }
  // When the open sheet shows no page, page 0 is activated.
  if (m_hWnd && active_ < 0) ActivatePage(0);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* page = pages_[static_cast<std::size_t>(nPage)];
  if (m_hWnd && nPage == active_) {
    // The neighbour takes over the place of the active page.
    const int other = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
    if (other < 0 || !ActivatePage(other)) active_ = -1;
  }
  if (page->m_hWnd) page->DestroyWindow();
  pages_.erase(pages_.begin() + nPage);
  // Indexes after the removed page shift down by one. For example, active page 3 becomes 2 after
  // page 1 is removed.
  if (active_ > nPage) --active_;
  if (tabs_) {
    const QSignalBlocker quiet(tabs_);
    tabs_->removeTab(nPage);
    tabs_->setCurrentIndex(active_);
  }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? pages_[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  const auto found = std::find(pages_.begin(), pages_.end(), pPage);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  // Before the window exists, the recorded start page is reported as the active page.
  return m_hWnd ? GetPage(active_) : GetPage(static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? active_ : static_cast<int>(m_psh.nStartPage); }

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    // On a sheet that is not open, only the start page is recorded and no page is asked.
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (nPage == active_) return TRUE;
  // The leaving page's OnKillActive runs before the new page is created or shown, so a refusal
  // leaves the sheet unchanged.
  if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive()) return FALSE;
  return ActivatePage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

BOOL CPropertySheet::ActivatePage(int nPage) {
  CPropertyPage* page = pages_[static_cast<std::size_t>(nPage)];
  // A page's window is created at the layout's page rectangle the first time the page is
  // activated. OnSetActive runs before the old page is hidden, so a refusal keeps the previous
  // page on screen.
  if (!page->m_hWnd && !page->CreatePage(this, layout_.page)) return FALSE;
  if (!page->OnSetActive()) return FALSE;
  if (active_ >= 0 && active_ != nPage) {
    CPropertyPage* previous = pages_[static_cast<std::size_t>(active_)];
    if (previous->m_hWnd) previous->ShowWindow(SW_HIDE);
  }
  active_ = nPage;
  page->ShowWindow(SW_SHOW);
  if (tabs_) {
    const QSignalBlocker quiet(tabs_);
    // Signals are blocked so that moving the tab here does not call OnTabChanged again.
    tabs_->setCurrentIndex(nPage);
  }
  return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
  m_strCaption = lpszText;
  if (m_hWnd) SetWindowText(m_strCaption);
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  if (!m_hWnd) return;
  // Either finish flag puts Finish in Next's place. PSWIZB_DISABLEDFINISH shows Finish but leaves
  // it disabled.
  const bool finish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  back_.EnableWindow((dwFlags & PSWIZB_BACK) != 0);
  next_.EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
  next_.ShowWindow(finish ? SW_HIDE : SW_SHOW);
  finish_.EnableWindow((dwFlags & PSWIZB_FINISH) != 0);
  finish_.ShowWindow(finish ? SW_SHOW : SW_HIDE);
}

QWidget* CPropertySheet::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  return corvant::mfc::CreateDialogWidget(cs, parentWidget);
}

BOOL CPropertySheet::CreateSheet(CWnd* pParentWnd, DWORD style, bool modal) {
  if (m_hWnd) return FALSE;
  CSize pageSize;
  for (CPropertyPage* page : pages_) {
    // The page area takes the largest width and the largest height, which may come from different
    // pages. With no pages the size is zero.
    const CSize size = page->GetTemplateSize();
    pageSize = CSize(std::max(pageSize.cx, size.cx), std::max(pageSize.cy, size.cy));
  }
  const bool applyButton = !IsWizard() && !(m_psh.dwFlags & PSH_NOAPPLYNOW);
  layout_ = corvant::mfc::LayOutPropertySheet(pageSize, IsWizard(), applyButton, (m_psh.dwFlags & PSH_HASHELP) != 0);
  // WS_VISIBLE is cleared so the sheet appears only once its buttons, tabs and first page are in
  // place.
  const DWORD sheetStyle = (style == static_cast<DWORD>(-1) ? kDefaultSheetStyle : style) & ~WS_VISIBLE;
  if (!CreateEx(0, "#32770", m_strCaption, sheetStyle, CRect(CPoint(0, 0), layout_.client), pParentWnd, 0)) {
    return FALSE;
  }
  active_ = -1;
  CreateButtons(modal);
  if (!IsWizard()) ShowTabs();
  if (!pages_.empty()) {
    // A start page past the end falls back to the last page. For example, start page 5 with 3
    // pages opens page 2.
    const int start = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
    ActivatePage(start);
  }
  OnInitDialog();
  // m_hWnd is checked again because the window may no longer exist after OnInitDialog.
  if (m_hWnd) CenterWindow(pParentWnd);
  return m_hWnd != nullptr;
}

void CPropertySheet::CreateButtons(bool modal) {
  const bool wizard = IsWizard();
  // OK and Apply are visible only in a modal tabbed sheet, and Cancel in a modal sheet or any
  // wizard. Apply starts disabled and Finish starts hidden.
  const bool tabbedModal = modal && !wizard;
  Place(ok_, "OK", layout_.ok, this, IDOK, tabbedModal, tabbedModal);
  Place(cancel_, "Cancel", layout_.cancel, this, IDCANCEL, modal || wizard, false);
  Place(apply_, "&Apply", layout_.apply, this, ID_APPLY_NOW, tabbedModal && !(m_psh.dwFlags & PSH_NOAPPLYNOW), false);
  apply_.EnableWindow(FALSE);
  Place(help_, "Help", layout_.help, this, IDHELP, (m_psh.dwFlags & PSH_HASHELP) != 0, false);
  Place(back_, "< &Back", layout_.back, this, ID_WIZBACK, wizard, false);
  Place(next_, "&Next >", layout_.next, this, ID_WIZNEXT, wizard, wizard);
  Place(finish_, "Finish", layout_.finish, this, ID_WIZFINISH, false, false);
  separator_.Create("", SS_ETCHEDHORZ | (wizard ? WS_VISIBLE : 0), layout_.separator, this, ID_WIZFINISH + 1);
}

void CPropertySheet::ShowTabs() {
  QWidget* widget = GetWidget();
  if (!widget) return;
  // tabs_ is a QPointer, so it reads as null once the sheet widget that owns the bar is destroyed.
  tabs_ = new QTabBar(widget);
  tabs_->setGeometry(layout_.tabs.left, layout_.tabs.top, layout_.tabs.Width(), layout_.tabs.Height());
  for (CPropertyPage* page : pages_) tabs_->addTab(corvant::mfc::ToQString(page->GetTitle().str()));
  QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int index) { OnTabChanged(index); });
  tabs_->show();
}

void CPropertySheet::OnTabChanged(int index) {
  // A page that refuses to be left keeps its tab.
  if (!SetActivePage(index) && tabs_) {
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(active_);
  }
}

INT_PTR CPropertySheet::DoModal() {
  CWnd* owner = corvant::mfc::ModalParentWindow(m_pParentWnd);
  modal_ = {};
  // modal_.active is set before the sheet exists, so an EndDialog call from then on ends the modal
  // run instead of only hiding the sheet.
  modal_.active = true;
  if (!CreateSheet(owner, static_cast<DWORD>(-1), true)) {
    modal_.active = false;
    return -1;
  }
  const int result = corvant::mfc::RunModal(*this, 0, modal_);
  modal_.active = false;
  if (m_hWnd) DestroyWindow();
  tabs_ = nullptr;
  // Once the window is gone, GetActiveIndex reports the start page again.
  active_ = -1;
  return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD) {
  modal_ = {};
  m_pParentWnd = pParentWnd;
  if (!CreateSheet(pParentWnd, dwStyle, false)) return FALSE;
  ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

void CPropertySheet::EndDialog(int nEndID) {
  if (modal_.active) {
    corvant::mfc::EndModal(*this, modal_, nEndID);
  } else {
    // In a modeless sheet the result is recorded and the sheet is hidden, not destroyed.
    modal_.ended = true;
    modal_.result = nEndID;
    ShowWindow(SW_HIDE);
  }
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

bool CPropertySheet::ApplyPages() {
  for (int index = 0; index < GetPageCount(); ++index) {
    CPropertyPage* page = pages_[static_cast<std::size_t>(index)];
    // Pages that were never shown are skipped.
    if (!page->m_hWnd) continue;
    if (!page->OnApply()) {
      // The first page that refuses becomes active without the current page being asked. Later
      // pages are not asked, and no modified flags are cleared.
      if (index != active_) ActivatePage(index);
      return false;
    }
  }
  // Only after every created page accepts are the modified flags cleared and Apply disabled.
  for (CPropertyPage* page : pages_) page->modified_ = false;
  UpdateApplyButton();
  return true;
}

void CPropertySheet::OnOK() {
  // The active page's data is taken first. If it refuses, the sheet stays open and no page is
  // applied.
  if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive()) return;
  if (ApplyPages()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() {
  if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive()) return;
  ApplyPages();
}

void CPropertySheet::OnCancel() {
  // Only the active page may refuse a Cancel. After that, every created page gets OnReset before
  // the sheet ends.
  if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnQueryCancel()) return;
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd) page->OnReset();
  }
  EndDialog(IDCANCEL);
}

// Closing the window counts as pressing Cancel, so the same refusal and resets apply.
void CPropertySheet::OnClose() { corvant::mfc::PressButton(*this, IDCANCEL); }

int CPropertySheet::WizardTarget(LRESULT answer, int step) const {
  // -1 means stay. 0 means move by step: for example, Next (+1) on the last of three pages gives
  // 3, which is out of range, so the wizard stays. Any other answer is looked up as a template id
  // in m_nIDHelp, and gives -1 when no page has it.
  if (answer == -1) return -1;
  if (answer == 0) {
    const int target = active_ + step;
    return target >= 0 && target < GetPageCount() ? target : -1;
  }
  for (int index = 0; index < GetPageCount(); ++index) {
    if (static_cast<LRESULT>(pages_[static_cast<std::size_t>(index)]->m_nIDHelp) == answer) return index;
  }
  return -1;
}

void CPropertySheet::OnWizardBack() {
  if (active_ < 0) return;
  const int target = WizardTarget(pages_[static_cast<std::size_t>(active_)]->OnWizardBack(), -1);
  // SetActivePage still asks the current page's OnKillActive, which may refuse the move.
  if (target >= 0) SetActivePage(target);
}

void CPropertySheet::OnWizardNext() {
  if (active_ < 0) return;
  const int target = WizardTarget(pages_[static_cast<std::size_t>(active_)]->OnWizardNext(), +1);
  if (target >= 0) SetActivePage(target);
}

void CPropertySheet::OnWizardFinish() {
  // Finish runs neither OnKillActive nor OnApply. Only OnWizardFinish can refuse.
  if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnWizardFinish()) return;
  EndDialog(ID_WIZFINISH);
}

void CPropertySheet::UpdateApplyButton() {
  if (!apply_.m_hWnd) return;
  const bool modified = std::any_of(pages_.begin(), pages_.end(),
                                    [](const CPropertyPage* page) { return page->m_hWnd && page->modified_; });
  apply_.EnableWindow(modified);
}

void CPropertySheet::CancelToClose() {
  if (!m_hWnd) return;
  ok_.SetWindowText("Close");
  cancel_.EnableWindow(FALSE);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  int defaultId = IDOK;
  // In a wizard, the default button is Finish while it is visible, and Next otherwise.
  if (IsWizard()) defaultId = (finish_.GetStyle() & WS_VISIBLE) ? ID_WIZFINISH : ID_WIZNEXT;
  return corvant::mfc::TranslateDialogKey(*this, *pMsg, defaultId);
}
