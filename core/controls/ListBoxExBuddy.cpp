/*
 * Draws a caption strip for a CListBoxEx held in m_pList, with four buttons at its right edge, and
 * turns clicks on them into New, Delete, Move Up and Move Down on the list. The faces come from
 * one bitmap loaded in the constructor and recoloured to the system 3D colours. PreSubclassWindow
 * and OnSize lay out the button rectangles, which hit testing, tooltips and hot-tracking share.
 * Painting goes through an off-screen bitmap that is copied to the window shifted right by
 * kCopyOffset.
 */
#include "core/controls/ListBoxExBuddy.h"

#include <QImage>
#include <cstdio>

#include "platform/mfc/DC.h"
#include "platform/mfc/WindowDC.h"

IMPLEMENT_DYNAMIC(CListBoxExBuddy, CWnd)

namespace {

// The four faces side by side, 88 x 20, on light grey.
constexpr const char* kFacesResource = "LISTBOXEXBUTTONS";
constexpr const char* kToolTips[] = {"New", "Delete", "Move Up", "Move Down"};
// Four faces of kButtonWidth side by side; the buttons sit flush against the right edge.
constexpr int kFacesWidth = 4 * CListBoxExBuddy::kButtonWidth;
// The picture is drawn 2 pixels left of where it lands: the strip is copied
// to the window 2 pixels to the right, so that the caption starts 2 pixels in.
constexpr int kCopyOffset = 2;

QRgb ToQRgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// As the system loads a button picture: light grey becomes the 3D face
// colour and dark grey the 3D shadow colour.
void MapTo3DColours(QImage& image) {
  const QRgb face = ToQRgb(GetSysColor(COLOR_3DFACE));
  const QRgb shadow = ToQRgb(GetSysColor(COLOR_3DSHADOW));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The alpha is forced to opaque so that only the colour is compared.
      const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
      if (pixel == qRgb(192, 192, 192)) image.setPixel(x, y, face);
      if (pixel == qRgb(128, 128, 128)) image.setPixel(x, y, shadow);
    }
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CListBoxExBuddy, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SIZE()
  ON_WM_NCMOUSEMOVE()
END_MESSAGE_MAP()

CListBoxExBuddy::CListBoxExBuddy() {
  // The faces are recoloured only when the load succeeds.
  if (m_faces.LoadBitmap(kFacesResource)) MapTo3DColours(m_faces.Image());
}

CRect CListBoxExBuddy::ButtonRect(const CRect& client, int button) {
  // Example with 22 x 20 buttons: a client 200 wide and 24 high puts button 0 at 112..134 by 2..22
  // and each next one 22 further right.
  const int top = (client.Height() - kButtonHeight) / 2;
  const int left = client.Width() - kFacesWidth + kButtonWidth * button;
  return CRect(left, top, left + kButtonWidth, top + kButtonHeight);
}

void CListBoxExBuddy::LayOut(const CRect& client) {
  for (int button = 0; button < 4; ++button) {
    m_rectButtons[button] = ButtonRect(client, button);
    // Tool ids are the button number plus 1; their rectangles are updated only once the tooltip
    // exists.
    if (m_toolTip.m_hWnd) m_toolTip.SetToolRect(this, static_cast<UINT_PTR>(button + 1), &m_rectButtons[button]);
  }
}

void CListBoxExBuddy::CreateTooltips() {
  if (m_toolTip.m_hWnd || !m_toolTip.Create(this)) return;
  for (int button = 0; button < 4; ++button) {
    // LPSTR_TEXTCALLBACK makes the tooltip ask for its text through OnNotify.
    m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &m_rectButtons[button], static_cast<UINT_PTR>(button + 1));
    m_toolTip.Activate(TRUE);
  }
}

void CListBoxExBuddy::PreSubclassWindow() {
  CreateTooltips();
  CRect client;
  GetClientRect(&client);
  LayOut(client);
  CWnd::PreSubclassWindow();
}

int CListBoxExBuddy::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CreateTooltips();
  return 0;
}

BOOL CListBoxExBuddy::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* request = reinterpret_cast<NMTTDISPINFO*>(lParam);
  const UINT_PTR tool = request->hdr.idFrom;
  // Only text requests for tools 1 to 4 are answered here; tool 1 gets "New", and so on in
  // kToolTips order.
  if (request->hdr.code != TTN_NEEDTEXTA || tool < 1 || tool > 4) return CWnd::OnNotify(wParam, lParam, pResult);
  std::snprintf(request->szText, sizeof request->szText, "%s", kToolTips[tool - 1]);
  request->lpszText = request->szText;
  return TRUE;
}

void CListBoxExBuddy::OnSize(UINT nType, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  // The width comes from the size message itself.
  client.right = client.left + cx;
  LayOut(client);
  CWnd::OnSize(nType, cx, cy);
}

int CListBoxExBuddy::HitTestButton(CPoint point) const {
  for (int button = 0; button < 4; ++button) {
    if (m_rectButtons[button].PtInRect(point)) return button;
  }
  return kNoButton;
}

void CListBoxExBuddy::InvalidateButton(int button) {
  if (button != kNoButton) InvalidateRect(&m_rectButtons[button], FALSE);
}

void CListBoxExBuddy::OnMouseMove(UINT nFlags, CPoint point) {
  const int hit = HitTestButton(point);
  // While a button is held down it stays highlighted, even when the mouse leaves it.
  if (!m_bPressed && hit != m_nHot) {
    InvalidateButton(m_nHot);
    m_nHot = hit;
    InvalidateButton(m_nHot);
    UpdateWindow();
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CListBoxExBuddy::OnNcMouseMove(UINT nHitTest, CPoint point) {
  InvalidateButton(m_nHot);
  m_nHot = HitTestButton(point);
  InvalidateButton(m_nHot);
  UpdateWindow();
  CWnd::OnNcMouseMove(nHitTest, point);
}

void CListBoxExBuddy::OnLButtonDown(UINT nFlags, CPoint point) {
  // Capture keeps the button-up message coming here even when it happens outside the strip.
  SetCapture();
  m_nHot = HitTestButton(point);
  if (m_nHot != kNoButton) {
    m_bPressed = TRUE;
    InvalidateButton(m_nHot);
    UpdateWindow();
  }
  // A press takes the focus, as on any button: an open in-place edit of the
  // list ends before the button acts.
  SetFocus();
  CWnd::OnLButtonDown(nFlags, point);
}

void CListBoxExBuddy::OnLButtonUp(UINT nFlags, CPoint point) {
  const int hit = HitTestButton(point);
  // A button acts only when it is released over the one it was pressed on.
  if (hit == m_nHot && hit != kNoButton) DoButtonAction(hit);
  m_bPressed = FALSE;
  Invalidate(FALSE);
  m_nHot = hit;
  ReleaseCapture();
  CWnd::OnLButtonUp(nFlags, point);
}

void CListBoxExBuddy::DoButtonAction(int button) {
  // Nothing acts without a list window, or while the list still has an open edit.
  if (!m_pList || !m_pList->m_hWnd || m_pList->GetEditingItem() != -1) return;
  const int selected = m_pList->GetCurSel();
  switch (button) {
    case kNewButton:
      // The edit's end tells the owner.
      m_pList->BeginEditItem(m_pList->GetCount());
      break;
    case kDeleteButton:
      // Delete and the moves notify the owner only when the list reports success.
      if (selected != LB_ERR && m_pList->DeleteString(static_cast<UINT>(selected)) != LB_ERR) m_pList->NotifyOwner();
      break;
    case kMoveUpButton:
      if (selected != LB_ERR && m_pList->MoveItemUp(selected)) m_pList->NotifyOwner();
      break;
    case kMoveDownButton:
      if (selected != LB_ERR && m_pList->MoveItemDown(selected)) m_pList->NotifyOwner();
      break;
    default:
      break;
  }
}

void CListBoxExBuddy::DrawStrip(CDC* pDC, const CRect& client) {
  // The whole strip is redrawn each time: the background, the caption at the left, then the faces
  // and the edge of the hot button.
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  pDC->SelectStockObject(DEFAULT_GUI_FONT);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CString caption;
  GetWindowText(caption);
  CRect textRect(client);
  pDC->DrawText(caption, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  const auto drawnButton = [&client](int button) {
    CRect rect = ButtonRect(client, button);
    rect.OffsetRect(-kCopyOffset, 0);
    return rect;
  };
  if (HasButtonFaces()) {
    CDC faces;
    faces.CreateCompatibleDC(pDC);
    CBitmap* previous = faces.SelectObject(&m_faces);
    const CRect first = drawnButton(kNewButton);
    // All four faces are copied in one blit starting at the New button, which works because the
    // faces lie in button order.
    pDC->BitBlt(first.left, first.top, kFacesWidth, kButtonHeight, &faces, 0, 0, SRCCOPY);
    faces.SelectObject(previous);
  }
  if (m_nHot != kNoButton) {
    CRect edge = drawnButton(m_nHot);
    // Sunken while pressed, raised while only hovered.
    pDC->DrawEdge(&edge, m_bPressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
}

void CListBoxExBuddy::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // A zero-sized window would need a zero-sized bitmap, so painting stops.
  if (client.IsRectEmpty()) return;
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap buffer;
  buffer.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
  CBitmap* previous = memory.SelectObject(&buffer);
  DrawStrip(&memory, client);
  // Example: a 120-wide client copies buffer columns 0..117 to window columns 2..119.
  dc.BitBlt(kCopyOffset, 0, client.Width() - kCopyOffset, client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}
