/*
 * Keeps icon images in one mutex-guarded table that owns them; a handle is the address of its
 * IconData. Shared icons are also indexed by module, resource name, width and height, so repeated
 * loads with the same four return the same handle, and DestroyIcon leaves them in place.
 */
#include "platform/mfc/Icon.h"

#include <QPixmap>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/mfc/Bitmap.h"
#include "platform/win32/Resources.h"

namespace corvant::mfc {

namespace {

struct IconData {
  QImage image;
  bool shared = false;
};

struct IconTable {
  std::mutex mutex;
  std::map<IconData*, std::unique_ptr<IconData>> icons;
  std::map<std::tuple<const void*, std::string, int, int>, IconData*> shared;
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

QImage LoadIconImage(HINSTANCE module, LPCSTR name, int cx, int cy) {
  QImage image = ResourceImage(RT_ICON, name, module);
  if (image.isNull()) return image;
  // Scales only when a requested size differs; a size of 0 keeps that dimension, and the aspect
  // ratio is not kept: a 32x32 image asked for at 16 x 0 becomes 16x32.
  if ((cx > 0 && cx != image.width()) || (cy > 0 && cy != image.height())) {
    image = image.scaled(cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

HICON AddIcon(IconTable& table, QImage image, bool shared) {
  auto data = std::make_unique<IconData>();
  data->image = std::move(image);
  data->shared = shared;
  IconData* key = data.get();
  table.icons.emplace(key, std::move(data));
  return reinterpret_cast<HICON>(key);
}

HICON Load(HINSTANCE module, LPCSTR name, int cx, int cy, bool shared) {
  IconTable& table = Icons();
  std::lock_guard lock(table.mutex);
  // Width and height are part of the key, so the same resource at another size is a separate
  // shared icon.
  const auto key = std::make_tuple(static_cast<const void*>(module), platform::ResourceIdKey(name), cx, cy);
  if (shared) {
    auto found = table.shared.find(key);
    if (found != table.shared.end()) return reinterpret_cast<HICON>(found->second);
  }
  // A non-shared load always makes a new entry, which the caller has to destroy.
  QImage image = LoadIconImage(module, name, cx, cy);
  if (image.isNull()) return nullptr;
  HICON icon = AddIcon(table, std::move(image), shared);
  if (shared) table.shared.emplace(key, reinterpret_cast<IconData*>(icon));
  return icon;
}

}  // namespace

QImage IconImage(HICON icon) {
  IconTable& table = Icons();
  std::lock_guard lock(table.mutex);
  auto found = table.icons.find(reinterpret_cast<IconData*>(icon));
  // An unknown handle gives a null image and is never dereferenced.
  return found == table.icons.end() ? QImage() : found->second->image;
}

QIcon IconFromImage(const QImage* image) {
  return image && !image->isNull() ? QIcon(QPixmap::fromImage(*image)) : QIcon();
}

}  // namespace corvant::mfc

HICON LoadIcon(HINSTANCE module, LPCSTR name) { return corvant::mfc::Load(module, name, 0, 0, true); }

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_ICON) return nullptr;
  return corvant::mfc::Load(module, name, cx, cy, (flags & LR_SHARED) != 0);
}

BOOL DestroyIcon(HICON icon) {
  auto& table = corvant::mfc::Icons();
  std::lock_guard lock(table.mutex);
  auto found = table.icons.find(reinterpret_cast<corvant::mfc::IconData*>(icon));
  if (found == table.icons.end()) return FALSE;
  // A shared icon is found and reported as destroyed, yet it stays in the table.
  if (!found->second->shared) table.icons.erase(found);
  return TRUE;
}
