/*
 * Keeps a page's template reference and caption id in m_psp and gives default answers to the
 * sheet's questions. CreatePage resets the first-activation and modified flags before building the
 * window from the template. Because of that, the first OnSetActive skips the data exchange that
 * OnInitDialog has already done. SetModified and CancelToClose pass on to the sheet that is the
 * page's parent, and do nothing when the parent is not a sheet.
 */
#include "platform/mfc/PropertyPage.h"

#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/PropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) { Construct(nIDTemplate, nIDCaption); }

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
  m_nIDCaption = nIDCaption;
  // When the CDialog constructor left no template name string, the id in m_nIDHelp is used as an
  // integer resource instead.
  m_psp.pszTemplate = m_strTemplateName.empty() ? MAKEINTRESOURCE(m_nIDHelp) : m_strTemplateName.c_str();
  if (nIDCaption) m_psp.dwFlags |= PSP_USETITLE;
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  // m_nIDHelp holds the template id. The sheet's WizardTarget matches a wizard page's answer
  // against it.
  m_nIDHelp = nIDTemplate;
  m_strTemplateName.clear();
  m_nIDCaption = nIDCaption;
  m_psp.pszTemplate = MAKEINTRESOURCE(nIDTemplate);
  if (nIDCaption) m_psp.dwFlags |= PSP_USETITLE;
}

BOOL CPropertyPage::CreatePage(CWnd* sheet, const RECT& rect) {
  // Resetting these flags makes a page whose window is created again, for example in a later
  // DoModal, start as a fresh page.
  firstSetActive_ = true;
  modified_ = false;
  return CreateFromTemplate(sheet, &rect);
}

CString CPropertyPage::GetTitle() {
  CString caption;
  // If the caption id is zero or its string cannot be loaded, the template's caption is used. With
  // neither, the title is empty.
  if (m_nIDCaption && caption.LoadString(m_nIDCaption)) return caption;
  const corvant::mfc::DialogTemplate* dialogTemplate = Template();
  return dialogTemplate ? CString(dialogTemplate->caption) : CString();
}

CPropertySheet* CPropertyPage::GetSheet() const { return DYNAMIC_DOWNCAST(CPropertySheet, GetParent()); }

BOOL CPropertyPage::OnSetActive() {
  if (firstSetActive_) {
    firstSetActive_ = false;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// A page ends nothing itself: the sheet decides what OK and Cancel do.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
  // Any nonzero BOOL counts as changed. The sheet then enables Apply if at least one created page
  // is modified.
  modified_ = bChanged != FALSE;
  if (CPropertySheet* sheet = GetSheet()) sheet->UpdateApplyButton();
}

void CPropertyPage::CancelToClose() {
  if (CPropertySheet* sheet = GetSheet()) sheet->CancelToClose();
}

// Enter and Escape belong to the sheet, which sees them next.
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }
