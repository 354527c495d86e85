/*
 * Implements the do-not-show-again dialog. OnInitDialog reads the template's control rectangles,
 * asks LayOutDnsDialog for the final layout, and then moves, captions, shows or hides each
 * control. OnPaint draws the message into the rectangle kept from that layout; the message control
 * stays hidden and holds the text only for data exchange. Each button handler stores the check
 * box's state under the message's key and then ends the dialog with the button's id.
 */
#include "messages/XMRDnsDialog.h"

#include "messages/DnsDialogLayout.h"
#include "messages/DoNotShowStore.h"
#include "messages/SuppressibleMessage.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/WindowMessageMap.h"

namespace {

constexpr int kMaxMessageChars = 1000;

// Returns the child's rectangle in dialog client coordinates, or an all-zero rectangle when the
// control is absent.
CRect ChildRect(const CWnd& dialog, int id) {
  CRect rect(0, 0, 0, 0);
  if (CWnd* child = dialog.GetDlgItem(id)) {
    child->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
  }
  return rect;
}

// A hidden control keeps its old position, and a missing one is skipped.
void Place(CWnd& dialog, int id, bool shown, const CRect& rect) {
  CWnd* child = dialog.GetDlgItem(id);
  if (!child) return;
  if (shown) child->MoveWindow(&rect);
  child->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CXMRDnsDialog, CDialog)
  ON_BN_CLICKED(7, OnCancelButton)
  ON_BN_CLICKED(6, OnOkButton)
  ON_BN_CLICKED(3, OnCloseButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CXMRDnsDialog::CXMRDnsDialog(const char* text, const char* prefix, unsigned long number, int buttons,
                             int iconStyle, int /*reserved*/, int showCheckBox, const DnsButtonLabels* labels)
    : CDialog(corvant::messages::kDnsDialogId),
      m_text(text),
      m_prefix(prefix),
      m_buttons(buttons),
      m_iconStyle(iconStyle),
      m_number(number),
      m_showCheckBox(showCheckBox),
      m_labels(labels) {}

void CXMRDnsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, corvant::messages::kDnsMessageId, m_text);
  DDV_MaxChars(pDX, m_text, kMaxMessageChars);
}

BOOL CXMRDnsDialog::OnInitDialog() {
  using namespace corvant::messages;
  CDialog::OnInitDialog();
  CString title;
  title.LoadString(AFX_IDS_APP_TITLE);
  SetWindowText(title);

  DnsLayoutInput input{};
  GetClientRect(&input.client);
  CRect window;
  GetWindowRect(&window);
  // The frame is the border and caption that the layout adds back around the client size: a 300 by
  // 200 window with a 294 by 171 client gives 6 by 29.
  input.frame = window.Size() - input.client.Size();
  input.message = ChildRect(*this, kDnsMessageId);
  input.icon = ChildRect(*this, kDnsWarningIconId);
  // All three buttons are taken to share the first button's size.
  input.button = ChildRect(*this, kDnsButtonIds[0]).Size();
  input.checkBox = ChildRect(*this, kDnsCheckBoxId);
  CWnd* mainWindow = AfxGetMainWnd();
  // mainClientWidth stays 0 when there is no main window, when the dialog is itself the main
  // window, or when the main window has no handle.
  if (mainWindow && mainWindow != this && mainWindow->GetSafeHwnd()) {
    CRect mainClient;
    mainWindow->GetClientRect(&mainClient);
    input.mainClientWidth = mainClient.Width();
  }
  input.buttons = m_buttons;
  input.showCheckBox = m_showCheckBox != 0;
  input.labels = m_labels;

  // The measuring lambda selects the same stock font that OnPaint draws with, so the measured size
  // matches the painted text.
  DnsLayout layout = LayOutDnsDialog(input, [this](int wrapWidth) {
    CClientDC dc(this);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    CRect bounds(0, 0, wrapWidth, 0);
    dc.DrawText(m_text, &bounds, DT_CALCRECT | DT_WORDBREAK);
    return bounds.Size();
  });
  m_textRect = layout.text;
  m_singleLine = layout.singleLine;

  // The dialog paints the message itself (OnPaint); the control keeps its
  // text for the data exchange only.
  Place(*this, kDnsMessageId, false, m_textRect);
  MoveWindow(&layout.window);
  for (std::size_t i = 0; i < kDnsButtonIds.size(); ++i) {
    // Captions are set only on shown buttons; hidden ones keep the template's text.
    if (layout.buttonShown[i]) SetDlgItemText(kDnsButtonIds[i], layout.captions[i].c_str());
    Place(*this, kDnsButtonIds[i], layout.buttonShown[i], layout.buttons[i]);
  }
  Place(*this, kDnsCheckBoxId, layout.checkBoxShown, layout.checkBox);
  int icon = DnsIconControlFor(m_iconStyle);
  // The icons keep their template positions, and only the one chosen for the icon style is shown.
  for (int id : {kDnsWarningIconId, kDnsErrorIconId, kDnsQuestionIconId}) {
    Place(*this, id, id == icon, ChildRect(*this, id));
  }
  return TRUE;
}

void CXMRDnsDialog::OnPaint() {
  CPaintDC dc(this);
  dc.FillSolidRect(&m_textRect, GetSysColor(COLOR_INACTIVEBORDER));
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  dc.SetBkMode(TRANSPARENT);
  CRect rect = m_textRect;
  dc.DrawText(m_text, &rect, corvant::messages::DnsTextFormat(m_singleLine != 0));
}

void CXMRDnsDialog::SaveDoNotShowChoice(int buttonId) {
  auto* box = static_cast<CButton*>(GetDlgItem(corvant::messages::kDnsCheckBoxId));
  // A missing check box counts as unticked.
  const bool dontShow = box && box->GetCheck() == BST_CHECKED;
  // Every button press writes the key, so leaving the box unticked stores "0", which the reader
  // treats as no answer.
  corvant::messages::WriteDoNotShowValue(corvant::messages::DoNotShowKey(m_prefix, m_number),
                                         dontShow ? std::to_string(buttonId) : "0");
}

void CXMRDnsDialog::EndWithButton(int buttonId) {
  SaveDoNotShowChoice(buttonId);
  EndDialog(buttonId);
}

void CXMRDnsDialog::OnOkButton() { EndWithButton(corvant::messages::kDnsButtonIds[0]); }

void CXMRDnsDialog::OnCancelButton() { EndWithButton(corvant::messages::kDnsButtonIds[1]); }

void CXMRDnsDialog::OnCloseButton() { EndWithButton(corvant::messages::kDnsButtonIds[2]); }
