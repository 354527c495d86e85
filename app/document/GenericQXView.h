#pragma once
// The view of the profile document's generic frame: it draws nothing and
// exists so that the document always has a view.

#include "platform/mfc/View.h"

class CGenericQXView : public CView {
  DECLARE_DYNCREATE(CGenericQXView)

 public:
  CGenericQXView() = default;

 protected:
  void OnDraw(CDC* pDC) override;
};
