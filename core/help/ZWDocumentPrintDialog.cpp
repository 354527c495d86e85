/*
 * A print dialog that runs through the interaction service. DoModal clears the result and lets the
 * service show or answer the dialog. It prints only when the outcome is IDOK. RunModalLoop shows
 * the Qt print dialog on the shared printer, and Press records a scripted OK or Cancel.
 */
#include "core/help/ZWDocumentPrintDialog.h"

#include <QPrintDialog>
#include <QTextDocument>

#include "platform/win32/InteractionService.h"
#include "platform/win32/WinUser.h"

CZWDocumentPrintDialog::CZWDocumentPrintDialog(QTextDocument* document) : m_pDocument(document) {}

BOOL CZWDocumentPrintDialog::DoModal() {
  if (!m_pDocument) return FALSE;
  // Clearing the result keeps IsEnded false until Press or RunModalLoop sets it.
  m_nResult = 0;
  if (corvant::platform::Interaction().DoModal(*this) != IDOK) return FALSE;
  m_pDocument->print(&m_printer);
  return TRUE;
}

void CZWDocumentPrintDialog::Press(int id) {
  if (id == IDOK || id == IDCANCEL) m_nResult = id;
}

int CZWDocumentPrintDialog::RunModalLoop() {
  QPrintDialog dialog(&m_printer);
  m_nResult = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  return m_nResult;
}
