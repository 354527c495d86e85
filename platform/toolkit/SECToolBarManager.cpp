/*
 * Keeps toolbar definitions, button images and the toolbars it makes from them.
 * DefineDefaultToolBar records definitions, and SetDefaultDockState turns each one that has no
 * toolbar yet into a bar through MakeToolBar. MakeToolBar gives the bar the image table and button
 * map, then docks it on the frame. Images must be added before a bar is made, since a bar receives
 * the table only when it is made. The cool-look and large-button settings are stored for bars made
 * later and are also pushed into every existing bar.
 */
#include "platform/toolkit/SECToolBarManager.h"

#include <QToolBar>
#include <algorithm>

#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/SECCustomToolBar.h"

IMPLEMENT_DYNCREATE(SECToolBarManager, CCmdTarget)

SECToolBarManager::SECToolBarManager(CFrameWnd* pFrameWnd, CFrameWnd* pCommandFrame)
    : m_pFrameWnd(pFrameWnd), m_pCommandFrame(pCommandFrame) {}

SECToolBarManager::~SECToolBarManager() {
  for (SECCustomToolBar* toolBar : m_toolBars) delete toolBar;
}

BOOL SECToolBarManager::LoadToolBarResource(UINT nIDResource) {
  corvant::toolkit::ToolBarResource resource;
  if (!corvant::toolkit::LoadToolBarResource(nIDResource, resource)) return FALSE;
  AddButtonImages(resource.images);
  return TRUE;
}

void SECToolBarManager::AddButtonImages(const corvant::toolkit::ButtonImages& images) {
  for (const auto& [id, image] : images) m_images[id] = image;
}

QImage SECToolBarManager::GetButtonImage(UINT nID) const {
  auto found = m_images.find(nID);
  return found == m_images.end() ? QImage() : found->second;
}

void SECToolBarManager::DefineDefaultToolBar(UINT nID, LPCTSTR lpszTitle, UINT nBtnCount, const UINT* lpBtnIDs,
                                             DWORD dwAlignment, UINT nDockBarID, BOOL bVisible) {
  Definition definition;
  definition.id = nID;
  definition.title = lpszTitle ? lpszTitle : "";
  // lpBtnIDs must hold nBtnCount ids; a count of 0 gives an empty button list.
  definition.buttons.assign(lpBtnIDs, lpBtnIDs + nBtnCount);
  definition.alignment = dwAlignment;
  definition.dockBarId = nDockBarID;
  definition.visible = bVisible;
  m_definitions.push_back(std::move(definition));
}

std::vector<SECToolBarManager::ButtonGroup> SECToolBarManager::GetButtonGroups() const {
  std::vector<ButtonGroup> groups;
  for (const Definition& definition : m_definitions) {
    ButtonGroup group{definition.title, {}};
    for (UINT id : definition.buttons)
      if (id != ID_SEPARATOR && !GetButtonImage(id).isNull()) group.commands.push_back(id);
    groups.push_back(std::move(group));
  }
  return groups;
}

BOOL SECToolBarManager::InsertButton(SECCustomToolBar* pToolBar, int nIndex, UINT nID) {
  // Only bars this manager owns are accepted, checked by a linear search of m_toolBars.
  if (!pToolBar || std::find(m_toolBars.begin(), m_toolBars.end(), pToolBar) == m_toolBars.end()) return FALSE;
  // A command already on the bar is refused, so this call never adds a second button for one
  // command.
  if (pToolBar->CommandToIndex(nID) >= 0) return FALSE;
  return pToolBar->InsertButton(nIndex, nID, m_pButtonMap);
}

SECCustomToolBar* SECToolBarManager::ToolBarOfWidget(const QWidget* widget) const {
  for (SECCustomToolBar* toolBar : m_toolBars) {
    const QToolBar* bar = toolBar->GetToolBarWidget();
    // A null widget matches nothing; widgets nested anywhere inside a bar map to that bar.
    if (bar && widget && (widget == bar || bar->isAncestorOf(widget))) return toolBar;
  }
  return nullptr;
}

BOOL SECToolBarManager::SetDefaultDockState() {
  BOOL ok = TRUE;
  for (const Definition& definition : m_definitions) {
    // Existing bars are found by window id, so calling this again makes only the bars that are
    // missing or failed earlier. One failure does not stop the rest.
    if (!ToolBarFromID(definition.id) && !MakeToolBar(definition)) ok = FALSE;
  }
  return ok;
}

SECCustomToolBar* SECToolBarManager::MakeToolBar(const Definition& definition) {
  // Without a set class the base SECCustomToolBar is used. Without a frame, or with a class not
  // derived from SECCustomToolBar, nothing is kept and null is returned.
  CRuntimeClass* toolBarClass = m_pToolBarClass ? m_pToolBarClass : RUNTIME_CLASS(SECCustomToolBar);
  CObject* object = m_pFrameWnd ? toolBarClass->CreateObject() : nullptr;
  auto* toolBar = dynamic_cast<SECCustomToolBar*>(object);
  if (!toolBar) {
    delete object;
    return nullptr;
  }
  toolBar->SetManager(this);
  toolBar->SetCommandTarget(m_pCommandFrame);
  const DWORD style = WS_CHILD | (definition.visible ? WS_VISIBLE : 0) | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_ALIGN_TOP;
  if (!toolBar->CreateEx(m_bCoolLook ? CBRS_EX_COOLBORDERS : 0, m_pFrameWnd, style, definition.id,
                         definition.title.c_str())) {
    delete toolBar;
    return nullptr;
  }
  toolBar->SetButtonImages(m_images);
  if (!toolBar->SetButtons(definition.buttons.data(), static_cast<int>(definition.buttons.size()), m_pButtonMap)) {
    // A bar short of its buttons is not kept; the next SetDefaultDockState tries again.
    toolBar->DestroyWindow();
    delete toolBar;
    return nullptr;
  }
  // The bar joins the list only once it is fully built, so each failure above leaves m_toolBars
  // unchanged.
  m_toolBars.push_back(toolBar);
  toolBar->SetLargeButtons(m_bLargeBtns);
  toolBar->EnableDocking(definition.alignment);
  m_pFrameWnd->DockControlBar(toolBar, definition.dockBarId);
  return toolBar;
}

SECCustomToolBar* SECToolBarManager::GetToolBar(int nIndex) const {
  return nIndex >= 0 && nIndex < GetToolBarCount() ? m_toolBars[static_cast<std::size_t>(nIndex)] : nullptr;
}

SECCustomToolBar* SECToolBarManager::ToolBarFromID(UINT nID) const {
  for (SECCustomToolBar* toolBar : m_toolBars)
    if (toolBar->GetSafeHwnd() && static_cast<UINT>(toolBar->GetDlgCtrlID()) == nID) return toolBar;
  return nullptr;
}

LRESULT SECToolBarManager::InformBtns(UINT nID, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  for (SECCustomToolBar* toolBar : m_toolBars) {
    for (int i = 0; i < toolBar->GetBtnCount(); ++i) {
      SECStdBtn* button = toolBar->GetButton(i);
      // Bars are visited in manager order and buttons by index, so with several matches the answer
      // of the last one visited is returned.
      CWnd* window = button->m_nID == nID ? button->GetButtonWnd() : nullptr;
      if (window && window->GetSafeHwnd()) answer = window->SendMessage(message, wParam, lParam);
    }
  }
  return answer;
}

void SECToolBarManager::EnableCoolLook(BOOL bEnable) {
  m_bCoolLook = bEnable;
  for (SECCustomToolBar* toolBar : m_toolBars)
    toolBar->ModifyBarStyleEx(bEnable ? 0 : CBRS_EX_COOLBORDERS, bEnable ? CBRS_EX_COOLBORDERS : 0);
}

void SECToolBarManager::EnableLargeBtns(BOOL bEnable) {
  m_bLargeBtns = bEnable;
  for (SECCustomToolBar* toolBar : m_toolBars) toolBar->SetLargeButtons(bEnable);
}
