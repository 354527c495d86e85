#pragma once
// The modal part of printing, answered through the interaction service like
// every modal window: the print dialog that sets up the printer, or the
// print preview that shows the pages on screen, whose Page setup button is
// the program's page setup. Tests answer it with OK or Cancel and may
// render the pages themselves (Render) onto a printer they set to a PDF
// file, or run the real window (RunModalLoop).

#include <QPrinter>
#include <functional>
#include <string>

#include "platform/win32/ModalDialog.h"

namespace corvant::app {

class PrintRun : public platform::ModalDialog {
 public:
  enum class Kind { Print, Preview };
  // Draws the printout's pages on the printer.
  using Renderer = std::function<void(QPrinter& printer)>;
  // The program's page setup, which the preview's Page setup button runs in
  // place of Qt's own; it answers the orientation the pages are then shown
  // in, and the preview draws them anew with whatever else it set.
  using PageSetup = std::function<QPageLayout::Orientation()>;

  PrintRun(Kind kind, QPrinter& printer, Renderer renderer);
  virtual ~PrintRun() = default;

  // Shows the dialog or preview; TRUE when it ended with OK.
  BOOL DoModal();
  QPrinter& Printer() { return m_printer; }
  Kind GetKind() const { return m_kind; }
  // What the preview shows: the pages drawn on the printer.
  void Render() { m_renderer(m_printer); }
  void SetPageSetup(PageSetup pageSetup) { m_pageSetup = std::move(pageSetup); }

  UINT TemplateId() const override { return 0; }
  std::string Caption() const override;
  // OK and Cancel end it; other ids change nothing.
  void Press(int id) override;
  bool IsEnded() const override { return m_nResult != 0; }
  int Result() const override { return m_nResult; }
  int RunModalLoop() override;

 private:
  Kind m_kind;
  QPrinter& m_printer;
  Renderer m_renderer;
  PageSetup m_pageSetup;
  int m_nResult = 0;
};

}  // namespace corvant::app
