#include "core/dialogs/ZWPropertySheet.h"

IMPLEMENT_DYNAMIC(CZWPropertySheet, CPropertySheet)

namespace {

// The wizard's separator line sits right after its Finish button.
constexpr int kSeparatorId = ID_WIZFINISH + 1;
// The buttons that keep their place at the sheet's lower right corner.
constexpr int kCornerButtonIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDHELP, IDCANCEL};

// The sheet's control, where it exists, shifted by (dx, dy) and grown by
// growX. The control keeps whether it is shown: a wizard shows Next or
// Finish in one place, and a sheet without help keeps its Help button hidden.
void ShiftControl(CWnd& sheet, int id, int dx, int dy, int growX) {
  CWnd* control = sheet.GetDlgItem(id);
  if (!control) return;
  CRect rect;
  control->GetWindowRect(&rect);
  sheet.ScreenToClient(&rect);
  control->MoveWindow(rect.left + dx, rect.top + dy, rect.Width() + growX, rect.Height());
}

}  // namespace

CZWPropertySheet::CZWPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CZWPropertySheet::CZWPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

void CZWPropertySheet::FitToPage(int nWidth, int nHeight) {
  if (!IsWizard() || !m_bResizeForPages || !m_hWnd) return;
  if (nWidth == 0 || nHeight == 0) return;
  CRect before;
  GetWindowRect(&before);
  SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER);
  CRect after;
  GetWindowRect(&after);
  const int dx = after.Width() - before.Width();
  const int dy = after.Height() - before.Height();
  for (int id : kCornerButtonIds) ShiftControl(*this, id, dx, dy, 0);
  ShiftControl(*this, kSeparatorId, 0, dy, dx);
}
