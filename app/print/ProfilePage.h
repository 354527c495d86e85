#pragma once
// The page an open profile's printouts are laid out on: the orientation of
// its print information and the margins every printout shares. A page the
// user sets (in Page Setup, in the print preview, in the print dialog) is
// the profile's from then on: one that differs from the page it has is kept
// in the profile, which is then modified, and its save holds the page for
// its next open.
//
//   if (KeepPage(*document, {CPageSetupData::kLandscape, margins})) ...

#include "platform/mfc/Geometry.h"

class CQXProfileDocumentServices;

namespace corvant::app {

struct ProfilePage {
  // 1 portrait, 2 landscape.
  int orientation = 1;
  // Left, top, right and bottom, in thousandths of an inch from the paper's edges.
  CRect margins;

  bool operator==(const ProfilePage& other) const {
    return orientation == other.orientation && margins == other.margins;
  }
};

// The profile's page: an orientation never set is the printer's own, portrait.
ProfilePage PageOf(CQXProfileDocumentServices& document);

// Makes the page the profile's; false, changing nothing, when it is its
// page already.
bool KeepPage(CQXProfileDocumentServices& document, const ProfilePage& page);

}  // namespace corvant::app
