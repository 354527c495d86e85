/*
 * Both constructors set the toolbar class, so every toolbar this manager creates uses the
 * framework's tooltip handling.
 */
#include "core/frame/ZWToolBarManager.h"

#include "core/frame/ZWCustomToolBar.h"

IMPLEMENT_DYNCREATE(CZWToolBarManager, SECToolBarManager)

CZWToolBarManager::CZWToolBarManager() { m_pToolBarClass = RUNTIME_CLASS(CZWCustomToolBar); }

CZWToolBarManager::CZWToolBarManager(CFrameWnd* pFrameWnd, CFrameWnd* pCommandFrame)
    : SECToolBarManager(pFrameWnd, pCommandFrame) {
  m_pToolBarClass = RUNTIME_CLASS(CZWCustomToolBar);
}
