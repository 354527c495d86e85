/*
 * Prints the document's active analysis window the way a printer would get it and splits what was
 * drawn into pages. Printing goes to a recording device context with 600-dpi printer caps.
 * PrintPages calls takePage as a callback, and takePage turns the operations recorded so far into
 * one PrintoutPage and then clears the recording. Only text operations that land on the paper and
 * inside their clip are kept as the page's texts. When the document has no printable view, the
 * result is empty.
 */
#include "app/tests/PrintedPages.h"

#include <algorithm>

#include "app/document/CorvantDoc.h"
#include "app/document/GenericQXView.h"
#include "platform/mfc/DeviceCaps.h"
#include "platform/mfc/PrintInfo.h"

namespace corvant::app::testing {

bool PrintoutPage::Says(const std::string& text) const {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool PrintoutPage::SaysSomethingLike(const std::string& prefix) const {
  // rfind with start position 0 can only match at the beginning, so this is a prefix test; an
  // empty prefix matches any text.
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
}

std::vector<PrintoutPage> PrintOut(CCorvantDoc& document) {
  CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
  CPrintInfo info;
  std::vector<PrintoutPage> pages;
  const auto takePage = [&] {
    PrintoutPage page;
    page.ops = dc.Ops();
    // A text counts when it lands on the paper and outside any clipping.
    const QRect paper(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    for (const corvant::mfc::DrawOp& op : page.ops) {
      if (op.kind != corvant::mfc::DrawOp::Kind::Text) continue;
      // The point tested lies one device unit right of and below the text's origin, so a text
      // whose origin sits on a clip or paper edge is judged by the pixel it actually starts in.
      const QPoint at(op.origin.x + 1, op.origin.y + 1);
      if (paper.contains(at) && (!op.state.clip || op.state.clip->contains(at))) page.texts.push_back(op.text);
    }
    pages.push_back(std::move(page));
    // Clearing here keeps each page's ops and texts to what was drawn since the previous page was
    // taken.
    dc.ClearOps();
  };
  CQXPrintView* view = CGenericQXView::Of(&document);
  if (!view) return pages;
  // The operations drawn after the last callback still belong to a page, so one more take follows
  // whenever any page was printed; with zero pages nothing is taken.
  if (view->PrintPages(dc, info, takePage) > 0) takePage();
  return pages;
}

}  // namespace corvant::app::testing
