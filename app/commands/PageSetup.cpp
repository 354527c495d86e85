#include "app/commands/PageSetup.h"

#include <QPrinterInfo>
#include <algorithm>
#include <optional>

#include "app/print/ProfilePage.h"
#include "app/start/ShellStrings.h"
#include "core/cells/NumberCellText.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DDX.h"

namespace corvant::app {

namespace {

PrinterList DesktopPrinters() {
  PrinterList list;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) list.names.push_back(name.toStdString());
  list.defaultName = QPrinterInfo::defaultPrinterName().toStdString();
  return list;
}

PrinterSource& Source() {
  static PrinterSource source;
  return source;
}

PrinterList CurrentPrinters() { return Source() ? Source()() : DesktopPrinters(); }

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// A margin is read by the number rule as a whole number of thousandths of
// an inch: "0,3" or "40%" is refused, the margin and the text named, rather
// than stripped to 3 or 40, and "2.5" as no whole number. The field takes
// every character, so that what it refuses is what was typed; the margin
// keeps its value until one is taken.
void ExchangeMargin(CDataExchange* pDX, int id, const char* name, int& margin) {
  CString text = FormatString("%d", margin).c_str();
  DDX_Text(pDX, id, text);
  if (!pDX->m_bSaveAndValidate) return;
  if (const CString refusal = corvant::core::WholeNumberRefusal(name, text, 0, CQXPrintInfo::kMaxMargin);
      !refusal.IsEmpty()) {
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  long long value = 0;
  corvant::core::ReadWholeNumber(text, 0, CQXPrintInfo::kMaxMargin, &value);
  margin = static_cast<int>(value);
}

}  // namespace

void SetPrinterSource(PrinterSource source) { Source() = std::move(source); }

PrinterSetup& ApplicationPrinterSetup() {
  static PrinterSetup setup;
  return setup;
}

CQXPageSetupDlg::CQXPageSetupDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

INT_PTR CQXPageSetupDlg::DoModal() {
  m_nError = 0;
  const PrinterList printers = CurrentPrinters();
  if (m_setup.IsEmpty()) {
    m_setup.printer = printers.defaultName;
  } else if (std::find(printers.names.begin(), printers.names.end(), m_setup.printer) == printers.names.end()) {
    m_nError = kPrinterNotFound;
    return 0;
  }
  if (m_setup.orientation == 0) m_setup.orientation = kPortrait;
  if (m_setup.IsEmpty()) {
    m_strPrinter.LoadString(kNoPrinterId);
  } else {
    m_strPrinter = m_setup.printer.c_str();
  }
  m_nOrientationIndex = m_setup.orientation == kLandscape ? 1 : 0;
  m_nLeft = m_rtMargin.left;
  m_nTop = m_rtMargin.top;
  m_nRight = m_rtMargin.right;
  m_nBottom = m_rtMargin.bottom;
  const INT_PTR result = CDialog::DoModal();
  if (result == IDOK) {
    m_rtMargin = CRect(m_nLeft, m_nTop, m_nRight, m_nBottom);
    m_setup.orientation = m_nOrientationIndex == 1 ? kLandscape : kPortrait;
  }
  return result;
}

BOOL CQXPageSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CQXPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kPrinterId, m_strPrinter);
  DDX_Radio(pDX, kPortraitId, m_nOrientationIndex);
  ExchangeMargin(pDX, kLeftId, "Left margin", m_nLeft);
  ExchangeMargin(pDX, kTopId, "Top margin", m_nTop);
  ExchangeMargin(pDX, kRightId, "Right margin", m_nRight);
  ExchangeMargin(pDX, kBottomId, "Bottom margin", m_nBottom);
}

void RunPageSetup(PrinterSetup& setup, CQXProfileDocumentServices* document, CWnd* pParent) {
  CQXPageSetupDlg dialog(pParent);
  const std::optional<ProfilePage> page = document ? std::optional(PageOf(*document)) : std::nullopt;
  if (page) dialog.m_rtMargin = page->margins;
  INT_PTR result = 0;
  for (;;) {
    dialog.m_setup = setup;
    // The open profile's orientation goes into the printer set-up shown.
    if (page) dialog.m_setup.orientation = page->orientation;
    result = dialog.DoModal();
    if (result == IDOK || result == IDCANCEL) break;
    // A stale set-up is dropped and the dialog tried again with the default
    // printer; with nothing left to drop, trying again would fail for ever.
    if (dialog.GetError() != kPrinterNotFound || setup.IsEmpty()) return;
    setup.Clear();
  }
  setup = dialog.m_setup;
  if (result == IDOK && document) KeepPage(*document, {setup.orientation, dialog.m_rtMargin});
}

}  // namespace corvant::app
