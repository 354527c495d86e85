/*
 * Tests how CTevraTraceProperty looks up a trace's colour and marker from its index, and how it
 * loads and shares marker polygons. The colour repeats every nineteen indexes and the marker every
 * six, and a negative index gets white and no marker name. Markers are built on demand from the
 * SRGraph passed to the constructor. Each one is cached under its name and owned by the property
 * object, so indexes that map to the same name get the same pointer.
 */
#include <gtest/gtest.h>

#include "core/chart/TevraTraceProperty.h"
#include "platform/chart/SRGraph.h"

namespace {

struct LookCase {
  int index;
  COLORREF color;
  const char* symbol;
};

TEST(TevraTraceProperty, ColourAndMarkerFollowTheIndexModNineteenAndSix) {
  // Worked examples: 25 gives colour 25 mod 19 = 6, the same green as index 6, and marker 25 mod 6
  // = 1, VTSQUARE. 113 gives 113 mod 19 = 18 and 113 mod 6 = 5. 114 wraps both back to 0.
  const LookCase cases[] = {
      {0, RGB(128, 128, 128), "VTUPTRI"},   {1, RGB(128, 0, 0), "VTSQUARE"},     {5, RGB(255, 0, 0), "VTPLUS"},
      {6, RGB(0, 205, 0), "VTUPTRI"},       {18, RGB(192, 158, 205), "VTUPTRI"}, {19, RGB(128, 128, 128), "VTSQUARE"},
      {25, RGB(0, 205, 0), "VTSQUARE"},     {113, RGB(192, 158, 205), "VTPLUS"}, {114, RGB(128, 128, 128), "VTUPTRI"},
      {-1, RGB(255, 255, 255), ""},         {-40, RGB(255, 255, 255), ""},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(CTevraTraceProperty::GetColor(c.index), c.color);
    EXPECT_EQ(CTevraTraceProperty::GetSymbolName(c.index), CString(c.symbol));
  }
}

TEST(TevraTraceProperty, EachMarkerIsLoadedOnceAndSharedByItsIndexes) {
  SRGraph chart;
  CTevraTraceProperty properties(&chart);
  // Indexes 0, 6 and 12 are all 0 mod 6, so all three must come back as the first marker. Asking
  // for it by name must also return that marker rather than load a second copy.
  STraceSymbol* first = properties.GetSymbol(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(properties.GetSymbol(6), first);
  EXPECT_EQ(properties.GetSymbol(12), first);
  EXPECT_NE(properties.GetSymbol(1), first);
  EXPECT_EQ(first->GetOwner(), &properties);
  EXPECT_EQ(properties.GetSymbol(-1), nullptr);
  EXPECT_EQ(properties.AddSymbol("VTUPTRI"), first);
}

TEST(TevraTraceProperty, MarkersHoldTheirClosedPolygons) {
  SRGraph chart;
  CTevraTraceProperty properties(&chart);
  // Pairs of index and point count. Each polygon repeats its first point as its last, so the
  // up-triangle at index 0 has its three corners plus the repeat, four points in all.
  const std::pair<int, int> counts[] = {{0, 4}, {1, 5}, {2, 5}, {3, 4}, {4, 9}, {5, 13}};
  for (const auto& [index, count] : counts) {
    SCOPED_TRACE(index);
    const STraceSymbol* symbol = properties.GetSymbol(index);
    ASSERT_EQ(symbol->GetPointCount(), count);
    EXPECT_EQ(symbol->GetPoints()[0], symbol->GetPoints()[count - 1]);
  }
  // Fixed points of index 0 and index 3 pin down the orientation of those two shapes, not only
  // their sizes.
  EXPECT_EQ(properties.GetSymbol(0)->GetPoints()[0], CPoint(0, -3));
  EXPECT_EQ(properties.GetSymbol(3)->GetPoints()[1], CPoint(0, 3));
}

TEST(TevraTraceProperty, AMissingMarkerStaysEmpty) {
  SRGraph chart;
  CTevraTraceProperty properties(&chart);
  // An unknown name still gives a cached, empty entry, so a second request returns the same
  // pointer. Only an empty name gives null.
  STraceSymbol* missing = properties.AddSymbol("NOSUCHMARKER");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetPointCount(), 0);
  EXPECT_EQ(missing->GetPoints(), nullptr);
  EXPECT_EQ(properties.AddSymbol("NOSUCHMARKER"), missing);
  EXPECT_EQ(properties.AddSymbol(""), nullptr);

  // Without a chart nothing can be loaded either.
  CTevraTraceProperty unbound(nullptr);
  // GetSymbol still returns a marker without a chart, just one with no points.
  EXPECT_EQ(unbound.GetSymbol(0)->GetPointCount(), 0);
  STraceSymbol loose("VTPLUS", nullptr);
  EXPECT_EQ(loose.GetPointCount(), 0);
}

}  // namespace
