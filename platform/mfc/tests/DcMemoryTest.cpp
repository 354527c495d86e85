/*
 * Exercises memory device contexts, painter contexts on images and custom devices, resource
 * bitmaps, image lists and icons by drawing and then reading pixels or recorded operations. Memory
 * tests create a context, create a bitmap compatible with it, select it, draw, and read the
 * bitmap's QImage once the context has let go of it. Painter tests wrap a QImage or QPaintDevice
 * in a CPainterDC for one scope and inspect the target after the scope closes. Resource tests
 * install encoded PNG bytes under numeric ids through PreferredResources. The clip-noting engine
 * and device at the end record, for each drawn text, whether clipping was on.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPaintEngine>
#include <cstring>
#include <utility>
#include <vector>
#include <string>

#include "platform/mfc/Icon.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/PainterDC.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace {

using corvant::mfc::DrawOp;
using corvant::testing::PreferredResources;

// Builds an opaque QRgb from the red, green and blue channels of a COLORREF, so pixels read from a
// QImage compare directly with RGB() colours.
QRgb Rgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Encodes the image as PNG into a byte string, the form the resource tests hand to
// PreferredResources.
std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Three 4 x 4 squares side by side: red, green, and blue with a magenta centre.
QImage Strip() {
  QImage strip(12, 4, QImage::Format_RGB32);
  strip.fill(Qt::red);
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) strip.setPixel(x, y, qRgb(0, 255, 0));
    for (int x = 8; x < 12; ++x) strip.setPixel(x, y, qRgb(0, 0, 255));
  }
  // Pixel (9,1) is (1,1) inside the blue square, the pixel the image list test expects to turn
  // transparent.
  strip.setPixel(9, 1, qRgb(255, 0, 255));
  return strip;
}

TEST(DcMemory, DrawsIntoTheSelectedBitmap) {
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, 40, 20));
  CBitmap* previous = memory.SelectObject(&bitmap);
  ASSERT_NE(previous, nullptr) << "a memory context starts with a bitmap of its own";
  memory.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
  CBrush red(RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  memory.SelectObject(&red);
  memory.SelectObject(&blue);
  // With a one-pixel blue pen and a red brush the outline takes column 10 and the inside is red,
  // so (20,10) is red and (35,10), right of the rectangle, stays white.
  memory.Rectangle(10, 5, 30, 15);
  // The original bitmap goes back in before the pixels are read.
  memory.SelectObject(previous);

  const QImage& image = bitmap.Image();
  EXPECT_EQ(image.pixel(20, 10), Rgb(RGB(255, 0, 0)));      // inside
  EXPECT_EQ(image.pixel(10, 10), Rgb(RGB(0, 0, 255)));      // the left outline
  EXPECT_EQ(image.pixel(35, 10), Rgb(RGB(255, 255, 255)));  // outside
  BITMAP info;
  // GetBitmap returns the number of bytes it filled, the whole BITMAP.
  ASSERT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 40);
  EXPECT_EQ(info.bmHeight, 20);
}

TEST(DcMemory, ABitmapDestroyedWhileSelectedLeavesAValidTarget) {
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  {
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&memory, 10, 10);
    memory.SelectObject(&bitmap);
  }
  // The bitmap has left scope while still selected; this fill and the successful DeleteDC show the
  // context still has a target.
  memory.FillSolidRect(0, 0, 10, 10, RGB(1, 1, 1));
  EXPECT_TRUE(memory.DeleteDC());
}

TEST(DcMemory, TextIsPaintedInTheTextColour) {
  // Text needs fonts, so a Qt GUI application must exist first.
  corvant::testing::EnsureGuiApplication();
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&memory, 60, 30);
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 60, 30, RGB(255, 255, 255));
  memory.SelectStockObject(DEFAULT_GUI_FONT);
  memory.SetTextColor(RGB(255, 0, 0));
  memory.SetBkMode(TRANSPARENT);
  memory.TextOut(2, 2, CString("WWW"));
  // The context is deleted before its bitmap's pixels are read, as in the tests that follow.
  memory.DeleteDC();
  int reddish = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const QRgb pixel = bitmap.Image().pixel(x, y);
      // Anti-aliased glyph edges blend with white, so any strongly red, weakly green pixel counts;
      // one is enough.
      if (qRed(pixel) > 200 && qGreen(pixel) < 128) ++reddish;
    }
  }
  EXPECT_GT(reddish, 0);
}

TEST(DcMemory, InvertingTwiceRestoresThePixels) {
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&memory, 10, 10);
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 10, 10, RGB(10, 20, 30));
  const CRect band(2, 2, 8, 8);
  // Inversion takes each channel from 255: (10,20,30) becomes (245,235,225) at (5,5), inside the
  // band.
  memory.InvertRect(&band);
  memory.DeleteDC();
  EXPECT_EQ(bitmap.Image().pixel(5, 5), Rgb(RGB(245, 235, 225)));

  CDC again;
  again.CreateCompatibleDC(nullptr);
  // A second context selects the same bitmap, so the first inversion must have stayed in the
  // bitmap itself.
  again.SelectObject(&bitmap);
  again.InvertRect(&band);
  again.DeleteDC();
  EXPECT_EQ(bitmap.Image().pixel(5, 5), Rgb(RGB(10, 20, 30)));
}

// Merging the pen with what lies below, inverted: the pen's own colour on
// white, white on black, and on another colour the two or'ed.
TEST(DcMemory, MergePenNotShowsThePenOnWhiteAndWhiteOnBlack) {
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&memory, 30, 4);
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 10, 4, RGB(255, 255, 255));
  memory.FillSolidRect(10, 0, 10, 4, RGB(0, 0, 0));
  memory.FillSolidRect(20, 0, 10, 4, RGB(0, 255, 255));
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  memory.SelectObject(&red);
  // SetROP2 returns the mode it replaces, copy-pen being the starting mode.
  EXPECT_EQ(memory.SetROP2(R2_MERGEPENNOT), R2_COPYPEN);
  memory.MoveTo(0, 2);
  memory.LineTo(30, 2);
  memory.DeleteDC();
  // Traces: on white the inverted destination is black, leaving the red pen; on black it is white,
  // and or-ing red keeps white; on (0,255,255) it is (255,0,0), which or-ed with red stays red.
  EXPECT_EQ(bitmap.Image().pixel(5, 2), Rgb(RGB(255, 0, 0)));
  EXPECT_EQ(bitmap.Image().pixel(15, 2), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(bitmap.Image().pixel(25, 2), Rgb(RGB(255, 0, 0)));
  EXPECT_EQ(bitmap.Image().pixel(5, 0), Rgb(RGB(255, 255, 255))) << "off the line nothing changes";
}

TEST(DcMemory, BlockTransfersCopyBetweenContexts) {
  CDC source;
  source.CreateCompatibleDC(nullptr);
  CBitmap picture;
  picture.CreateCompatibleBitmap(&source, 8, 8);
  source.SelectObject(&picture);
  source.FillSolidRect(4, 4, 4, 4, RGB(0, 200, 0));

  CDC target;
  target.CreateCompatibleDC(&source);
  CBitmap canvas;
  canvas.CreateCompatibleBitmap(&target, 20, 20);
  target.SelectObject(&canvas);
  // Copies the 4 x 4 green square at (4,4) of the source to (10,10) of the target, so (11,11)
  // turns green while (9,9) keeps the new bitmap's black.
  ASSERT_TRUE(target.BitBlt(10, 10, 4, 4, &source, 4, 4, SRCCOPY));
  target.DeleteDC();
  EXPECT_EQ(canvas.Image().pixel(11, 11), Rgb(RGB(0, 200, 0)));
  EXPECT_EQ(canvas.Image().pixel(9, 9), Rgb(RGB(0, 0, 0)));

  CRecordingDC recorder;
  // On a recorder the blit becomes one op: its rect runs from the destination x, y to x+width,
  // y+height (1,2 to 5,6), its origin is the source point and its rop is as given.
  ASSERT_TRUE(recorder.BitBlt(1, 2, 4, 4, &source, 4, 4, SRCINVERT));
  const DrawOp& op = recorder.Ops().back();
  EXPECT_EQ(op.kind, DrawOp::Kind::Blit);
  EXPECT_EQ(op.rect, CRect(1, 2, 5, 6));
  EXPECT_EQ(op.origin, CPoint(4, 4));
  EXPECT_EQ(op.rop, SRCINVERT);
  EXPECT_FALSE(source.BitBlt(0, 0, 1, 1, &recorder, 0, 0, SRCCOPY)) << "a recorder has no pixels to copy";
}

// A font with an escapement of 900 writes the line from its origin upwards,
// read from the bottom up: its ink lies above the origin and right of it,
// taller than wide.
TEST(DcPainter, TextInAFontWithAnEscapementIsTurnedAboutItsOrigin) {
  corvant::testing::EnsureGuiApplication();
  QImage image(60, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CPainterDC dc(&image, corvant::mfc::ScreenCaps());
    // A negative lfHeight asks for a character height of 14; escapement and orientation are in
    // tenths of a degree, so 900 is a quarter turn.
    LOGFONT turned{};
    turned.lfHeight = -14;
    turned.lfEscapement = turned.lfOrientation = 900;
    // Copying at most LF_FACESIZE - 1 characters leaves the value-initialised last byte as the
    // terminator.
    std::strncpy(turned.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&turned));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 110, CString("WWWWW"));
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The ink box grows as the union of a 1 x 1 rectangle around every dark pixel.
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), 2 * ink.width()) << "the line runs up the page";
  // The origin was (20,110), so the ink must stay at or above y 110 and at or right of x 20.
  EXPECT_LE(ink.bottom(), 110);
  EXPECT_GE(ink.left(), 20);
}

TEST(DcPainter, PaintsOnAnImage) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    CPainterDC dc(&image, corvant::mfc::ScreenCaps());
    // Viewport origin (5,5) moves the logical fill at 0..10 to device 5..15, leaving (3,3) white
    // and turning (10,10) blue.
    dc.SetViewportOrg(5, 5);
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
  }
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
}

TEST(DcPainter, APrintersCapabilitiesComeFromItsPage) {
  corvant::testing::EnsureGuiApplication();
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);
  // QMarginsF takes left, top, right and bottom, here in inches.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                    QMarginsF(0.25, 0.5, 0.25, 0.5), QPageLayout::Inch));
  const corvant::mfc::DeviceCaps caps = corvant::mfc::PrinterCapsOf(printer);
  // Traces at 300 dpi: the 8.5 x 11 inch letter page is 2550 x 3300 dots, margins of 0.25 and 0.5
  // inch give offsets 75 and 150, and the printable 8 x 10 inches give 2400 x 3000.
  EXPECT_EQ(caps.logPixelsX, 300);
  EXPECT_EQ(caps.physicalWidth, 2550);
  EXPECT_EQ(caps.physicalHeight, 3300);
  EXPECT_EQ(caps.physicalOffsetX, 75);
  EXPECT_EQ(caps.physicalOffsetY, 150);
  EXPECT_EQ(caps.horzRes, 2400);
  EXPECT_EQ(caps.vertRes, 3000);
}

TEST(DcBitmap, LoadsImagesFromTheResources) {
  QImage square(6, 3, QImage::Format_RGB32);
  square.fill(qRgb(1, 2, 3));
  // Id 31001 holds a real PNG, while 31002 holds bytes that do not decode as an image.
  PreferredResources resources({{"BITMAP", "31001", PngBytes(square)}, {"BITMAP", "31002", "no image"}});
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(31001));
  EXPECT_EQ(bitmap.Image().size(), QSize(6, 3));
  CBitmap broken;
  EXPECT_FALSE(broken.LoadBitmap(31002));
  // 31003 has no entry and a null name is refused; after all three failures the bitmap still has
  // no handle.
  EXPECT_FALSE(broken.LoadBitmap(31003));
  EXPECT_FALSE(broken.LoadBitmap(nullptr));
  EXPECT_EQ(broken.GetSafeHandle(), nullptr);
  CBitmap named;
  // "#31001" names the same resource by its number in string form.
  ASSERT_TRUE(named.LoadBitmap("#31001"));
  EXPECT_EQ(named.Image().size(), QSize(6, 3));
}

TEST(DcImageList, StripsAreCutIntoImagesAndTheMaskColourIsTransparent) {
  CImageList list;
  // Images are 4 x 4, so a strip 12 pixels wide is cut into three.
  ASSERT_TRUE(list.Create(4, 4, ILC_MASK | ILC_COLOR32, 0, 1));
  CBitmap strip;
  strip.CreateCompatibleBitmap(nullptr, 12, 4);
  strip.Image() = Strip();
  // Add returns the index of the first image it added: 0 for the first strip, 3 for the second.
  EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.Add(&strip, CLR_NONE), 3);
  EXPECT_EQ(list.GetImageCount(), 6);
  // Image 2 is the blue square of the first strip, whose magenta (1,1) became fully transparent;
  // image 5 is the same square added with CLR_NONE and stays opaque.
  EXPECT_EQ(qAlpha(list.Image(2)->pixel(1, 1)), 0) << "magenta is the mask colour";
  EXPECT_EQ(qAlpha(list.Image(5)->pixel(1, 1)), 255) << "no mask colour given";
  EXPECT_EQ(list.Image(1)->pixel(0, 0), qRgb(0, 255, 0));

  CRecordingDC dc;
  EXPECT_TRUE(list.Draw(&dc, 1, CPoint(7, 8), ILD_TRANSPARENT));
  // Index 6 lies past the six images, so Draw fails and records nothing, leaving one op from the
  // first draw.
  EXPECT_FALSE(list.Draw(&dc, 6, CPoint(0, 0), ILD_NORMAL));
  ASSERT_EQ(dc.Ops().size(), 1u);
  EXPECT_EQ(dc.Ops()[0].kind, DrawOp::Kind::Image);
  EXPECT_EQ(dc.Ops()[0].origin, CPoint(7, 8));
  EXPECT_EQ(dc.Ops()[0].image.pixel(0, 0), qRgb(0, 255, 0));

  // Removing index 0 shifts the rest down, so the green square becomes image 0; -1 removes every
  // image.
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.Image(0)->pixel(0, 0), qRgb(0, 255, 0));
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(DcImageList, AnUncreatedListTakesNothing) {
  CImageList list;
  CBitmap strip;
  strip.CreateCompatibleBitmap(nullptr, 4, 4);
  // Without Create the list takes no image and has no handle.
  EXPECT_EQ(list.Add(&strip, CLR_NONE), -1);
  EXPECT_EQ(list.GetSafeHandle(), nullptr);
}

TEST(DcIcon, IconsLoadScaledAndSharedOnesSurviveDestroy) {
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 0, 0));
  PreferredResources resources({{"ICON", "31010", PngBytes(picture)}});

  HICON shared = LoadIcon(nullptr, MAKEINTRESOURCE(31010));
  ASSERT_NE(shared, nullptr);
  // Loading the same id again returns the same shared handle.
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(31010)), shared);
  EXPECT_EQ(corvant::mfc::IconImage(shared).size(), QSize(32, 32));
  // Destroying a shared icon reports success yet leaves its image in place.
  EXPECT_TRUE(DestroyIcon(shared));
  EXPECT_FALSE(corvant::mfc::IconImage(shared).isNull());

  // LoadImage scales the 32 x 32 picture to the requested 16 x 16; unlike the shared icon,
  // destroying this one empties its image and a second destroy fails.
  auto small = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(31010), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(corvant::mfc::IconImage(small).size(), QSize(16, 16));
  CImageList list;
  list.Create(16, 16, ILC_MASK | ILC_COLOR32, 0, 1);
  EXPECT_EQ(list.Add(small), 0);
  EXPECT_TRUE(DestroyIcon(small));
  EXPECT_TRUE(corvant::mfc::IconImage(small).isNull());
  EXPECT_FALSE(DestroyIcon(small));

  // An id with no entry and a bitmap requested from an icon resource both yield null.
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(31011), IMAGE_ICON, 16, 16, 0), nullptr);
  EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(31010), IMAGE_BITMAP, 16, 16, 0), nullptr);
}

}  // namespace

namespace {

// A paint engine that keeps the clipping it was told of, as a printer
// preview's page recorder does, and notes for each text whether it was
// drawn clipped.
class ClipNotingEngine : public QPaintEngine {
 public:
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Only clipping changes are looked at: clipped is true when clipping is enabled with any
  // operation but NoClip.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & (QPaintEngine::DirtyClipEnabled | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath)) {
      clipped = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
    }
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  // Each text is stored with the clipping state in force when it arrived.
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back({item.text(), clipped}); }
  Type type() const override { return QPaintEngine::User; }

  bool clipped = false;
  std::vector<std::pair<QString, bool>> texts;
};

class ClipNotingDevice : public QPaintDevice {
 public:
  // paintEngine() is const, which is why the engine member is mutable.
  QPaintEngine* paintEngine() const override { return &engine; }
  // A 1000 x 1000 pixel device at 96 dpi; 264 mm is about 1000 pixels at that resolution.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmWidthMM:
      case PdmHeightMM:
        return 264;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }
  mutable ClipNotingEngine engine;
};

}  // namespace

// A printer preview starts each page's recording with the clipping of the
// page before. Text drawn without clipping must tell the engine so, even
// when the painter believes it has no clipping already: a page's header
// would be clipped away otherwise.
TEST(DcPainter, TextWithoutClippingIsNeverDrawnUnderAStaleClip) {
  corvant::testing::EnsureGuiApplication();
  ClipNotingDevice device;
  {
    CPainterDC dc(&device, corvant::mfc::ScreenCaps(), TRUE);
    // The cell is drawn under a saved state with a clip band, and restoring that state removes the
    // band before the first header.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(0, 500, 1000, 600);
    dc.TextOut(10, 550, CString("a cell"));
    dc.RestoreDC(saved);
    dc.TextOut(10, 10, CString("page 1 header"));
    // The next page: the engine starts it under the clipping it had last.
    device.engine.clipped = true;
    // Setting the flag directly leaves the painter unaware of it, and clipped changes only through
    // updateState, so the header counts as unclipped only if the text output reports clipping off
    // to the engine itself.
    dc.TextOut(10, 10, CString("page 2 header"));
  }
  ASSERT_EQ(device.engine.texts.size(), 3u);
  EXPECT_TRUE(device.engine.texts[0].second) << "the cell is clipped";
  EXPECT_FALSE(device.engine.texts[1].second);
  EXPECT_FALSE(device.engine.texts[2].second) << "the second page's header is not clipped away";
}
