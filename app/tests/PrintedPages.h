#pragma once
// The printout of the document's active analysis window as a printer would
// get it, page by page: printed on a recording 600-dpi printer, with what
// each page drew and the texts that show on its paper.

#include <string>
#include <vector>

#include "platform/mfc/RecordingDC.h"

class CCorvantDoc;

namespace corvant::app::testing {

struct PrintoutPage {
  // The texts drawn on the paper and not clipped away, in drawing order.
  std::vector<std::string> texts;
  std::vector<corvant::mfc::DrawOp> ops;
  bool Says(const std::string& text) const;
  // Whether a text begins with the prefix.
  bool SaysSomethingLike(const std::string& prefix) const;
};

std::vector<PrintoutPage> PrintOut(CCorvantDoc& document);

}  // namespace corvant::app::testing
