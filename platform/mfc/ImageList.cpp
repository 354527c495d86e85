/*
 * Holds a list of same-sized ARGB images in a vector, filled from bitmaps cut into cx-wide slices
 * or from icons stretched to the list's size, and hands an image to a device context to draw.
 * Create sets the size and whether the list is masked, and it must come before any Add, because
 * every Add fails while the list is not created. In a masked list, transparency is applied to the
 * whole bitmap before slicing: either pixels of a key colour or pixels under a white mask become
 * fully transparent. DeleteImageList empties the list and returns it to the uncreated state.
 */
#include "platform/mfc/ImageList.h"

#include <QPainter>
#include <algorithm>

#include "platform/mfc/DC.h"
#include "platform/mfc/Icon.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// The result is opaque, so callers compare only the RGB bits.
QRgb ToQRgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Pixels of the colour become transparent.
QImage WithoutColour(const QImage& image, COLORREF colour) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = ToQRgb(colour);
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      // Alpha is ignored on both sides, so a key of red also matches a half-transparent red pixel;
      // a match becomes 0, which is fully transparent.
      if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
    }
  }
  return result;
}

// Pixels that are white in the mask become transparent.
QImage WithMask(const QImage& image, const QImage& mask) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  // Only the area the two images share is masked; pixels beyond the mask's width or height keep
  // their colour.
  for (int y = 0; y < result.height() && y < mask.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width() && x < mask.width(); ++x) {
      if ((mask.pixel(x, y) & 0x00FFFFFF) == 0x00FFFFFF) line[x] = 0;
    }
  }
  return result;
}

}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int) {
  // A bad size fails before anything is cleared, so an existing list is left as it was.
  if (cx <= 0 || cy <= 0) return FALSE;
  images_.clear();
  // A negative initial count reserves nothing.
  images_.reserve(static_cast<std::size_t>(std::max(0, initial)));
  cx_ = cx;
  cy_ = cy;
  masked_ = (flags & ILC_MASK) != 0;
  created_ = true;
  return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(bitmapId)) return FALSE;
  const QImage& strip = bitmap.Image();
  // CLR_NONE makes an unmasked list, so Add then keeps every pixel. Each image is as tall as the
  // strip.
  if (!Create(cx, strip.height(), mask == CLR_NONE ? ILC_COLOR32 : ILC_MASK | ILC_COLOR32, 0, grow)) return FALSE;
  // On success this is index 0, because Create has just emptied the list.
  return Add(&bitmap, mask) >= 0;
}

BOOL CImageList::DeleteImageList() {
  if (!created_) return FALSE;
  images_.clear();
  created_ = false;
  return TRUE;
}

int CImageList::AddSlices(const QImage& strip) {
  if (!created_ || strip.isNull()) return -1;
  const int first = GetImageCount();
  // Leftover columns are dropped, and a strip narrower than cx still gives one image. For example,
  // 100 pixels at cx 16 gives 6 images, and 10 pixels gives 1 image whose right 6 columns are
  // transparent.
  const int count = std::max(1, strip.width() / cx_);
  for (int i = 0; i < count; ++i) {
    QImage image(cx_, cy_, QImage::Format_ARGB32_Premultiplied);
    // Whatever the strip does not cover, right or below, stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), strip, QRect(i * cx_, 0, cx_, cy_));
    // The painter must stop before the image is moved into the vector.
    painter.end();
    images_.push_back(std::move(image));
  }
  return first;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  if (!bitmap || bitmap->Image().isNull()) return -1;
  // A mask is used only in a masked list and only when the mask bitmap has an image; otherwise the
  // bitmap is added as it is.
  if (masked_ && mask && !mask->Image().isNull()) return AddSlices(WithMask(bitmap->Image(), mask->Image()));
  return AddSlices(bitmap->Image());
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  if (!bitmap || bitmap->Image().isNull()) return -1;
  // CLR_NONE and CLR_DEFAULT add the bitmap without any transparency.
  if (masked_ && mask != CLR_NONE && mask != CLR_DEFAULT) return AddSlices(WithoutColour(bitmap->Image(), mask));
  return AddSlices(bitmap->Image());
}

int CImageList::Add(HICON icon) {
  const QImage image = corvant::mfc::IconImage(icon);
  if (!created_ || image.isNull()) return -1;
  // The icon is stretched to cx by cy without keeping its aspect ratio, and it adds exactly one
  // image.
  images_.push_back(image.scaled(cx_, cy_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return GetImageCount() - 1;
}

BOOL CImageList::Remove(int index) {
  // -1 empties the list, but reports success only for a created list.
  if (index == -1) {
    images_.clear();
    return created_ ? TRUE : FALSE;
  }
  if (index < 0 || index >= GetImageCount()) return FALSE;
  // Every later image moves down one index.
  images_.erase(images_.begin() + index);
  return TRUE;
}

BOOL CImageList::GetImageSize(int* cx, int* cy) const {
  if (!created_ || !cx || !cy) return FALSE;
  *cx = cx_;
  *cy = cy_;
  return TRUE;
}

const QImage* CImageList::Image(int index) const {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  // The pointer stays good only until the vector changes again.
  return &images_[static_cast<std::size_t>(index)];
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT) {
  const QImage* image = Image(index);
  if (!dc || !image) return FALSE;
  // The style is ignored; the image is drawn unscaled with its top-left at the point.
  return dc->DrawImage(at.x, at.y, *image);
}
