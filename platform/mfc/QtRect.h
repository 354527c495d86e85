#pragma once
// Rectangles between the Win32 form (right and bottom edges exclusive) and Qt's.

#include <QRect>

#include "platform/win32/WinDef.h"

namespace corvant::mfc {

inline QRect ToQRect(const RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

inline RECT ToRect(const QRect& rect) {
  return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace corvant::mfc
