#pragma once
// Where a property sheet puts its parts, in client pixels, for pages of a
// given size: the tab row and page area of a tabbed sheet, or the page area
// and separator line of a wizard, and the button row at the bottom right
// (OK, Cancel, Apply, Help; or Back, Next, Finish in Next's place, Cancel,
// Help). Buttons that a sheet does not show still get their place.

#include "platform/mfc/Geometry.h"

namespace corvant::mfc {

struct PropertySheetLayout {
  CRect tabs;       // empty for a wizard
  CRect page;       // where each page sits
  CRect separator;  // empty for a tabbed sheet
  CRect ok, cancel, apply, help;
  CRect back, next, finish;
  CSize client;
};

PropertySheetLayout LayOutPropertySheet(CSize pageSize, bool wizard, bool applyButton, bool helpButton);

}  // namespace corvant::mfc
