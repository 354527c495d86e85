#include "platform/mfc/Bitmap.h"

#include <string>

#include "platform/win32/Resources.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadFromData(const std::string* data) {
  if (!data) return FALSE;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(data->data()), static_cast<int>(data->size()))) return FALSE;
  if (!MarkCreated()) return FALSE;
  image_ = std::make_shared<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadFromData(corvant::platform::FindResourceData(RT_BITMAP, id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name) {
  if (!name) return FALSE;
  return LoadFromData(corvant::platform::FindResourceData(RT_BITMAP, corvant::platform::ResourceIdKey(name)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  if (width <= 0 || height <= 0 || !MarkCreated()) return FALSE;
  image_ = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
  image_->fill(Qt::black);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
  if (!m_hObject || !info) return 0;
  *info = BITMAP();
  info->bmWidth = image_->width();
  info->bmHeight = image_->height();
  info->bmWidthBytes = static_cast<LONG>(image_->bytesPerLine());
  info->bmBitsPixel = static_cast<WORD>(image_->depth());
  return static_cast<int>(sizeof(BITMAP));
}
