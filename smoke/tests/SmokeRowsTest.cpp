// The rules of the Smoke grid's rows: the component filter, which rows the
// filters let through, the bars and the instructions of an empty grid.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "smoke/view/SmokeRows.h"

namespace corvant::smoke {
namespace {

// "*" and a blank or empty filter let every name through, even an empty one; "?" takes exactly one
// character; a "*" matches whatever follows, so "R*1" takes R2; spaces around the filter are
// trimmed; a filter without wildcards must equal the whole name; and letter case counts.
TEST(SmokeComponentFilter, StarsMatchPrefixesAndQuestionMarksExactlyOneCharacter) {
  struct Case {
    const char* filter;
    std::vector<const char*> matches;
    std::vector<const char*> misses;
  };
  const Case cases[] = {
      {"*", {"R1", "Q1", "", "x"}, {}},
      {"", {"R1", "C10"}, {}},
      {"  ", {"R1"}, {}},
      {"R?", {"R1", "R9", "RL"}, {"R10", "R", "r1", "C1"}},
      {"X?", {"X1"}, {"Y", "X", "X12"}},
      {"?", {"R", "Q"}, {"R1", ""}},
      {"R?0", {"R10", "R20"}, {"R1", "R100", "R21"}},
      {"Q*", {"Q1", "QX2", "Q"}, {"q1", "R1"}},
      {"q*", {"q1"}, {"Q1", "Q"}},
      {"R*1", {"R2", "R10"}, {"C1"}},
      {"R?*", {"R1", "R10"}, {"R", "C10"}},
      {" RL ", {"RL"}, {"RL1", "rl"}},
      {"RL", {"RL"}, {"RLOAD", "R"}},
  };
  // A failing check names the filter and the name that broke it.
  for (const Case& c : cases) {
    for (const char* name : c.matches) EXPECT_TRUE(MatchesComponentFilter(c.filter, name)) << c.filter << " " << name;
    for (const char* name : c.misses) EXPECT_FALSE(MatchesComponentFilter(c.filter, name)) << c.filter << " " << name;
  }
}

// A result record with only the reference, the keyword and the value mask set.
CQXSmokeResults Record(const char* refDes, const char* keyword, int mask) {
  CQXSmokeResults record;
  record.SetRefDes(refDes);
  record.SetKeyword(keyword);
  record.SetValueMask(mask);
  return record;
}

// The types whose rows are shown, in row order ("A" average, "P" peak, "R" RMS).
std::string Shown(const SmokeViewSettings& settings, const CString& filter, const CQXSmokeResults& record) {
  std::string shown;
  // Follows kRowOrder, so the letters come out in row order.
  for (SmokeValueType type : kRowOrder) {
    if (IsRowVisible(settings, filter, record, type)) shown += type == SmokeValueType::Average ? "A"
                                                            : type == SmokeValueType::Peak  ? "P"
                                                                                            : "R";
  }
  return shown;
}

TEST(SmokeRows, TheTypeMaskTheValueMaskAndTheCategoriesChooseTheRows) {
  // peakOnly has a limit for one type only; current, with mask 7, has a limit for every type.
  const CQXSmokeResults peakOnly = Record("Q1", "VCE", CQXSmokeResults::kPeakMask);
  const CQXSmokeResults current = Record("Q1", "IC", 7);
  SmokeViewSettings settings;
  // With the default settings, the average and RMS rows of peakOnly show even though they have no
  // limit.
  EXPECT_EQ(Shown(settings, "*", peakOnly), "APR") << "rows without a limit show by default";
  settings.showInvalid = 0;
  // With showInvalid off, only the type that has a limit remains.
  EXPECT_EQ(Shown(settings, "*", peakOnly), "P");
  settings.showInvalid = 1;
  settings.typeMask = CQXSmokeResults::kAverageMask | CQXSmokeResults::kRmsMask;
  // The type mask removes the peak row even where the record has a limit for it.
  EXPECT_EQ(Shown(settings, "*", current), "AR");
  settings.typeMask = 7;
  // The component filter "C*" rejects Q1, whatever the types.
  EXPECT_EQ(Shown(settings, "C*", current), "");

  settings.allParams = 0;
  // With All Parameters off, a record shows only through a category that is turned on.
  EXPECT_EQ(Shown(settings, "*", current), "") << "no category chosen";
  settings.voltageOnly = 1;
  EXPECT_EQ(Shown(settings, "*", current), "");
  // VCE passes the voltage category and IC does not.
  EXPECT_EQ(Shown(settings, "*", peakOnly), "APR");
  settings.currentOnly = 1;
  // Turning on the current category as well brings back IC.
  EXPECT_EQ(Shown(settings, "*", current), "APR");
  EXPECT_EQ(Shown(settings, "*", Record("R1", "TMAX", 7)), "") << "a keyword of no category";
  // With the voltage and current categories on: peakOnly gives 3 rows, current gives 3, and PDM
  // gives none, making 6.
  EXPECT_EQ(CountVisibleRows(settings, "*", {peakOnly, current, Record("R1", "PDM", 2)}), 6);
}

TEST(SmokeRows, TheBarShowsTheRoundedPerCentInTheColourOfItsLevel) {
  struct Case {
    double percent;
    bool valid;
    const char* caption;
    long value;
    long maximum;
    COLORREF color;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The value goes up to the next whole number (90.2 gives 91, 100.4 gives 101), and negatives
  // give 0. The maximum is 100 unless the value is larger, in which case it equals the value.
  // Valid bars are green up to 90, amber above 90 up to 100 and red above 100; invalid ones turn
  // grey. At 1e35 and beyond the caption reads "< MAX >", and at -1e35 "< MIN >"; NaN is shown as
  // "< MAX >".
  const Case cases[] = {
      {45, true, "%ld", 45, 100, kBarGreen},
      {90.0, true, "%ld", 90, 100, kBarGreen},
      {90.2, true, "%ld", 91, 100, kBarAmber},
      {100, true, "%ld", 100, 100, kBarAmber},
      {100.4, true, "%ld", 101, 101, kBarRed},
      {100.4, false, "%ld", 101, 101, kBarDarkGray},
      {95, false, "%ld", 95, 100, kBarSlightlyDarkGray},
      {12, false, "%ld", 12, 100, kBarGray},
      {-3.5, true, "%ld", 0, 100, kBarGreen},
      {1e35, true, "< MAX >", kBarMaxValue, kBarMaxValue, kBarRed},
      {1e36, false, "< MAX >", kBarMaxValue, kBarMaxValue, kBarDarkGray},
      {-1e35, true, "< MIN >", 0, 100, kBarGreen},
      {-1e35, false, "< MIN >", 0, 100, kBarGray},
      // Beyond what a whole number holds: a full bar, never a wrapped number.
      {1e30, true, "%ld", kBarMaxValue, kBarMaxValue, kBarRed},
      {-1e30, true, "%ld", 0, 100, kBarGreen},
      {nan, true, "< MAX >", kBarMaxValue, kBarMaxValue, kBarRed},
  };
  // A failing check names the per cent, and the colour check also says whether the bar was valid.
  for (const Case& c : cases) {
    const SmokeBar bar = MakeBar(c.percent, c.valid);
    EXPECT_EQ(bar.caption, c.caption) << c.percent;
    EXPECT_EQ(bar.value, c.value) << c.percent;
    EXPECT_EQ(bar.maximum, c.maximum) << c.percent;
    EXPECT_EQ(bar.color, c.color) << c.percent << (c.valid ? " valid" : " invalid");
  }
}

// An empty grid names the filter that emptied it: first the types and the
// parameter filters, then the types the results lack.
TEST(SmokeRows, AnEmptyGridNamesTheFilterThatEmptiedIt) {
  // Two peak-only records; every case that has results uses these.
  const std::vector<CQXSmokeResults> results = {Record("Q1", "VCE", CQXSmokeResults::kPeakMask),
                                                Record("Q1", "IC", CQXSmokeResults::kPeakMask)};
  struct Case {
    const char* what;
    std::vector<CQXSmokeResults> results;
    int visible;
    int mask;
    int allParams, currentOnly, temperatureOnly;
    const char* filter;
    UINT instructions;
  };
  // Checked in this order: no results; rows shown, which gives 0; no type chosen; All Parameters
  // off with no category; a category that matches no row; no matching component; then one id for
  // each single type, with two types and every type sharing one id. The visible count is passed in
  // directly rather than counted.
  const Case cases[] = {
      {"no results", {}, 0, 7, 1, 0, 0, "*", 3755},
      {"rows shown", results, 3, 7, 1, 0, 0, "*", 0},
      {"no type", results, 0, 0, 1, 0, 0, "*", 3894},
      {"All Parameters off and no category", results, 0, 7, 0, 0, 0, "*", 61468},
      {"no row of the category", results, 0, 7, 0, 0, 1, "*", 61469},
      {"no component matches", results, 0, 7, 0, 1, 0, "R*", 61470},
      {"average only", results, 0, CQXSmokeResults::kAverageMask, 1, 0, 0, "*", 3889},
      {"peak only", results, 0, CQXSmokeResults::kPeakMask, 1, 0, 0, "*", 3890},
      {"RMS only", results, 0, CQXSmokeResults::kRmsMask, 1, 0, 0, "*", 3891},
      {"two types", results, 0, 3, 1, 0, 0, "*", 3893},
      {"every type", results, 0, 7, 1, 0, 0, "*", 3893},
  };
  for (const Case& c : cases) {
    // Each case starts from the default settings and sets only the mask and the three category
    // fields.
    SmokeViewSettings settings;
    settings.typeMask = c.mask;
    settings.allParams = c.allParams;
    settings.currentOnly = c.currentOnly;
    settings.temperatureOnly = c.temperatureOnly;
    EXPECT_EQ(InstructionsId(settings, c.filter, c.results, c.visible), c.instructions) << c.what;
  }
}

}  // namespace
}  // namespace corvant::smoke
