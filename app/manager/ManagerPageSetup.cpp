// The page a profile keeps for its printouts: taken in as the profile is
// opened, and sent to the server whenever the user sets another, so that
// the profile's next save holds it.

#include <array>
#include <string>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/ExchangeSupport.h"
#include "app/status/StatusOutput.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/Geometry.h"
#include "server/datamodel/PageSetupData.h"
#include "server/interface/IQXServer.h"

namespace {

// The margins in the order the server's object and the shared rectangle
// name them.
using Margins = std::array<int, 4>;

bool IsOrientation(int orientation) {
  return orientation == CPageSetupData::kPortrait || orientation == CPageSetupData::kLandscape;
}

bool IsMargin(int margin) { return margin >= 0 && margin <= CQXPrintInfo::kMaxMargin; }

}  // namespace

bool CCorvantManager::PullPageSetup() {
  if (!EnsureServer()) return false;
  // A manager without its document has no printouts to lay out.
  if (!m_pDocument) return true;
  CPageSetupData* page = nullptr;
  if (const int status = m_link.server->GetPageSetup(page); status != 0) return ReportStatus(status);
  if (page == nullptr || page->IsUnset()) return true;
  int orientation = 0;
  Margins margins{};
  page->orientation(orientation);
  page->leftMargin(margins[0]);
  page->topMargin(margins[1]);
  page->rightMargin(margins[2]);
  page->bottomMargin(margins[3]);
  if (!IsOrientation(orientation) || !IsMargin(margins[0]) || !IsMargin(margins[1]) || !IsMargin(margins[2]) ||
      !IsMargin(margins[3])) {
    const std::string text =
        "The page setup in the profile (orientation " + std::to_string(orientation) + "; margins " +
        std::to_string(margins[0]) + ", " + std::to_string(margins[1]) + ", " + std::to_string(margins[2]) + ", " +
        std::to_string(margins[3]) + ") was not taken: an orientation is 1 (portrait) or 2 (landscape), a margin " +
        "a whole number of thousandths of an inch from 0 to " + std::to_string(CQXPrintInfo::kMaxMargin) +
        ". File > Page Setup sets the page anew.";
    corvant::app::PrintOutput(OutputWarning, text.c_str());
    return true;
  }
  m_pDocument->GetPrintInfo().SetPaperOrientation(orientation);
  CQXPrintInfo::SetMargins(CRect(margins[0], margins[1], margins[2], margins[3]));
  return true;
}

bool CCorvantManager::PushPageSetup() {
  if (!EnsureServer() || !m_pDocument) return false;
  CRect margins;
  CQXPrintInfo::GetMargins(margins);
  CPageSetupData page;
  page.setOrientation(m_pDocument->GetPrintInfo().GetPaperOrientation());
  page.setLeftMargin(margins.left);
  page.setTopMargin(margins.top);
  page.setRightMargin(margins.right);
  page.setBottomMargin(margins.bottom);
  return corvant::app::GoesOn(*this, m_link.server->SetPageSetup(&page));
}
