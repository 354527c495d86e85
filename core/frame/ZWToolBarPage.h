#pragma once
// The toolbar customisation page, without the large-buttons option.

#include "platform/toolkit/SECToolBarsPage.h"

class CZWToolBarPage : public SECToolBarsPage {
  DECLARE_DYNAMIC(CZWToolBarPage)

 public:
  explicit CZWToolBarPage(SECToolBarManager* pManager = nullptr) : SECToolBarsPage(pManager) {}

  // The toolkit page's, with the "&Large Buttons" check box hidden.
  BOOL OnInitDialog() override;
};
