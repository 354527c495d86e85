#pragma once
// The toolbar class of the main window's toolbars. With the XML-driven user
// interface its tooltips and status-bar prompts come from the user-interface
// integration library; with the old resource menus a button (a combo box)
// may answer for its own tooltip.

#include "platform/branding/BrandedSECCustomToolBar.h"

class CZWCustomToolBar : public BrandedSECCustomToolBar {
  DECLARE_DYNCREATE(CZWCustomToolBar)

 public:
  CZWCustomToolBar() = default;

  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  // The bar is not drawn into other contexts.
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
