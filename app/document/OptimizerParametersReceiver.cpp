/*
 * Find walks the document's views in order and returns the first that implements the receiver,
 * found by dynamic_cast. Failing that, it warns in the output window that the optimizer window is
 * unavailable, but only with bReport and an output window present.
 */
#include "app/document/OptimizerParametersReceiver.h"

#include "app/manager/CorvantManager.h"
#include "app/start/ShellStrings.h"
#include "core/output/ZWStdOut.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"

CQXOptimizerParametersReceiver* CQXOptimizerParametersReceiver::Find(CDocument* pDocument, bool bReport) {
  if (!pDocument) return nullptr;
  for (POSITION pos = pDocument->GetFirstViewPosition(); pos;) {
    if (auto* receiver = dynamic_cast<CQXOptimizerParametersReceiver*>(pDocument->GetNextView(pos))) return receiver;
  }
  if (bReport && g_pStdOut) {
    g_pStdOut->PrintResource(OutputWarning, corvant::app::kWindowUnavailableId,
                             CCorvantManager::GetAnalysisName(AnalysisOptimizer));
  }
  return nullptr;
}
