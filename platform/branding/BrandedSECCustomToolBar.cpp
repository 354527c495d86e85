/*
 * Registers the toolbar for the runtime class system's dynamic creation.
 */
#include "platform/branding/BrandedSECCustomToolBar.h"

IMPLEMENT_DYNCREATE(BrandedSECCustomToolBar, SECCustomToolBar)
