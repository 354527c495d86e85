/*
 * Checks the rectangle, point and size types and MulDiv against Win32 rules, comparing each result
 * with a fixed expected value. Rectangles are half-open: the right and bottom edges lie outside,
 * so a width is right minus left.
 */
#include <gtest/gtest.h>

#include "platform/mfc/Geometry.h"
#include "platform/win32/WinGdi.h"

namespace {

TEST(DcGeometry, RightAndBottomEdgesLieOutside) {
  const CRect rect(10, 20, 30, 40);
  EXPECT_EQ(rect.Width(), 20);
  EXPECT_EQ(rect.Height(), 20);
  EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
  // (29,39) is the last point inside, while x 30 or y 40 falls on an excluded edge.
  EXPECT_TRUE(rect.PtInRect(CPoint(29, 39)));
  EXPECT_FALSE(rect.PtInRect(CPoint(30, 25)));
  EXPECT_FALSE(rect.PtInRect(CPoint(15, 40)));
  // The centre is the midpoint of the edges: ((10+30)/2, (20+40)/2).
  EXPECT_EQ(rect.CenterPoint(), CPoint(20, 30));
  EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
  EXPECT_EQ(rect.BottomRight(), CPoint(30, 40));
}

TEST(DcGeometry, InvertedRectanglesAreEmptyUntilNormalised) {
  // Left beyond right and top below bottom give a negative width and height, so the rectangle
  // counts as empty though not all-zero, until NormalizeRect swaps the coordinates.
  CRect rect(30, 40, 10, 20);
  EXPECT_TRUE(rect.IsRectEmpty());
  EXPECT_FALSE(rect.IsRectNull());
  rect.NormalizeRect();
  EXPECT_EQ(rect, CRect(10, 20, 30, 40));
  EXPECT_FALSE(rect.IsRectEmpty());
}

TEST(DcGeometry, IntersectionAndUnion) {
  struct Case {
    CRect a, b, intersection;
    BOOL overlaps;
    CRect both;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}},   // touching edges do not overlap
      {{0, 0, 10, 10}, {20, 20, 20, 30}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}},  // an empty one adds nothing
      {{5, 5, 5, 5}, {7, 7, 7, 9}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
  };
  // Each case goes through both the member functions and the & and | operators, which must agree;
  // in the last case both inputs are empty, so their union is all-zero too.
  for (const Case& c : cases) {
    CRect intersection;
    // The streamed lefts only tell which case failed.
    EXPECT_EQ(intersection.IntersectRect(&c.a, &c.b), c.overlaps) << c.a.left << "," << c.b.left;
    EXPECT_EQ(intersection, c.intersection);
    CRect both;
    both.UnionRect(&c.a, &c.b);
    EXPECT_EQ(both, c.both);
    EXPECT_EQ(c.a & c.b, c.intersection);
    EXPECT_EQ(c.a | c.b, c.both);
  }
}

TEST(DcGeometry, IntersectingWithItselfAsOperand) {
  CRect rect(0, 0, 10, 10);
  // &= and |= write into the left operand, which is also an input: 0..10 with 4..20 gives 4..10,
  // and adding 0..2 grows it back to 0..10.
  rect &= CRect(4, 4, 20, 20);
  EXPECT_EQ(rect, CRect(4, 4, 10, 10));
  rect |= CRect(0, 0, 2, 2);
  EXPECT_EQ(rect, CRect(0, 0, 10, 10));
}

TEST(DcGeometry, InflatingDeflatingAndMoving) {
  CRect rect(10, 10, 20, 20);
  // Trace: inflating by (2,3) gives 8,7,22,23; deflating left 1, top 2, right 3, bottom 4 gives
  // 9,9,19,19; offsetting by (1,-9) gives 10,0,20,10; MoveToXY keeps the 10 x 10 size at (0,5).
  rect.InflateRect(2, 3);
  EXPECT_EQ(rect, CRect(8, 7, 22, 23));
  rect.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(rect, CRect(9, 9, 19, 19));
  rect.OffsetRect(CSize(1, -9));
  EXPECT_EQ(rect, CRect(10, 0, 20, 10));
  rect.MoveToXY(0, 5);
  EXPECT_EQ(rect, CRect(0, 5, 10, 15));
  EXPECT_EQ(rect + CPoint(1, 1), CRect(1, 6, 11, 16));
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

TEST(DcGeometry, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, result;
  } cases[] = {
      {7, 1, 2, 4},
      {-7, 1, 2, -4},
      {5, 1, 2, 3},
      {8, 96, 72, 11},
      {10, 3, -4, -8},
      {5, 3, 0, -1},
      {2000000000, 4, 2, -1},  // does not fit an int
      {2000000000, 3, 4, 1500000000},
  };
  // Traces: 7*1/2 = 3.5 gives 4 and -3.5 gives -4; 8*96/72 = 10.67 gives 11; 10*3/-4 = -7.5 gives
  // -8. A zero denominator gives -1, as does a quotient beyond int; in the last case the product
  // exceeds int, yet the quotient fits and is returned.
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << "*" << c.numerator << "/" << c.denominator;
  }
}

}  // namespace
