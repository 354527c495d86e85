/*
 * Checks that the polygon text format is parsed and rejected as expected, and that the program's
 * marker shapes load from their resources as closed outlines. It also checks that a chart compiles
 * each named polygon once and then hands back the same object. The format is a point count
 * followed by that many pairs of integers. Any whitespace separates the numbers, and text after
 * the last counted point is ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/chart/SRGCompiledPolygon.h"
#include "platform/chart/SRGraph.h"

namespace {

struct ParseCase {
  const char* name;
  std::string text;
  int points;  // -1: rejected
};

TEST(CompiledPolygon, ParsesTheCountAndThePointsWhateverTheSeparators) {
  // A count of 0 or less, a count the text cannot fill, a malformed number and a coordinate beyond
  // an int all reject the whole text.
  const ParseCase cases[] = {
      {"plain", "4\n0 -3\n-3 3\n3 3\n0 -3\n", 4},
      {"CR CR LF line ends", "4\r\r\n0 -3\r\r\n-3 3\r\r\n3 3\r\r\n0 -3\r\r\n", 4},
      {"trailing blanks and tabs", "4 \t\r\r\n0 -3  \r\r\n-3 3 \r\r\n3 3\t\r\r\n0 -3 \r\r\n", 4},
      {"empty lines after the last point", "4\n0 -3\n-3 3\n3 3\n0 -3\n\r\r\n\r\r\n", 4},
      {"no final line end", "4\n0 -3\n-3 3\n3 3\n0 -3", 4},
      {"text after the last point", "2\n1 1\n1 1\nnot a point\n", 2},
      {"fewer points than counted", "4\n0 -3\n-3 3\n3 3\n", -1},
      {"half a point", "2\n0 1\n2\n", -1},
      {"count of 0", "0\n", -1},
      {"negative count", "-2\n0 0\n0 0\n", -1},
      {"count beyond the text", "99999999999\n0 0\n", -1},
      {"a word for a number", "2\n0 x\n1 1\n", -1},
      {"a number glued to text", "2\n0 1a\n1 1\n", -1},
      {"a coordinate beyond an int", "1\n0 99999999999\n", -1},
      {"empty text", "", -1},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector starts with one stray point, so a correct size shows that parsing replaces the
    // contents and a failure leaves the vector empty.
    std::vector<CPoint> points{CPoint(9, 9)};
    const bool parsed = SRGCompiledPolygon::Parse(c.text, points);
    EXPECT_EQ(parsed, c.points >= 0);
    EXPECT_EQ(static_cast<int>(points.size()), std::max(c.points, 0));
  }
}

TEST(CompiledPolygon, KeepsThePointsInOrder) {
  std::vector<CPoint> points;
  ASSERT_TRUE(SRGCompiledPolygon::Parse("3\r\r\n-1 2\r\r\n3 -4\r\r\n-1 2", points));
  EXPECT_EQ(points, (std::vector<CPoint>{CPoint(-1, 2), CPoint(3, -4), CPoint(-1, 2)}));
}

TEST(CompiledPolygon, TheProgramsMarkersLoadFromTheirResourcesClosed) {
  // Each count includes a closing point equal to the first, so the four points of VTUPTRI make a
  // triangle.
  const std::pair<const char*, int> markers[] = {{"VTUPTRI", 4},   {"VTSQUARE", 5},  {"VTDIAMOND", 5}, {"VTDOWNTRI", 4},
                                                 {"VTOCTAGON", 9}, {"VTPLUS", 13}, {"VTCROSS", 13}};
  for (const auto& [name, count] : markers) {
    SCOPED_TRACE(name);
    const auto polygon = SRGCompiledPolygon::Load("WIGETS", name);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetPointCount(), count);
    EXPECT_EQ(polygon->GetPoints().front(), polygon->GetPoints().back());
  }
  EXPECT_EQ(SRGCompiledPolygon::Load("WIGETS", "VTDIAMOND")->GetPoints()[1], CPoint(4, 0));
  EXPECT_EQ(SRGCompiledPolygon::Load("WIGETS", "NOSUCHMARKER"), nullptr);
  // The markers exist only under the WIGETS resource type, and asking another type finds nothing.
  EXPECT_EQ(SRGCompiledPolygon::Load("LINE_ENDS", "VTPLUS"), nullptr);
}

TEST(CompiledPolygon, TheChartCompilesEachPolygonOnce) {
  SRGraph chart;
  const SRGCompiledPolygon* first = chart.GetCompiledPolygon("VTSQUARE");
  ASSERT_NE(first, nullptr);
  // Repeated lookups, with the default type or with WIGETS named explicitly, return the first
  // compiled object.
  EXPECT_EQ(chart.GetCompiledPolygon("VTSQUARE"), first);
  EXPECT_EQ(chart.GetCompiledPolygon("VTSQUARE", "WIGETS"), first);
  EXPECT_EQ(chart.GetCompiledPolygon("NOSUCHMARKER"), nullptr);
  // A name that fails to load keeps failing, giving null each time.
  EXPECT_EQ(chart.GetCompiledPolygon("NOSUCHMARKER"), nullptr);
}

}  // namespace
