#pragma once
// A page of a property sheet: a dialog built from its template as a child of
// the sheet, created when it is first shown. The sheet asks the page through
// the virtual operations below; the defaults exchange the page's data on
// activation and on leaving, and do nothing on OK and Cancel.

#include "platform/mfc/Dialog.h"

class CPropertySheet;

#define PSP_DEFAULT 0x0000u
#define PSP_USETITLE 0x0008u
#define PSP_HASHELP 0x0020u

// The page's description as the sheet reads it.
struct PROPSHEETPAGE {
  DWORD dwSize = sizeof(PROPSHEETPAGE);
  DWORD dwFlags = PSP_DEFAULT;
  HINSTANCE hInstance = nullptr;
  LPCSTR pszTemplate = nullptr;
  LPARAM lParam = 0;
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage() = default;
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

  // Becoming the active page: the data goes into the controls (on the first
  // activation OnInitDialog has done it). FALSE keeps the page from
  // becoming active.
  virtual BOOL OnSetActive();
  // Leaving the page (another page, OK, Apply): the controls' data goes into
  // the members. FALSE keeps the page active and the sheet open.
  virtual BOOL OnKillActive();
  // OK or Apply, for every page that was created: calls OnOK. FALSE keeps
  // the sheet open on this page.
  virtual BOOL OnApply();
  // Cancel, for every page that was created: calls OnCancel.
  virtual void OnReset();
  // Cancel pressed on the active page: FALSE keeps the sheet open.
  virtual BOOL OnQueryCancel();
  // Wizard buttons: -1 stays on the page, 0 goes to the next (previous)
  // page, any other value to the page with that template id.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish();

  // Marks the page changed (the sheet's Apply button follows) or unchanged.
  void SetModified(BOOL bChanged = TRUE);
  // The sheet's OK button becomes Close and Cancel is disabled.
  void CancelToClose();
  // The tab's text: the caption string, else the template's caption.
  CString GetTitle();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETPAGE m_psp;

 protected:
  void OnOK() override;
  void OnCancel() override;
  CPropertySheet* GetSheet() const;

  UINT m_nIDCaption = 0;

 private:
  friend class CPropertySheet;
  // Creates the page's window at rect in the sheet.
  BOOL CreatePage(CWnd* sheet, const RECT& rect);

  bool firstSetActive_ = true;
  bool modified_ = false;
};
