#include "app/print/PrintRun.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "platform/win32/InteractionService.h"
#include "platform/win32/WinUser.h"

namespace corvant::app {

PrintRun::PrintRun(Kind kind, QPrinter& printer, Renderer renderer)
    : m_kind(kind), m_printer(printer), m_renderer(std::move(renderer)) {}

BOOL PrintRun::DoModal() {
  m_nResult = 0;
  return platform::Interaction().DoModal(*this) == IDOK;
}

std::string PrintRun::Caption() const { return m_kind == Kind::Print ? "Print" : "Print Preview"; }

void PrintRun::Press(int id) {
  if (id == IDOK || id == IDCANCEL) m_nResult = id;
}

int PrintRun::RunModalLoop() {
  if (m_kind == Kind::Print) {
    QPrintDialog dialog(&m_printer);
    m_nResult = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  } else {
    QPrintPreviewDialog preview(&m_printer);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this](QPrinter* printer) {
      if (printer) m_renderer(*printer);
    });
    m_nResult = preview.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  }
  return m_nResult;
}

}  // namespace corvant::app
