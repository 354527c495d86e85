#include "core/dialogs/ZWPropertyPage.h"

#include "core/dialogs/ZWPropertySheet.h"

IMPLEMENT_DYNCREATE(CZWPropertyPage, CPropertyPage)

namespace {

// The room a page's own rectangle leaves for the sheet's frame and buttons.
constexpr double kWidthAllowance = 0.05;
constexpr double kHeightAllowance = 0.17;

// The value plus its fraction rather than the value times one factor: the two
// truncate differently for some sizes (1700 * 1.17 falls just short of 1989).
int WithAllowance(int value, double fraction) { return static_cast<int>(value + fraction * value); }

}  // namespace

CZWPropertyPage::CZWPropertyPage() { m_psp.dwSize = kPageStructSize; }

CZWPropertyPage::CZWPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {
  m_psp.dwSize = kPageStructSize;
}

CZWPropertyPage::CZWPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption) {
  m_psp.dwSize = kPageStructSize;
}

void CZWPropertyPage::DoDataExchange(CDataExchange*) {}

BOOL CZWPropertyPage::OnSetActive() {
  const BOOL active = CPropertyPage::OnSetActive();
  if (auto* sheet = DYNAMIC_DOWNCAST(CZWPropertySheet, GetParent())) {
    sheet->FitToPage(m_nPreferredWidth, m_nPreferredHeight);
  }
  return active;
}

UINT CZWPropertyPage::GetTemplateId() const { return kNoTemplateId; }

void CZWPropertyPage::SetPreferredSize(int left, int top, int right, int bottom) {
  m_nPreferredWidth = WithAllowance(right - left, kWidthAllowance);
  m_nPreferredHeight = WithAllowance(bottom - top, kHeightAllowance);
}
