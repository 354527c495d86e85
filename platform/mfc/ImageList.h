#pragma once
// A list of same-sized images, as list controls and tree controls show them
// beside their items. A bitmap wider than one image adds one image per slice.
// In a masked list (ILC_MASK) the mask colour or the mask bitmap's white
// pixels are transparent.

#include <QImage>
#include <vector>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Object.h"

class CDC;

class CImageList : public CObject {
  DECLARE_DYNAMIC(CImageList)

 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // The initial count and the growth are capacity hints.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // From a bitmap resource cut into images cx pixels wide, mask colour as Add.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  BOOL DeleteImageList();
  HIMAGELIST GetSafeHandle() const {
    return created_ ? reinterpret_cast<HIMAGELIST>(const_cast<CImageList*>(this)) : nullptr;
  }
  operator HIMAGELIST() const { return GetSafeHandle(); }  // NOLINT

  // Returns the index of the first image added, -1 on failure.
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF mask);
  int Add(HICON icon);
  // Removes one image, or all of them for -1.
  BOOL Remove(int index);
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  BOOL GetImageSize(int* cx, int* cy) const;

  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
  // The image at index, null when there is none.
  const QImage* Image(int index) const;

 private:
  int AddSlices(const QImage& strip);

  bool created_ = false;
  bool masked_ = false;
  int cx_ = 0;
  int cy_ = 0;
  std::vector<QImage> images_;
};
