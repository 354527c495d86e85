/*
 * Intersection and union of rectangles with exclusive right and bottom edges; both read their
 * inputs before writing, so either input may be this rectangle.
 */
#include "platform/mfc/Geometry.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
  // a or b may be this rectangle itself: read both before writing.
  const CRect result(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                     std::min(a->bottom, b->bottom));
  // Edges that only touch count as no overlap: (0,0,10,10) and (10,0,20,10) give width 0, so the
  // result is all zero.
  if (result.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  *this = result;
  return TRUE;
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  const CRect first(*a);
  const CRect second(*b);
  if (first.IsRectEmpty() && second.IsRectEmpty()) {
    SetRectEmpty();
    return FALSE;
  }
  // For example, an empty rectangle and (1,1,3,3) give (1,1,3,3), not a box stretched to the empty
  // one's corner.
  if (first.IsRectEmpty()) {
    *this = second;
  } else if (second.IsRectEmpty()) {
    *this = first;
  } else {
    SetRect(std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
            std::max(first.bottom, second.bottom));
  }
  return TRUE;
}
