#pragma once
// Points, sizes and rectangles in the framework's value classes. A rectangle
// holds its right and bottom edges exclusively: a point on them lies outside,
// and the width is right - left. Each compares through one symmetric friend
// operator==, which C++20's reversed candidates cannot tie with; != follows.

#include "platform/win32/WinDef.h"

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int x, int y) { cx = x, cy = y; }
  CSize(const SIZE& size) : SIZE(size) {}  // NOLINT: converts like the framework's
  explicit CSize(const POINT& point) { cx = point.x, cy = point.y; }

  friend bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
  CSize& operator+=(const SIZE& other) { return cx += other.cx, cy += other.cy, *this; }
  CSize& operator-=(const SIZE& other) { return cx -= other.cx, cy -= other.cy, *this; }
  CSize operator+(const SIZE& other) const { return CSize(cx + other.cx, cy + other.cy); }
  CSize operator-(const SIZE& other) const { return CSize(cx - other.cx, cy - other.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int px, int py) { x = px, y = py; }
  CPoint(const POINT& point) : POINT(point) {}  // NOLINT
  explicit CPoint(const SIZE& size) { x = size.cx, y = size.cy; }

  void Offset(int dx, int dy) { x += dx, y += dy; }
  void Offset(const SIZE& size) { Offset(size.cx, size.cy); }
  void SetPoint(int px, int py) { x = px, y = py; }

  friend bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
  CPoint& operator+=(const SIZE& size) { return Offset(size), *this; }
  CPoint& operator-=(const SIZE& size) { return Offset(-size.cx, -size.cy), *this; }
  CPoint& operator+=(const POINT& point) { return Offset(point.x, point.y), *this; }
  CPoint& operator-=(const POINT& point) { return Offset(-point.x, -point.y), *this; }
  CPoint operator+(const SIZE& size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(const SIZE& size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator+(const POINT& point) const { return CPoint(x + point.x, y + point.y); }
  CSize operator-(const POINT& point) const { return CSize(x - point.x, y - point.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
  CRect(const RECT& rect) : RECT(rect) {}  // NOLINT
  explicit CRect(LPCRECT rect) : RECT(*rect) {}
  CRect(const POINT& topLeft, const SIZE& size) {
    SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
  }
  CRect(const POINT& topLeft, const POINT& bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Empty: no area, which includes an inverted rectangle.
  BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(const POINT& point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  BOOL EqualRect(LPCRECT other) const {
    return left == other->left && top == other->top && right == other->right && bottom == other->bottom;
  }

  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT source) { *static_cast<RECT*>(this) = *source; }

  void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
  void InflateRect(const SIZE& size) { InflateRect(size.cx, size.cy); }
  void InflateRect(LPCRECT by) { InflateRect(by->left, by->top, by->right, by->bottom); }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(const SIZE& size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT by) { InflateRect(-by->left, -by->top, -by->right, -by->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  void OffsetRect(const POINT& point) { OffsetRect(point.x, point.y); }
  void OffsetRect(const SIZE& size) { OffsetRect(size.cx, size.cy); }
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToXY(const POINT& point) { MoveToXY(point.x, point.y); }

  // Swaps the edges of an inverted rectangle so that right >= left and bottom >= top.
  void NormalizeRect();
  // The common part of a and b; empty (all zero) and FALSE when they do not overlap.
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  // The smallest rectangle holding a and b; an empty one contributes nothing.
  // FALSE, with the result all zero, when both are empty.
  BOOL UnionRect(LPCRECT a, LPCRECT b);

  operator LPRECT() { return this; }         // NOLINT
  operator LPCRECT() const { return this; }  // NOLINT
  friend bool operator==(const RECT& a, const RECT& b) { return CRect(a).EqualRect(&b); }
  CRect& operator+=(const POINT& point) { return OffsetRect(point), *this; }
  CRect& operator-=(const POINT& point) { return OffsetRect(-point.x, -point.y), *this; }
  CRect& operator+=(const SIZE& size) { return OffsetRect(size), *this; }
  CRect& operator-=(const SIZE& size) { return OffsetRect(-size.cx, -size.cy), *this; }
  CRect& operator&=(const RECT& other) { return IntersectRect(this, &other), *this; }
  CRect& operator|=(const RECT& other) { return UnionRect(this, &other), *this; }
  CRect operator+(const POINT& point) const {
    CRect r(*this);
    return r += point;
  }
  CRect operator-(const POINT& point) const {
    CRect r(*this);
    return r -= point;
  }
  CRect operator&(const RECT& other) const {
    CRect r;
    r.IntersectRect(this, &other);
    return r;
  }
  CRect operator|(const RECT& other) const {
    CRect r;
    r.UnionRect(this, &other);
    return r;
  }
};
