#pragma once
// Printing a help page: the print dialog, answered through the interaction
// service like every modal window, then the page on the chosen printer.

#include <QPrinter>
#include <string>

#include "platform/win32/ModalDialog.h"

class QTextDocument;

class CZWDocumentPrintDialog : public corvant::platform::ModalDialog {
 public:
  explicit CZWDocumentPrintDialog(QTextDocument* document);
  virtual ~CZWDocumentPrintDialog() = default;

  // Shows the dialog and prints the document when it ends with OK; TRUE
  // when the document was printed.
  BOOL DoModal();

  // The printer the dialog sets up and the document goes to.
  QPrinter& Printer() { return m_printer; }

  UINT TemplateId() const override { return 0; }
  std::string Caption() const override { return "Print"; }
  // OK and Cancel end the dialog; other ids change nothing.
  void Press(int id) override;
  bool IsEnded() const override { return m_nResult != 0; }
  int Result() const override { return m_nResult; }
  int RunModalLoop() override;

 private:
  QTextDocument* m_pDocument;
  QPrinter m_printer;
  int m_nResult = 0;
};
