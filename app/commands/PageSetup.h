#pragma once
// The page setup: the printer, the paper orientation and the page margins
// the printouts of every profile share. The application keeps its printer
// set-up (the printer's name and the orientation) from one page setup to
// the next; a printer that has gone since is dropped and the dialog starts
// over with the default printer. Without any printer there is nothing to
// set the page up for: the program says so, once, instead of asking again.

#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Geometry.h"

class CQXPrintInfo;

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

// The common dialog's failures the page setup retries after.
inline constexpr int kPrinterNotFound = 4107;
inline constexpr int kNoDefaultPrinter = 4108;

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

  // The printer of the set-up, or the default printer for an empty one; a
  // printer that cannot be had ends the dialog at once with 0 and the
  // failure in GetError. OK and Cancel otherwise.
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

// The page setup command: the application's set-up, and the open profile's
// print information (null without a profile), whose orientation starts the
// dialog and takes the one chosen; the shared margins change on OK with a
// profile open.
void RunPageSetup(PrinterSetup& setup, CQXPrintInfo* printInfo, CWnd* pParent);

}  // namespace corvant::app
