#pragma once
// The framework's property sheet, the base of the program's sheets. A wizard
// sheet can follow its pages' preferred sizes (m_bResizeForPages): when a
// page that names a size becomes active, the sheet takes that size and its
// button row and separator line move with the lower right corner.

#include "platform/mfc/PropertySheet.h"

class CZWPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CZWPropertySheet)

 public:
  explicit CZWPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CZWPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  // Resizes a wizard sheet that follows its pages to w x h at its place and
  // moves Back, Next, Finish, Help and Cancel by the growth; the separator
  // line widens with the sheet and moves down. Nothing for a tabbed sheet,
  // for a sheet that does not follow its pages, and for a zero width or height.
  void FitToPage(int nWidth, int nHeight);

  bool m_bResizeForPages = false;
};
