/*
 * Registers the Smoke analysis with the application at startup. This covers its view and frame
 * classes as an analysis window, a factory for its settings page, a handler that runs when the
 * derate-file editor closes, and a print section for its grid. The page and the closed-editor
 * handler both reach back into `CSmokeFrame` through static calls, so derating edits made outside
 * the frame still update the frame's title and results.
 */
#include "smoke/RegisterSmoke.h"

#include "app/document/AnalysisWindows.h"
#include "app/manager/CorvantManager.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "smoke/derating/DerateFileEditing.h"
#include "smoke/derating/SmokePage.h"
#include "smoke/frame/SmokeFrame.h"
#include "smoke/view/SmokeView.h"

void RegisterSmoke() {
  RegisterAnalysisWindow(AnalysisSmoke, RUNTIME_CLASS(CSmokeView), RUNTIME_CLASS(CSmokeFrame));
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Smoke,
                                     [](CCorvantManager* manager) -> std::unique_ptr<CPropertyPage> {
                                       // With no manager, the page is built with null settings.
                                       auto page = std::make_unique<CSmokePage>(
                                           manager ? &manager->GetSmokeSettings() : nullptr);
                                       // A change to the derating choice on the page updates the
                                       // Smoke frame's title.
                                       page->m_onDeratingChanged = [] { CSmokeFrame::RefreshSmokeTitle(); };
                                       return page;
                                     });
  corvant::smoke::SetDerateEditorClosedHandler([] { CSmokeFrame::RefreshResultsCurrency(); });
  corvant::app::RegisterPrintSections(AnalysisSmoke,
                                      {{RUNTIME_CLASS(CSmokeView), 1, &corvant::app::GridPrintSteps()}});
}
