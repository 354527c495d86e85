#pragma once
// A property sheet: pages under tabs with OK, Cancel and Apply, or a wizard
// whose pages follow one another with Back, Next and Finish.
//
// A page is created when it is first shown. Leaving the active page asks it
// (OnKillActive) and a page can refuse. OK asks the active page, then calls
// OnApply (and so OnOK) on every page that was created, in page order, and
// ends the sheet with IDOK; a page whose OnApply fails becomes active and
// the sheet stays open. Cancel asks the active page (OnQueryCancel), then
// calls OnReset (and so OnCancel) on every created page and ends with
// IDCANCEL. Apply does what OK does without ending. In a wizard, Next and
// Back ask the active page where to go (OnWizardNext, OnWizardBack) and
// Finish whether to end (OnWizardFinish, ending with ID_WIZFINISH).
//
// The buttons are child windows with the system's ids, so code may move
// them: IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP; ID_WIZBACK, ID_WIZNEXT,
// ID_WIZFINISH and the wizard's separator line ID_WIZFINISH + 1.

#include <QPointer>
#include <QTabBar>
#include <vector>

#include "platform/mfc/Button.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/PropertyPage.h"
#include "platform/mfc/PropertySheetLayout.h"
#include "platform/mfc/Static.h"
#include "platform/mfc/String.h"

#define PSH_DEFAULT 0x00000000u
#define PSH_PROPTITLE 0x00000001u
#define PSH_WIZARD 0x00000020u
#define PSH_NOAPPLYNOW 0x00000080u
#define PSH_HASHELP 0x00000200u
#define PSH_WIZARD97 0x01000000u

#define PSWIZB_BACK 0x00000001u
#define PSWIZB_NEXT 0x00000002u
#define PSWIZB_FINISH 0x00000004u
#define PSWIZB_DISABLEDFINISH 0x00000008u

#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

struct PROPSHEETHEADER {
  DWORD dwSize = sizeof(PROPSHEETHEADER);
  DWORD dwFlags = PSH_DEFAULT;
  HWND hwndParent = nullptr;
  LPCSTR pszCaption = nullptr;
  UINT nStartPage = 0;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CPropertySheet() = default;
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  // Destroys a sheet window that still exists; the pages belong to the caller.
  ~CPropertySheet() override;

  // Pages are not owned. Adding to a sheet that is open adds a tab.
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Asks the active page to let go and activates the other; FALSE when the
  // active page refused or the other one could not be shown.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);

  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
  void SetWizardButtons(DWORD dwFlags);

  // ID_WIZFINISH or IDOK or IDCANCEL; -1 when the sheet could not be created.
  virtual INT_PTR DoModal();
  // A modeless sheet, without OK, Cancel and Apply buttons.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
  void EndDialog(int nEndID);
  // Runs once the sheet and its first page exist.
  virtual BOOL OnInitDialog();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETHEADER m_psh;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  afx_msg void OnClose();
  afx_msg void OnOK();
  afx_msg void OnCancel();
  afx_msg void OnApplyNow();
  afx_msg void OnWizardBack();
  afx_msg void OnWizardNext();
  afx_msg void OnWizardFinish();

  CWnd* m_pParentWnd = nullptr;
  CString m_strCaption;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertyPage;

  BOOL CreateSheet(CWnd* pParentWnd, DWORD style, bool modal);
  void CreateButtons(bool modal);
  // Shows page n without asking the active page; FALSE when page n cannot
  // be shown.
  BOOL ActivatePage(int nPage);
  // OnApply for every created page; false (with the refusing page active)
  // when one refuses.
  bool ApplyPages();
  // A wizard button's answer: the page to go to, or -1 to stay.
  int WizardTarget(LRESULT answer, int step) const;
  void UpdateApplyButton();
  void CancelToClose();
  void ShowTabs();
  void OnTabChanged(int index);

  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  corvant::mfc::PropertySheetLayout layout_;
  corvant::mfc::ModalState modal_;
  CButton ok_, cancel_, apply_, help_, back_, next_, finish_;
  CStatic separator_;
  QPointer<QTabBar> tabs_;
};
