#pragma once
// A bitmap over a Qt image: loaded from the program's resources (a PNG or BMP
// file under resources/bitmap/), or made for drawing into through a memory
// device context.

#include <QImage>
#include <memory>

#include "platform/mfc/GdiObject.h"

class CDC;

namespace corvant::mfc {

// The image that a resource's data holds (PNG, BMP or another format Qt
// reads); null when there is no such resource or its data is no image. With a
// module handle only that module is searched, else the preferred resources
// and then the built-in ones.
QImage ResourceImage(LPCSTR type, LPCSTR name, HMODULE module = nullptr);

}  // namespace corvant::mfc

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  CBitmap() = default;
  // The BITMAP resource of that id (the preferred resources first); FALSE when
  // there is none or its data is no image.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCSTR name);
  // A black bitmap of that size in the device's colour depth; FALSE for an
  // empty size.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // Fills the record; returns its size, 0 for a bitmap never made.
  int GetBitmap(BITMAP* info) const;

  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  static CBitmap* FromHandle(HBITMAP handle) { return static_cast<CBitmap*>(CGdiObject::FromHandle(handle)); }
  QImage& Image() { return *image_; }
  const QImage& Image() const { return *image_; }
  // The pixels, shared with a memory context that draws into them, so that a
  // bitmap destroyed while still selected leaves the context a valid target.
  const std::shared_ptr<QImage>& SharedImage() const { return image_; }

 private:
  BOOL LoadFromImage(const QImage& image);
  void ResetDescription() override { image_ = std::make_shared<QImage>(); }
  std::shared_ptr<QImage> image_ = std::make_shared<QImage>();
};
