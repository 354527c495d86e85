#include "server/services/CurveFitReference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/Sandbox.h"
#include "server/interface/QXStatus.h"
#include "server/services/MdpHeader.h"

namespace corvant::server {
namespace {

TEST(CurveFitReference, EachFileKindGivesItsHeadingsAndColumns) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> headings;
    std::vector<double> secondColumn;
  };
  const Case cases[] = {
      {"ref.csv", "Time,V(out),\"I(R1), total\"\n0,1,2\n1u,2.5,3\n", {"Time", "V(out)", "I(R1), total"}, {1, 2.5}},
      {"ref.txt", "# measured\nTime\tV(out)\n0  1\n\n1e-6\t2.5\n", {"Time", "V(out)"}, {1, 2.5}},
      {"REF.MDP", "* bench data\nFrequency v(out) v(in)\n1k 1 2\n10k 2.5 4\n", {"Frequency", "v(out)", "v(in)"}, {1, 2.5}},
      {"ref.csv", "Time,v(out),\n0,1,\n2meg,2.5,\n", {"Time", "v(out)"}, {1, 2.5}},
  };
  for (const Case& c : cases) {
    CurveFitReference reference;
    std::string error;
    ASSERT_TRUE(ParseCurveFitReference(c.text, c.name, reference, error)) << c.name << ": " << error;
    EXPECT_EQ(reference.headings, c.headings) << c.name;
    EXPECT_EQ(reference.columns[1], c.secondColumn) << c.name;
  }
  CurveFitReference reference;
  std::string error;
  ASSERT_TRUE(ParseCurveFitReference("Time v\n1.5u 1\n2meg 2\n", "r.txt", reference, error));
  EXPECT_DOUBLE_EQ(reference.columns[0][0], 1.5e-6);
  EXPECT_DOUBLE_EQ(reference.columns[0][1], 2e6);
}

TEST(CurveFitReference, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "the file has no heading line"},
      {"# only comments\n", "the file has no heading line"},
      {"Time\n0\n", "line 1: the headings need the sweep and at least one waveform"},
      {"Time,,v\n", "line 1: a heading is empty"},
      {"Time v\n0 1\n1 2 3\n", "line 3: expected 2 values, found 3"},
      {"Time v\n0 one\n", "line 2: \"one\" is no number"},
      {"Time v\n0 1.2.3\n", "line 2: \"1.2.3\" is no number"},
      {"Time v\n0 1e999\n", "line 2: \"1e999\" is no number"},
      {"Time v\n0 nan\n", "line 2: \"nan\" is no number"},
  };
  for (const Case& c : cases) {
    CurveFitReference reference;
    std::string error;
    EXPECT_FALSE(ParseCurveFitReference(c.text, "ref.txt", reference, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(MdpHeader, ListsTheWaveformsOfAReferenceFileGivenWithEitherSeparator) {
  corvant::testing::TempDir folder;
  std::string path = folder.WriteFile("refs/step.csv", "Time,V(out),V(in)\n0,0,1\n").string();
  MdpHeader header;
  std::vector<std::string> lines;
  std::string backslashed = path;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ASSERT_EQ(header.ReadFileLines(backslashed, lines), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"V(out)", "V(in)"}));
  EXPECT_EQ(header.ReadFileLines((folder / "none.csv").string(), lines), status::kCurveFitUnreadable);
  std::string bad = folder.WriteFile("bad.txt", "Time\n").string();
  EXPECT_EQ(header.ReadFileLines(bad, lines), status::kCurveFitInvalid);
}

}  // namespace
}  // namespace corvant::server
