#pragma once
// Icons: images kept behind HICON handles. Icon resources are PNG (or other
// image) files under resources/icon/. Icons that LoadIcon or LR_SHARED give
// are shared and live until exit; any other icon lives until DestroyIcon.

#include <QIcon>
#include <QImage>

#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

// The icon's image (shared with the icon, not copied); null for a handle
// that is not a live icon.
QImage IconImage(HICON icon);
// A Qt icon showing the image; an empty icon for none or a null image.
QIcon IconFromImage(const QImage* image);

}  // namespace corvant::mfc

// The icon resource at its own size, shared; null when there is none. With a
// module handle only that module is searched, else the preferred resources
// and then the built-in ones.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
// IMAGE_ICON only: the icon resource scaled to cx x cy (its own size where 0);
// shared with LR_SHARED, else the caller destroys it. Null for other types
// and for a missing resource.
HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// FALSE for a handle that is not a live icon; a shared icon stays.
BOOL DestroyIcon(HICON icon);
