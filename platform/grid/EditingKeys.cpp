/*
 * Answers whether a virtual key is one of the seven that end or move cell editing; any other key
 * is false.
 */
#include "platform/grid/EditingKeys.h"

#include "platform/win32/InputState.h"

namespace corvant::grid {

bool EndsCellEditing(UINT virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      return true;
    default:
      return false;
  }
}

}  // namespace corvant::grid
