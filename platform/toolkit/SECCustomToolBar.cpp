/*
 * A toolbar made from a QToolBar that keeps its own list of SECStdBtn buttons, each paired with
 * the QAction that shows it. AddButton makes each button from the button map's class, inserts its
 * action or its own widget, and hooks the tooltip filter onto the resulting widget. Tooltips,
 * fly-by status text and hit tests all go through GetItemRect, which reads each button's widget
 * geometry in toolbar coordinates. Commands and idle command updates go to GetCommandTarget: the
 * explicit target, else the dock site, else the parent frame. Set the images before the buttons
 * are added; otherwise actions get no icon.
 */
#include "platform/toolkit/SECCustomToolBar.h"

#include <QAction>
#include <QEnterEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <QToolTip>
#include <memory>
#include <utility>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/BarSupport.h"
#include "platform/toolkit/SECToolBarManager.h"

IMPLEMENT_DYNCREATE(SECCustomToolBar, CControlBar)

BEGIN_MESSAGE_MAP(SECCustomToolBar, CControlBar)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// A command update that lands in a toolbar button.
class ButtonCmdUI : public CCmdUI {
 public:
  explicit ButtonCmdUI(SECStdBtn* button) : button_(button) {}
  // Setting m_bEnableChanged tells DoUpdate that a handler answered, so bDisableIfNoHndler does
  // not disable the button afterwards.
  void Enable(BOOL bOn) override {
    button_->SetEnabled(bOn);
    m_bEnableChanged = TRUE;
  }
  // Any nonzero check state, including the indeterminate 2, shows the button as checked.
  void SetCheck(int nCheck) override { button_->SetChecked(nCheck != 0); }
  // A button shows its command's image, not a text; the base would rename
  // the whole bar (m_pOther).
  void SetText(LPCTSTR) override {}

 private:
  // Points into the toolbar's m_buttons; the toolbar deletes it, not this update.
  SECStdBtn* button_;
};

}  // namespace

// Tooltips of the bar's buttons come from the bar's tool hit test, not from
// Qt's actions; the mouse entering and leaving a button shows and ends its
// fly-by status text.
class ToolTipFilter : public QObject {
 public:
  // Keeps the bar's HWND rather than a pointer and looks the bar up on each event, so events
  // arriving after the bar is gone do nothing.
  ToolTipFilter(HWND bar, QObject* parent) : QObject(parent), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Every other event passes through untouched.
    if (type != QEvent::ToolTip && type != QEvent::Enter && type != QEvent::Leave) return false;
    auto* self = dynamic_cast<SECCustomToolBar*>(CWnd::FromHandlePermanent(bar_));
    auto* widget = qobject_cast<QWidget*>(watched);
    QToolBar* toolBar = self ? self->GetToolBarWidget() : nullptr;
    if (!toolBar || !widget) return false;
    if (type == QEvent::Leave) {
      // Leave returns false so Qt still handles the event itself.
      self->EndFlyBy();
      return false;
    }
    if (type == QEvent::Enter) {
      // Button geometry is in toolbar coordinates (see GetItemRect), so the point is mapped from
      // the hovered widget into the toolbar first.
      const QPoint local = widget->mapTo(toolBar, static_cast<QEnterEvent*>(event)->position().toPoint());
      self->ShowFlyBy(CPoint(local.x(), local.y()));
      return false;
    }
    auto* help = static_cast<QHelpEvent*>(event);
    QPoint local = widget->mapTo(toolBar, help->pos());
    // ShowToolTip returns true, which consumes the event so Qt's own action tooltip never shows.
    return self->ShowToolTip(CPoint(local.x(), local.y()), help->globalPos());
  }

 private:
  HWND bar_;
};

SECCustomToolBar::~SECCustomToolBar() { DeleteButtons(); }

// Frees only the button objects; their QActions stay in the QToolBar.
void SECCustomToolBar::DeleteButtons() {
  for (SECStdBtn* button : m_buttons) delete button;
  m_buttons.clear();
}

BOOL SECCustomToolBar::CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle) {
  m_dwExStyle = dwExStyle;
  // m_dwExStyle is stored before the window is made, and ApplyLook runs only after creation
  // succeeds, when the QToolBar can be found.
  if (!corvant::toolkit::CreateBar(*this, pParentWnd, lpszTitle, dwStyle, corvant::toolkit::kDockingBarStyles, nID))
    return FALSE;
  ApplyLook();
  return TRUE;
}

QWidget* SECCustomToolBar::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
  QMainWindow* window = corvant::toolkit::FrameWindowOf(cs);
  auto* toolBar = new QToolBar(QString::fromUtf8(cs.lpszName ? cs.lpszName : ""), window ? window : parentWidget);
  corvant::toolkit::NameBarWidget(toolBar, cs);
  if (window) window->addToolBar(corvant::toolkit::ToolBarAreaOf(m_dwStyle), toolBar);
  // The filter is a child of the QToolBar, so it is destroyed with it.
  m_pToolTipFilter = new ToolTipFilter(m_hWnd, toolBar);
  return toolBar;
}

QToolBar* SECCustomToolBar::GetToolBarWidget() const { return qobject_cast<QToolBar*>(GetWidget()); }

void SECCustomToolBar::SetButtonImages(const corvant::toolkit::ButtonImages& images) { m_images = images; }

BOOL SECCustomToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, const SECBtnMapEntry* pButtonMap) {
  std::vector<QAction*> shown;
  // The actions are gathered before DeleteButtons frees the buttons that point at them, and are
  // then deleted so they leave the QToolBar. If an AddButton fails, the buttons added before it
  // stay.
  for (SECStdBtn* button : m_buttons)
    if (button->m_pAction) shown.push_back(button->m_pAction);
  DeleteButtons();
  for (QAction* action : shown) delete action;
  for (int i = 0; i < nIDCount; ++i) {
    if (!AddButton(lpIDArray[i], pButtonMap)) return FALSE;
  }
  return TRUE;
}

BOOL SECCustomToolBar::LoadToolBar(UINT nIDResource, const SECBtnMapEntry* pButtonMap) {
  corvant::toolkit::ToolBarResource resource;
  if (!corvant::toolkit::LoadToolBarResource(nIDResource, resource)) return FALSE;
  // Images go in before the buttons, because AddButton reads m_images when it makes each action.
  SetButtonImages(resource.images);
  return SetButtons(resource.buttons.data(), static_cast<int>(resource.buttons.size()), pButtonMap);
}

BOOL SECCustomToolBar::AddButton(UINT nID, const SECBtnMapEntry* pButtonMap, int nIndex) {
  const SECBtnMapEntry* entry = nullptr;
  // The map ends at the first entry with no button class; a separator skips the lookup and uses
  // the plain button class.
  for (const SECBtnMapEntry* it = pButtonMap; nID != ID_SEPARATOR && it && it->m_pBtnClass; ++it) {
    if (it->m_nID == nID) {
      entry = it;
      break;
    }
  }
  SECButtonClass* buttonClass = entry ? entry->m_pBtnClass : SECStdBtn::GetButtonClass();
  std::unique_ptr<SECStdBtn> made(buttonClass->m_pfnCreateButton());
  // A separator wins, then the map entry's style, else a plain TBBS_BUTTON.
  const UINT style = nID == ID_SEPARATOR ? TBBS_SEPARATOR : entry ? entry->m_nStyle : TBBS_BUTTON;
  // The unique_ptr frees a button whose Init fails, so nothing is added.
  if (!made || !made->Init(this, nID, style, entry)) return FALSE;
  // A negative or too-large index appends. With 5 buttons, nIndex 2 inserts before button 2's
  // action, and the new button becomes index 2.
  const bool atEnd = nIndex < 0 || nIndex >= static_cast<int>(m_buttons.size());
  SECStdBtn* button = made.release();
  // The action must be read before the insert, which shifts the old button to nIndex+1.
  QAction* before = atEnd ? nullptr : m_buttons[static_cast<std::size_t>(nIndex)]->m_pAction;
  m_buttons.insert(atEnd ? m_buttons.end() : m_buttons.begin() + nIndex, button);
  QToolBar* toolBar = GetToolBarWidget();
  // Without a QToolBar the button is kept in the list but has no action, so GetItemRect reports an
  // empty rect for it.
  if (!toolBar) return TRUE;
  CWnd* window = button->GetButtonWnd();
  if (style & TBBS_SEPARATOR) {
    button->m_pAction = toolBar->insertSeparator(before);
    return TRUE;
  }
  // A button with its own window, such as a combo box, is shown as that widget instead of an icon
  // action.
  if (window && window->GetWidget()) {
    button->m_pAction = toolBar->insertWidget(before, window->GetWidget());
  } else {
    auto* action = new QAction(toolBar);
    if (auto image = m_images.find(nID); image != m_images.end()) action->setIcon(QPixmap::fromImage(image->second));
    action->setCheckable((style & TBBS_CHECKBOX) != 0);
    HWND bar = m_hWnd;
    // Captures the HWND, not this, and looks the bar up at click time; the target is chosen then
    // too, so a later SetCommandTarget-style change still applies.
    QObject::connect(action, &QAction::triggered, action, [bar, nID] {
      auto* self = dynamic_cast<SECCustomToolBar*>(FromHandlePermanent(bar));
      CWnd* target = self ? self->GetCommandTarget() : nullptr;
      if (target) target->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    });
    toolBar->insertAction(before, action);
    button->m_pAction = action;
  }
  // Separators returned earlier, so they never get the tooltip filter.
  if (QWidget* shown = toolBar->widgetForAction(button->m_pAction)) shown->installEventFilter(m_pToolTipFilter);
  return TRUE;
}

BOOL SECCustomToolBar::InsertButton(int nIndex, UINT nID, const SECBtnMapEntry* pButtonMap) {
  return AddButton(nID, pButtonMap, nIndex);
}

SECStdBtn* SECCustomToolBar::GetButton(int nIndex) const {
  // Out-of-range indexes give null; GetItemID then gives 0.
  return nIndex >= 0 && nIndex < GetBtnCount() ? m_buttons[static_cast<std::size_t>(nIndex)] : nullptr;
}

UINT SECCustomToolBar::GetItemID(int nIndex) const {
  SECStdBtn* button = GetButton(nIndex);
  return button ? button->m_nID : 0;
}

int SECCustomToolBar::CommandToIndex(UINT nID) const {
  for (int i = 0; i < GetBtnCount(); ++i)
    if (m_buttons[static_cast<std::size_t>(i)]->m_nID == nID && nID != ID_SEPARATOR) return i;
  return -1;
}

void SECCustomToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  *lpRect = RECT{};
  SECStdBtn* button = GetButton(nIndex);
  QToolBar* toolBar = GetToolBarWidget();
  QWidget* shown = button && button->m_pAction && toolBar ? toolBar->widgetForAction(button->m_pAction) : nullptr;
  if (!shown) return;
  // The geometry is relative to the QToolBar, the same space that ButtonHitTest's points use.
  QRect area = shown->geometry();
  *lpRect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

int SECCustomToolBar::ButtonHitTest(CPoint point) const {
  for (int i = 0; i < GetBtnCount(); ++i) {
    if (m_buttons[static_cast<std::size_t>(i)]->m_nStyle & TBBS_SEPARATOR) continue;
    CRect rect;
    GetItemRect(i, &rect);
    // Right and bottom edges are exclusive, so adjacent buttons never both match.
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) return i;
  }
  return -1;
}

INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  const int index = ButtonHitTest(point);
  // A miss gives -1; a hit returns the command id, and the tip text is fetched later through the
  // text callback.
  if (index < 0) return -1;
  const UINT id = GetItemID(index);
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = id;
    GetItemRect(index, &pTI->rect);
    pTI->SetTextCallback();
  }
  return static_cast<INT_PTR>(id);
}

CString SECCustomToolBar::GetToolTipAt(CPoint point) const {
  TOOLINFO ti;
  // A result of 0 (a button with id 0) is also treated as no tool.
  if (OnToolHitTest(point, &ti) <= 0 || !ti.lpszText) return CString();
  return ti.IsTextCallback() ? GetToolTipText(ti) : CString(ti.lpszText);
}

CString SECCustomToolBar::GetToolTipText(const TOOLINFO& ti) const {
  UINT id = static_cast<UINT>(ti.uId);
  // For a window tool, uId holds the HWND. Its dialog id is the fallback, but the command of the
  // button that owns that window takes its place.
  if (ti.uFlags & TTF_IDISHWND) {
    // A window tool stands for the command of the button that holds it.
    auto hwnd = reinterpret_cast<HWND>(ti.uId);
    id = static_cast<UINT>(::GetDlgCtrlID(hwnd));
    for (SECStdBtn* button : m_buttons) {
      CWnd* window = button->GetButtonWnd();
      if (window && window->GetSafeHwnd() == hwnd) id = button->m_nID;
    }
  }
  return CommandTip(id);
}

CString SECCustomToolBar::CommandTip(UINT nID) {
  CString text;
  text.LoadString(nID);
  CString tip;
  // The command's string resource is split at newlines, and the second part is the tip: "Opens a
  // file\nOpen" gives "Open". No second part gives an empty tip.
  AfxExtractSubString(tip, text, 1);
  return tip;
}

void SECCustomToolBar::ShowFlyBy(CPoint point) {
  const int index = ButtonHitTest(point);
  CFrameWnd* frame = GetParentFrame();
  // Fly-by text needs the CBRS_FLYBY style, a button under the point and a parent frame.
  if (!(m_dwStyle & CBRS_FLYBY) || index < 0 || !frame) return;
  frame->SetMessageText(GetItemID(index));
  // Remembered so EndFlyBy restores the idle text only after a fly-by was actually shown.
  m_bFlyByShown = true;
}

void SECCustomToolBar::EndFlyBy() {
  if (!std::exchange(m_bFlyByShown, false)) return;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

bool SECCustomToolBar::ShowToolTip(CPoint point, const QPoint& globalPos) {
  // Tips need the bar's CBRS_TOOLTIPS, and, when a manager exists, the manager's consent.
  const bool tipsOn = (m_dwStyle & CBRS_TOOLTIPS) && (!m_pManager || m_pManager->ToolTipsEnabled());
  CString tip = tipsOn ? GetToolTipAt(point) : CString();
  if (tip.IsEmpty()) {
    // An empty tip hides any tooltip still showing from the previous button.
    QToolTip::hideText();
  } else {
    QToolTip::showText(globalPos, QString::fromStdString(tip.str()), GetWidget());
  }
  return true;
}

void SECCustomToolBar::ModifyBarStyleEx(DWORD dwRemove, DWORD dwAdd) {
  // Removal comes before addition, so a bit in both dwRemove and dwAdd ends up set.
  m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
  ApplyLook();
}

void SECCustomToolBar::ApplyLook() {
  if (QToolBar* toolBar = GetToolBarWidget()) toolBar->setStyleSheet(CoolBorders() ? "QToolBar { border: none; }" : "");
}

void SECCustomToolBar::SetLargeButtons(BOOL bLarge) {
  QToolBar* toolBar = GetToolBarWidget();
  if (!toolBar || m_images.empty()) return;
  // The icon size comes from the first stored image and is doubled for large buttons, so 16x15
  // becomes 32x30. With no images, nothing changes.
  QSize size = m_images.begin()->second.size();
  toolBar->setIconSize(bLarge ? size * 2 : size);
}

CWnd* SECCustomToolBar::GetCommandTarget() const {
  if (m_pCommandTarget) return m_pCommandTarget;
  if (m_pDockSite) return m_pDockSite;
  return GetParentFrame();
}

void SECCustomToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Each non-separator button gets its own ButtonCmdUI. The index counts separators too, so it
  // matches the m_buttons position.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    SECStdBtn* button = m_buttons[i];
    if (button->m_nStyle & TBBS_SEPARATOR) continue;
    ButtonCmdUI state(button);
    state.m_nID = button->m_nID;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    // m_pOther is set although SetText is overridden, so the bar is never renamed.
    state.m_pOther = this;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

LRESULT SECCustomToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  CWnd* target = GetCommandTarget();
  // wParam carries the disable-if-no-handler flag. A hidden bar and a bar with no target skip the
  // update.
  if (target && IsWindowVisible()) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

BOOL SECCustomToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CControlBar::OnCommand(wParam, lParam)) return TRUE;
  CWnd* target = GetCommandTarget();
  // Sending to itself would loop back into OnCommand, so a target that is the bar itself is
  // refused.
  if (!target || target == this) return FALSE;
  target->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}
