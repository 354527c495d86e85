/*
 * Checks the check-box bitmap strips and the controls that draw them. A strip holds 16-pixel-wide
 * pictures loaded from resources. A control picks a picture from the cell's value and read-only
 * flag, and maps white to the desktop window colour on screen but not when printing. WindowColor
 * sets that colour for one test's scope and restores it. DrawnPicture pulls the single blitted
 * image out of a recording context so its pixels can be compared. The padlock tests judge a
 * picture by its shape and by how much of it changes, not by a stored copy.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/CustomGXCheckBox.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/DeviceCaps.h"
#include "platform/mfc/RecordingDC.h"

using corvant::grid::testing::RecordingGrid;
using corvant::mfc::DrawOp;

namespace {

// kCream differs from white, so a mapped pixel can be told apart from one left unmapped.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kCream = RGB(255, 250, 205);

// The desktop's window colour for the lifetime of the object.
class WindowColor {
 public:
  // The current colour is read before it is changed, so the destructor can put it back. Copying is
  // deleted, so the old colour is restored exactly once.
  explicit WindowColor(COLORREF color) : previous_(GetSysColor(COLOR_WINDOW)) { Set(color); }
  ~WindowColor() { Set(previous_); }
  WindowColor(const WindowColor&) = delete;
  WindowColor& operator=(const WindowColor&) = delete;

 private:
  // Changes only the COLOR_WINDOW entry.
  static void Set(COLORREF color) {
    const INT index = COLOR_WINDOW;
    SetSysColors(1, &index, &color);
  }
  COLORREF previous_;
};

// Drops the alpha channel, so pixels compare by red, green and blue alone.
COLORREF ColorAt(const QImage& image, int x, int y) {
  QRgb pixel = image.pixel(x, y);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The one picture the drawing blitted.
QImage DrawnPicture(const CRecordingDC& dc) {
  // An EXPECT, not an ASSERT, is used here: a second picture fails the test, but the last one
  // found is still returned.
  QImage found;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == DrawOp::Kind::Image) {
      EXPECT_TRUE(found.isNull()) << "more than one picture";
      found = op.image;
    }
  }
  return found;
}

struct BitmapCase {
  UINT id;
  int width;
  int height;
};

// Each strip must be a whole number of 16-pixel pictures: 112 / 16 = 7 for the plain check box and
// 80 / 16 = 5 for the others. The lock strip is 17 pixels tall, not 16. Every picture's top-left
// pixel must be white.
TEST(CheckBoxBitmaps, LoadAsStripsOfSixteenPixelPicturesOnWhite) {
  const BitmapCase cases[] = {
      {IDB_CHECKBOX, 112, 16}, {IDB_GRAPHBOX, 80, 16}, {IDB_LOCKBOX, 80, 17}, {IDB_TRACEBOX, 80, 16}};
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.id);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(c.id));
    EXPECT_EQ(bitmap.Image().width(), c.width);
    EXPECT_EQ(bitmap.Image().height(), c.height);
    // Integer division would drop a partial picture at the end; none of these widths leaves one.
    for (int picture = 0; picture < c.width / 16; ++picture) {
      EXPECT_EQ(ColorAt(bitmap.Image(), picture * 16, 0), kWhite) << "picture " << picture;
    }
  }
}

// A ticked box looks other than an empty one, editable or read-only: the
// live-display box of the curve-fit grid once showed the same yellow square
// either way.
TEST(CheckBoxBitmaps, ATickedBoxLooksOtherThanAnEmptyOne) {
  for (UINT id : {IDB_CHECKBOX, IDB_GRAPHBOX, IDB_LOCKBOX, IDB_TRACEBOX}) {
    SCOPED_TRACE(id);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(id));
    // Cuts picture n out of the strip at x = n * 16 at the strip's full height. The test's
    // messages call pictures 0 and 1 the empty and ticked boxes, and 2 and 3 their read-only
    // forms.
    const auto picture = [&](int n) { return bitmap.Image().copy(n * 16, 0, 16, bitmap.Image().height()); };
    EXPECT_NE(picture(1), picture(0)) << "ticked and empty";
    EXPECT_NE(picture(3), picture(2)) << "ticked and empty, read-only";
  }
}

// Both controls map pure white to the window colour, here cream, when not printing, and keep it
// white when printing. Near-white (254, 255, 255) and blue are returned unchanged in both cases.
TEST(CheckBoxColors, WhiteTakesTheWindowColourOnScreenAndStaysWhiteOnPaper) {
  WindowColor cream(kCream);
  RecordingGrid grid(1, 1);
  std::unique_ptr<CGXCheckBox> boxes[] = {
      std::make_unique<CCorvGridCheckBox>(&grid, TRUE, IDB_CHECKBOX, IDB_CHECKBOX),
      std::make_unique<CCustomGXCheckBox>(&grid, TRUE, IDB_LOCKBOX, IDB_LOCKBOX)};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box->GetRuntimeControlClass()->m_lpszClassName);
    // Both report a box size of 16, the width of one picture in the strip.
    EXPECT_EQ(box->m_nCheckBoxSize, 16);
    EXPECT_EQ(box->MapCheckBoxColor(kWhite, FALSE), kCream);
    EXPECT_EQ(box->MapCheckBoxColor(kWhite, TRUE), kWhite);
    EXPECT_EQ(box->MapCheckBoxColor(RGB(254, 255, 255), FALSE), RGB(254, 255, 255));
    EXPECT_EQ(box->MapCheckBoxColor(RGB(0, 0, 255), TRUE), RGB(0, 0, 255));
  }
}

struct PictureCase {
  const char* value;
  BOOL readOnly;
  int picture;
};

// The cases give value "0" picture 0, "1" picture 1, read-only "1" picture 3 and "2" picture 4.
// Each case is drawn on screen and on a printer context, and the blitted 16 by 16 image must match
// the strip's picture pixel for pixel.
TEST(CorvGridCheckBox, DrawsThePictureOfTheStateWithWhiteMapped) {
  WindowColor cream(kCream);
  RecordingGrid grid(1, 1);
  CCorvGridCheckBox box(&grid, TRUE, IDB_CHECKBOX, IDB_CHECKBOX);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(IDB_CHECKBOX));
  const PictureCase cases[] = {{"0", FALSE, 0}, {"1", FALSE, 1}, {"1", TRUE, 3}, {"2", FALSE, 4}};
  for (const PictureCase& c : cases) {
    for (BOOL printing : {FALSE, TRUE}) {
      SCOPED_TRACE(std::string(c.value) + (c.readOnly ? " read-only" : "") + (printing ? " printed" : ""));
      // The second argument marks the context as printing, which is what turns white mapping off.
      CRecordingDC dc(printing ? corvant::mfc::PrinterCaps(600) : corvant::mfc::ScreenCaps(), printing);
      CGXStyle style;
      style.SetValue(c.value).SetReadOnly(c.readOnly).SetHorizontalAlignment(DT_CENTER);
      box.Draw(&dc, CRect(0, 0, 40, 20), 1, 1, style, nullptr);
      QImage drawn = DrawnPicture(dc);
      ASSERT_EQ(drawn.size(), QSize(16, 16));
      QImage expected = bitmap.Image().copy(c.picture * 16, 0, 16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          COLORREF source = ColorAt(expected, x, y);
          // For example, a white source pixel must come out cream on screen and white on the
          // printer context, while any other colour must come out unchanged.
          COLORREF want = source == kWhite && !printing ? kCream : source;
          ASSERT_EQ(ColorAt(drawn, x, y), want) << x << "," << y;
        }
      }
    }
  }
}

// Whether a padlock picture's shackle is shut: its left leg, the leftmost
// dark column above the body, runs down into the body without a gap.
bool ShackleShut(const QImage& picture) {
  // A pixel counts as dark when its gray level is below 200.
  const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 200; };
  // The body is the first row from the top in which at least half the pixels are dark. Row 0
  // cannot serve, because 0 also marks "not found" and the loop keeps searching past it.
  int body = 0;
  for (int y = 0; y < picture.height() && body == 0; ++y) {
    int count = 0;
    for (int x = 0; x < picture.width(); ++x) count += dark(x, y) ? 1 : 0;
    if (count >= picture.width() / 2) body = y;
  }
  // The leg is the leftmost dark column above the body. The strict x < leg keeps top at the
  // topmost dark pixel of that column, since rows are scanned downward.
  int leg = picture.width();
  int top = 0;
  for (int y = 0; y < body; ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (dark(x, y) && x < leg) {
        leg = x;
        top = y;
      }
    }
  }
  // A gap anywhere in the leg means an open shackle. For example, with the leg at x = 3 from y = 2
  // and the body at y = 8, rows 2 to 7 at x = 3 must all be dark.
  for (int y = top; y < body; ++y) {
    if (!dark(leg, y)) return false;
  }
  // Also false when no body row or no dark pixel above the body was found.
  return body > 0 && leg < picture.width();
}

// The lock cells of the optimizer's parameters and the plotter's results:
// a locked cell ("1") shows a shut padlock, an unlocked one an open one,
// greyed or not.
TEST(CustomGXCheckBox, ALockedCellShowsAShutPadlockAndAnUnlockedOneAnOpenPadlock) {
  // Draws "0" and "1", editable and read-only, and requires a shut shackle exactly when the value
  // is "1".
  RecordingGrid grid(1, 1);
  CCustomGXCheckBox box(&grid, TRUE, IDB_LOCKBOX, IDB_LOCKBOX);
  for (BOOL readOnly : {FALSE, TRUE}) {
    for (const char* value : {"0", "1"}) {
      SCOPED_TRACE(std::string(value) + (readOnly ? " read-only" : ""));
      CRecordingDC dc(corvant::mfc::ScreenCaps(), FALSE);
      CGXStyle style;
      style.SetValue(value).SetReadOnly(readOnly).SetHorizontalAlignment(DT_CENTER);
      box.Draw(&dc, CRect(0, 0, 40, 20), 1, 1, style, nullptr);
      QImage drawn = DrawnPicture(dc);
      ASSERT_FALSE(drawn.isNull());
      EXPECT_EQ(ShackleShut(drawn), std::string(value) == "1");
    }
  }
}

// A locked parameter is seen at a glance: its padlock differs from an open
// one in much of the picture (a filled, coloured body), not in the few
// pixels of a shackle's gap, and the greyed pair alike.
TEST(CustomGXCheckBox, ALockedPadlockDiffersFromAnOpenOneInMuchOfThePicture) {
  // Draws the open and locked padlocks for each read-only setting and counts the pixels that
  // differ.
  RecordingGrid grid(1, 1);
  CCustomGXCheckBox box(&grid, TRUE, IDB_LOCKBOX, IDB_LOCKBOX);
  for (BOOL readOnly : {FALSE, TRUE}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    QImage drawn[2];
    for (int locked : {0, 1}) {
      CRecordingDC dc(corvant::mfc::ScreenCaps(), FALSE);
      CGXStyle style;
      style.SetValue(locked ? "1" : "0").SetReadOnly(readOnly).SetHorizontalAlignment(DT_CENTER);
      box.Draw(&dc, CRect(0, 0, 40, 20), 1, 1, style, nullptr);
      drawn[locked] = DrawnPicture(dc);
      ASSERT_FALSE(drawn[locked].isNull());
    }
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    int differing = 0;
    for (int y = 0; y < drawn[0].height(); ++y) {
      for (int x = 0; x < drawn[0].width(); ++x) differing += drawn[0].pixel(x, y) != drawn[1].pixel(x, y) ? 1 : 0;
    }
    // differing * 4 >= area requires at least a quarter of the pixels to change; a 16 by 16
    // picture, for example, needs at least 64.
    EXPECT_GE(differing * 4, drawn[0].width() * drawn[0].height()) << differing << " pixels differ";
  }
}

}  // namespace
