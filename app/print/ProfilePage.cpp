/*
 * Reads and writes the profile's page: its orientation lives in the document's print information,
 * its margins in CQXPrintInfo's static store that all printouts share.
 */
#include "app/print/ProfilePage.h"

#include "app/document/QXProfileDocumentServices.h"
#include "core/print/QXPrintInfo.h"
#include "server/datamodel/PageSetupData.h"

namespace corvant::app {

ProfilePage PageOf(CQXProfileDocumentServices& document) {
  ProfilePage page;
  const int orientation = document.GetPrintInfo().GetPaperOrientation();
  // Anything but landscape, including 0 for an orientation never set, reads as portrait.
  page.orientation = orientation == CPageSetupData::kLandscape ? CPageSetupData::kLandscape : CPageSetupData::kPortrait;
  CQXPrintInfo::GetMargins(page.margins);
  return page;
}

bool KeepPage(CQXProfileDocumentServices& document, const ProfilePage& page) {
  // Equal pages return early, so the document is not marked modified.
  if (page == PageOf(document)) return false;
  document.GetPrintInfo().SetPaperOrientation(page.orientation);
  CQXPrintInfo::SetMargins(page.margins);
  if (CCorvantManager* manager = document.GetManager()) manager->PushPageSetup();
  document.SetModifiedFlag(TRUE);
  return true;
}

}  // namespace corvant::app
