/*
 * Bitmaps backed by a shared QImage, made either by decoding resource data or as a blank drawing
 * target. Each making step calls MarkCreated first and gives up when it fails, then replaces
 * image_ with a new shared image.
 */
#include "platform/mfc/Bitmap.h"

#include "platform/win32/Resources.h"

namespace corvant::mfc {

QImage ResourceImage(LPCSTR type, LPCSTR name, HMODULE module) {
  QImage image;
  if (HRSRC resource = FindResource(module, name, type)) {
    // The resource bytes go to Qt's loader with their size, so the format is found from the data;
    // undecodable data leaves the image null.
    image.loadFromData(static_cast<const uchar*>(LockResource(LoadResource(module, resource))),
                       static_cast<int>(SizeofResource(module, resource)));
  }
  return image;
}

}  // namespace corvant::mfc

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadFromImage(const QImage& image) {
  if (image.isNull() || !MarkCreated()) return FALSE;
  // Whatever the file's format, the stored pixels are premultiplied ARGB32.
  image_ = std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name) { return LoadFromImage(corvant::mfc::ResourceImage(RT_BITMAP, name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  if (width <= 0 || height <= 0 || !MarkCreated()) return FALSE;
  image_ = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
  image_->fill(Qt::black);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
  // No handle means the bitmap was never made; the record is zeroed first, so the fields not set
  // here read 0.
  if (!m_hObject || !info) return 0;
  *info = BITMAP();
  info->bmWidth = image_->width();
  info->bmHeight = image_->height();
  info->bmWidthBytes = static_cast<LONG>(image_->bytesPerLine());
  info->bmBitsPixel = static_cast<WORD>(image_->depth());
  return static_cast<int>(sizeof(BITMAP));
}
