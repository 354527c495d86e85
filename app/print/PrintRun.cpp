#include "app/print/PrintRun.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QShortcut>

#include "app/commands/ContextHelpId.h"
#include "app/commands/HelpLibrary.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/Wnd.h"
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

namespace {

// The window the dialog stands over, which the window manager gives the
// keyboard back to when the dialog closes (rather than to whichever window
// had it last, the help viewer beside the dialog among them); null for none.
QWidget* OwnerWidget() {
  CWnd* owner = corvant::mfc::ModalParentWindow(nullptr);
  QWidget* widget = owner ? owner->GetWidget() : nullptr;
  return widget ? widget->window() : nullptr;
}

// One of the preview's own actions, by the text Qt gives it.
QAction* PreviewAction(QPrintPreviewDialog& preview, const char* text) {
  const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() == wanted) return action;
  }
  return nullptr;
}

// The preview's Page setup button runs the program's page setup: Qt's own
// would set a page the profile never hears of, with margins of the printer's
// rather than the printouts'. The preview then shows the pages in the
// orientation set, through its own orientation buttons so that they show it
// too, and draws them anew for the margins.
void UseProgramsPageSetup(QPrintPreviewDialog& preview, const PrintRun::PageSetup& pageSetup) {
  QAction* button = PreviewAction(preview, "Page setup");
  if (!button) return;
  QObject::disconnect(button, &QAction::triggered, nullptr, nullptr);
  QObject::connect(button, &QAction::triggered, &preview, [&preview, pageSetup] {
    const QPageLayout::Orientation orientation = pageSetup();
    QAction* shown = PreviewAction(preview, orientation == QPageLayout::Landscape ? "Landscape" : "Portrait");
    if (shown && !shown->isChecked()) shown->trigger();
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->updatePreview();
  });
}

}  // namespace

int PrintRun::RunModalLoop() {
  if (m_kind == Kind::Print) {
    QPrintDialog dialog(&m_printer, OwnerWidget());
    m_nResult = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  } else {
    QPrintPreviewDialog preview(&m_printer, OwnerWidget());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this](QPrinter* printer) {
      if (printer) m_renderer(*printer);
    });
    if (m_pageSetup) UseProgramsPageSetup(preview, m_pageSetup);
    // The preview is Qt's own window, outside the program's message routing:
    // F1 there asks for the Print Preview command's topic itself.
    QShortcut help(QKeySequence(Qt::Key_F1), &preview);
    QObject::connect(&help, &QShortcut::activated,
                     [] { ShowContextHelp(kCommandHelpBase + static_cast<int>(ID_FILE_PRINT_PREVIEW)); });
    m_nResult = preview.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  }
  return m_nResult;
}

}  // namespace corvant::app
