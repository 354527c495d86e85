#pragma once
// The branding library's toolbar base: a toolkit custom toolbar with the
// product's look, which is the toolkit's own here.

#include "platform/toolkit/SECCustomToolBar.h"

class BrandedSECCustomToolBar : public SECCustomToolBar {
  DECLARE_DYNCREATE(BrandedSECCustomToolBar)

 public:
  BrandedSECCustomToolBar() = default;
};
