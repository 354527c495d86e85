/*
 * Registers SEC3DTabWnd for creation by class, with SECTabWndBase as its base.
 */
#include "platform/toolkit/SEC3DTabWnd.h"

IMPLEMENT_DYNCREATE(SEC3DTabWnd, SECTabWndBase)
