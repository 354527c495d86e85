/*
 * Tip windows are shown as Qt tool-tip labels, and the plug-in turns grid mouse events into tips.
 * Each move onto a new cell records it in m_nRow and m_nCol, hides any tip and restarts a
 * single-shot timer; its timeout, OnMouseRest, runs NeedsTip and ShowCellTip for the recorded cell
 * unless a button went down meanwhile. The plug-in owns the factory it made from a run-time class
 * and the last tip window it showed, and each window owns the label it made on its first Show.
 */
#include "platform/grid/GXCellTipPlugin.h"

#include <QApplication>
#include <QLabel>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/FontMapping.h"

// ---- Tip windows -----------------------------------------------------------------

CGXCellTipWnd::~CGXCellTipWnd() { delete m_label.data(); }

void CGXCellTipWnd::GetClientRect(LPRECT rect) const {
  if (rect) *rect = CRect(0, 0, m_rectTip.Width(), m_rectTip.Height());
}

void CGXCellTipWnd::Show() {
  m_bShown = TRUE;
  // Without a widget application no label is made, yet the window still counts as shown.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // The pointer passes through the tip to the cell under it, so that the
  // tip showing does not take the pointer out of the grid.
  if (!m_label) m_label = new QLabel(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput);
  // The base window's ShownText is empty, so only subclasses give the label any text.
  m_label->setText(QString::fromUtf8(ShownText().GetString()));
  m_label->setGeometry(m_rectTip.left, m_rectTip.top, m_rectTip.Width(), m_rectTip.Height());
  m_label->show();
}

void CGXCellTipWnd::Hide() {
  m_bShown = FALSE;
  // The label is only hidden, so a later Show reuses it.
  if (m_label) m_label->hide();
}

void CGXTextCellTipWnd::Show() {
  CGXCellTipWnd::Show();
  // Font and margins need the label the base Show made, so they are set after it.
  if (!m_label) return;
  m_label->setFont(corvant::mfc::FontFromLogFont(m_font));
  CRect client;
  GetClientRect(&client);
  // The margins place the text inside the text rectangle: with client (0,0,100,20) and text
  // rectangle (2,1,98,19) they are 2, 1, 2, 1.
  m_label->setContentsMargins(m_rectText.left - client.left, m_rectText.top - client.top,
                              client.right - m_rectText.right, client.bottom - m_rectText.bottom);
}

IMPLEMENT_DYNCREATE(CGXCellTipWndFactory, CObject)

std::unique_ptr<CGXCellTipWnd> CGXCellTipWndFactory::CreateTipWnd() { return std::make_unique<CGXTextCellTipWnd>(); }

// ---- The plug-in ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGXCellTipPlugin, CWnd)

CGXCellTipPlugin::CGXCellTipPlugin(CGXGridCore* pGrid, CRuntimeClass* pTipWndFactory, BOOL bTextTips,
                                   BOOL bCellTips, UINT nDelay)
    : CGXPluginComponent(pGrid), m_bTextTips(bTextTips), m_bCellTips(bCellTips), m_nDelay(nDelay) {
  CObject* made = pTipWndFactory ? pTipWndFactory->CreateObject() : nullptr;
  // The made object is kept only if it is a CGXCellTipWndFactory; otherwise m_pFactory stays null
  // and ShowCellTip always returns FALSE.
  m_pFactory.reset(made && made->IsKindOf(RUNTIME_CLASS(CGXCellTipWndFactory))
                       ? static_cast<CGXCellTipWndFactory*>(made)
                       : nullptr);
  // An object of another class is deleted here so that it is not leaked.
  if (made && !m_pFactory) delete made;
  m_timer = std::make_unique<QTimer>();
  m_timer->setSingleShot(true);
  // The timer is owned by the plug-in and dies with it, so the callback never outlives this.
  QObject::connect(m_timer.get(), &QTimer::timeout, [this] { OnMouseRest(); });
}

CGXCellTipPlugin::~CGXCellTipPlugin() = default;

BOOL CGXCellTipPlugin::NeedsTip() {
  // A cell needs a tip only when its style includes the tooltip-text user attribute.
  return m_pGrid && m_nRow != GX_INVALID &&
         m_pGrid->LookupStyleRowCol(m_nRow, m_nCol).GetIncludeUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
}

BOOL CGXCellTipPlugin::AcceptsTip(CGXCellTipWnd*) { return TRUE; }

void CGXCellTipPlugin::InitializeTip(CGXCellTipWnd* pTipWnd) {
  auto* text = dynamic_cast<CGXTextCellTipWnd*>(pTipWnd);
  if (!text || !m_pGrid) return;
  text->SetText(m_pGrid->LookupStyleRowCol(m_nRow, m_nCol).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT));
  CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  // Without a live window the rectangle stays in grid client coordinates.
  if (CWnd* wnd = m_pGrid->GridWnd(); wnd && wnd->GetSafeHwnd()) wnd->ClientToScreen(&cell);
  // The tip rectangle must be set before GetClientRect, which derives the client rectangle from
  // it.
  text->SetTipRect(cell);
  CRect client;
  text->GetClientRect(&client);
  text->SetTextRect(client);
}

BOOL CGXCellTipPlugin::ShowCellTip() {
  // Any earlier tip is hidden first, even when no new one can be made.
  HideCellTip();
  if (!m_pFactory || !(m_bTextTips || m_bCellTips)) return FALSE;
  std::unique_ptr<CGXCellTipWnd> tip = m_pFactory->CreateTipWnd();
  if (!tip || !AcceptsTip(tip.get())) return FALSE;
  InitializeTip(tip.get());
  tip->Show();
  // Replacing m_pTipWnd destroys the previous tip window and its label.
  m_pTipWnd = std::move(tip);
  return TRUE;
}

void CGXCellTipPlugin::HideCellTip() {
  if (m_pTipWnd) m_pTipWnd->Hide();
}

void CGXCellTipPlugin::OnGridMouseMove(UINT, CPoint point) {
  if (!m_pGrid) return;
  ROWCOL row = GX_INVALID, col = GX_INVALID;
  int hit = m_pGrid->HitTest(point, &row, &col);
  // Hits outside cells and headers count as no cell, so moving onto them hides the tip as leaving
  // the grid does.
  if (hit != GX_CELLHIT && hit != GX_HEADERHIT) row = col = GX_INVALID;
  m_ptMouse = point;
  // Moves inside the same cell neither restart the timer nor clear m_bPressed, so no tip comes
  // after a click until the pointer has changed cells.
  if (row == m_nRow && col == m_nCol) return;
  m_nRow = row;
  m_nCol = col;
  m_bPressed = false;
  HideCellTip();
  m_timer->stop();
  // Without an application instance the timer is never started, so no tip comes.
  if (row != GX_INVALID && QCoreApplication::instance()) {
    // The grid's delay wins when cell tips are enabled on the grid; otherwise the plug-in's own
    // delay is used.
    UINT delay = m_pGrid->IsCellTipsEnabled() ? m_pGrid->GetCellTipDelay() : m_nDelay;
    m_timer->start(static_cast<int>(delay));
  }
}

void CGXCellTipPlugin::OnGridMouseLeave() {
  m_nRow = m_nCol = GX_INVALID;
  m_timer->stop();
  HideCellTip();
}

void CGXCellTipPlugin::OnGridMouseDown() {
  m_bPressed = true;
  m_timer->stop();
  HideCellTip();
}

void CGXCellTipPlugin::OnMouseRest() {
  if (!m_bPressed && NeedsTip()) ShowCellTip();
}
