#pragma once
// The page setup: the printer, the paper orientation and the page margins
// the printouts of every profile share. The application keeps its printer
// set-up (the printer's name and the orientation) from one page setup to
// the next; a printer that has gone since is dropped and the dialog starts
// over with the default printer. Without any printer (or without a default
// one) the page is set all the same, for the preview and for printing to a
// file, the dialog naming no printer. The open profile keeps the page chosen
// (ProfilePage.h).

#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Geometry.h"

class CQXProfileDocumentServices;

namespace corvant::app {

// The application's printer set-up; empty until a page setup picks a printer.
struct PrinterSetup {
  std::string printer;
  // 1 portrait, 2 landscape; 0 while no printer was picked.
  int orientation = 0;

  bool IsEmpty() const { return printer.empty(); }
  void Clear() { *this = PrinterSetup(); }
};

// The printers of the desktop and the default among them (empty for none).
struct PrinterList {
  std::vector<std::string> names;
  std::string defaultName;
};
using PrinterSource = std::function<PrinterList()>;
// The desktop's printers unless set otherwise (null restores them).
void SetPrinterSource(PrinterSource source);

// The common dialog's failure the page setup retries after.
inline constexpr int kPrinterNotFound = 4107;

class CQXPageSetupDlg : public CDialog {
 public:
  static constexpr UINT IDD = 1546;
  static constexpr int kPrinterId = 1088;
  static constexpr int kPortraitId = 1056;
  static constexpr int kLeftId = 1155;
  static constexpr int kTopId = 1156;
  static constexpr int kRightId = 1157;
  static constexpr int kBottomId = 1158;

  explicit CQXPageSetupDlg(CWnd* pParent = nullptr);

  // The printer of the set-up, or the default printer (none when there is
  // none) for an empty one; a printer of the set-up that has gone ends the
  // dialog at once with 0 and the failure in GetError. OK and Cancel
  // otherwise.
  INT_PTR DoModal() override;
  int GetError() const { return m_nError; }

  // In thousandths of an inch.
  CRect m_rtMargin{500, 1000, 500, 1000};
  PrinterSetup m_setup;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  int m_nError = 0;
  // 0 portrait, 1 landscape: the radio buttons' index.
  int m_nOrientationIndex = 0;
  CString m_strPrinter;
  int m_nLeft = 0;
  int m_nTop = 0;
  int m_nRight = 0;
  int m_nBottom = 0;
};

// The printer set-up of the program, kept from one page setup to the next.
PrinterSetup& ApplicationPrinterSetup();

// The page setup command: the application's set-up, and the open profile
// (null without one), whose page starts the dialog and, on OK, takes the
// one chosen; without a profile the shared margins stay as they are.
void RunPageSetup(PrinterSetup& setup, CQXProfileDocumentServices* document, CWnd* pParent);

}  // namespace corvant::app
