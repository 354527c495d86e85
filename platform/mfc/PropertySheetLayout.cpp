/*
 * Computes every rectangle of a sheet from the page size alone. In a tabbed sheet the page area
 * sits under a tab row. In a wizard it sits at the origin above a separator line. The button row
 * follows at the bottom, aligned to the right. The sheet's width is the larger of the page's width
 * and the button row's width.
 */
#include "platform/mfc/PropertySheetLayout.h"

#include <algorithm>

namespace corvant::mfc {

namespace {

constexpr int kMargin = 7;
constexpr int kTabHeight = 22;
constexpr int kTabInset = 4;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// Places buttons from right to left, ending at right, at top; null entries
// skip a place.
void PlaceRightToLeft(std::initializer_list<CRect*> buttons, int right, int top) {
  int x = right;
  for (CRect* button : buttons) {
    if (!button) continue;
    *button = CRect(x - kButtonWidth, top, x, top + kButtonHeight);
    // Each placed button moves x left by one width and one gap. A skipped entry takes no space.
    x -= kButtonWidth + kButtonGap;
  }
}

}  // namespace

PropertySheetLayout LayOutPropertySheet(CSize pageSize, bool wizard, bool applyButton, bool helpButton) {
  PropertySheetLayout layout;
  // A negative page size is treated as zero.
  const CSize page(std::max<LONG>(pageSize.cx, 0), std::max<LONG>(pageSize.cy, 0));
  int bottom = 0;
  int width = 0;
  if (wizard) {
    layout.page = CRect(CPoint(0, 0), page);
    layout.separator = CRect(0, page.cy + kMargin, page.cx, page.cy + kMargin + 2);
    bottom = layout.separator.bottom + kMargin;
    width = page.cx;
  } else {
    // For example, with a 200x150 page the tabs run from 7,7 to 215,29, and the page runs from
    // 11,33 to 211,183. That gives a bottom of 194 and a width of 222.
    layout.tabs = CRect(kMargin, kMargin, kMargin + page.cx + 2 * kTabInset, kMargin + kTabHeight);
    layout.page = CRect(CPoint(kMargin + kTabInset, layout.tabs.bottom + kTabInset), page);
    bottom = layout.page.bottom + kTabInset + kMargin;
    width = layout.tabs.right + kMargin;
  }
  // The sheet is at least as wide as its button row.
  const int buttons = wizard ? 3 + (helpButton ? 1 : 0) : 2 + (applyButton ? 1 : 0) + (helpButton ? 1 : 0);
  // For example, a tabbed sheet with Apply and without Help has 3 buttons: 3*75 + 2*6 = 237, so
  // its width is max(222, 251) = 251. A wizard adds one extra gap for the wider break before
  // Cancel.
  const int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap + (wizard ? kButtonGap : 0);
  width = std::max(width, rowWidth + 2 * kMargin);
  // The separator is stretched to the full width after the sheet has been widened.
  if (wizard) layout.separator.right = width;
  const int right = width - kMargin;
  if (wizard) {
    // Finish shares Next's place; the sheet shows one of them.
    PlaceRightToLeft({helpButton ? &layout.help : nullptr, &layout.cancel}, right, bottom);
    const int left = layout.cancel.left - 2 * kButtonGap;  // a wider gap before Cancel
    PlaceRightToLeft({&layout.next, &layout.back}, left, bottom);
    layout.finish = layout.next;
    layout.ok = layout.next;
    // A button that is not shown takes Cancel's rectangle, so every field still holds a place.
    if (!helpButton) layout.help = layout.cancel;
  } else {
    PlaceRightToLeft(
        {helpButton ? &layout.help : nullptr, applyButton ? &layout.apply : nullptr, &layout.cancel, &layout.ok}, right,
        bottom);
    if (!applyButton) layout.apply = layout.cancel;
    if (!helpButton) layout.help = layout.cancel;
  }
  // The height adds a button row and a margin, so the 200x150 example gives 194 + 23 + 7 = 224.
  layout.client = CSize(width, bottom + kButtonHeight + kMargin);
  return layout;
}

}  // namespace corvant::mfc
