/*
 * Tests the parsing of curve-fit reference files (comma-separated, text and MDP), their conversion
 * to the viewer's form, and MdpHeader, which writes that form and lists a reference's waveforms.
 * The parser is checked for headings, engineering suffixes, the ±1e300 range and errors that name
 * their line. Conversion is checked to read back bit for bit under the name ConvertedReferenceName
 * gives. MdpHeader returns a distinct status for a missing reference, an invalid one and a failed
 * write, and a failure leaves the earlier converted file intact.
 */
#include "server/services/CurveFitReference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/Sandbox.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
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
  // A quoted heading may hold a comma. Comment lines, blank lines, tabs and runs of spaces are
  // skipped. The extension is matched regardless of case. A trailing comma adds no empty column.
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
  // Suffixes scale values: 1.5u gives 1.5e-6 and 2meg gives 2e6. 1e300 lies on the bound and is
  // accepted.
  ASSERT_TRUE(ParseCurveFitReference("Time v\n1.5u 1\n2meg 2\n1e-3 1e300\n", "r.txt", reference, error)) << error;
  EXPECT_DOUBLE_EQ(reference.columns[0][0], 1.5e-6);
  EXPECT_DOUBLE_EQ(reference.columns[0][1], 2e6);
  EXPECT_DOUBLE_EQ(reference.columns[0][2], 1e-3);
  EXPECT_DOUBLE_EQ(reference.columns[1][2], 1e300);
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
      {"Time v\n0 1\n1 4.87e\n", "line 3: \"4.87e\" is no number: its exponent is cut off"},
      {"Time v\n0 +1E-\n", "line 2: \"+1E-\" is no number: its exponent is cut off"},
      {"Time v\n0 1e308\n", "line 2: \"1e308\" is out of range: a reference value lies between -1e300 and 1e300"},
      {"Time v\n-1e308 1\n", "line 2: \"-1e308\" is out of range: a reference value lies between -1e300 and 1e300"},
      {"Time \"v\n0 1\n", "line 1: a double quote is not closed"},
      {"Time v\n0 \"1\n", "line 2: a double quote is not closed"},
      {"Time v\n0 1\x1b[2J\n", "line 2: \"1\\x1B[2J\" is no number"},
      {"# two runs\nTime,V(out),v(OUT)\n0,1,2\n",
       "line 2: the column \"v(OUT)\" is named twice (columns 2 and 3): a curve fit could not tell which waveform "
       "it means"},
  };
  for (const Case& c : cases) {
    CurveFitReference reference;
    std::string error;
    EXPECT_FALSE(ParseCurveFitReference(c.text, "ref.txt", reference, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The viewer's copy of a reference is the same reference, to the last bit
// of every number, whatever the file it came from.
TEST(CurveFitReference, TheConvertedFormReadsBackAsTheSameReference) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Values such as 3.3333333333333335e-7, -0.000123456789012345 and 1e-300 test that formatting
  // loses no digit. The quoted headings "gain db" and "v(a b)" test that spaces in a heading
  // survive.
  const Case cases[] = {
      {"bench.csv", "Time,V(out),\"I(R1), total\"\n0,1,2\n1u,2.5,3\n3.3333333333333335e-7,-0.1,1e-300\n"},
      {"sweep.txt", "# a comment\nFrequency\t\"gain db\"\n10 -0.000123456789012345\n1.5meg -60.2\n"},
      {"probe.mdp", "* probe\nTime \"v(a b)\" v(c)\n0 1k 2m\n1e-9 3.14159265358979 -2.71828182845905\n"},
  };
  for (const Case& c : cases) {
    CurveFitReference original;
    std::string error;
    ASSERT_TRUE(ParseCurveFitReference(c.text, c.name, original, error)) << c.name << ": " << error;
    const std::string converted = FormatConvertedReference(original, std::string("/refs/") + c.name);
    // The converted text must open with "* ", the comment form of MDP files.
    EXPECT_EQ(converted.rfind("* ", 0), 0u) << "a comment opens it: " << converted;
    CurveFitReference read;
    ASSERT_TRUE(ParseCurveFitReference(converted, ConvertedReferenceName(c.name), read, error)) << c.name << ": " << error;
    EXPECT_EQ(read.headings, original.headings) << c.name;
    EXPECT_EQ(read.columns, original.columns) << c.name;
  }
}

TEST(CurveFitReference, TheConvertedNameDropsTheFolderAndKeepsTheExtensionInTheName) {
  // The folder is dropped for either separator. The last dot becomes an underscore and the
  // extension keeps its case. A name without an extension just gains ".csd". A path ending in a
  // separator, or an empty one, gives an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"refs/meas.txt", "meas_txt.csd"},
      {"C:\\data\\a.b.mdp", "a.b_mdp.csd"},
      {"./bench.CSV", "bench_CSV.csd"},
      {"noextension", "noextension.csd"},
      {"refs/", ""},
      {"", ""},
  };
  for (const auto& [reference, converted] : cases) EXPECT_EQ(ConvertedReferenceName(reference), converted) << reference;
}

TEST(MdpHeader, WritesTheConvertedReferenceOrSaysWhyNot) {
  corvant::testing::TempDir folder;
  const std::string reference = folder.WriteFile("refs/step.csv", "Time,V(out)\n0,0\n1m,0.7\n").string();
  const std::string converted = (folder / "step_csv.csd").string();
  MdpHeader header;
  ASSERT_EQ(header.WriteConvertedFile(reference, converted), 0);
  CurveFitReference read;
  std::string error;
  ASSERT_TRUE(ParseCurveFitReference(corvant::testing::ReadFile(converted), "step_csv.csd", read, error)) << error;
  EXPECT_EQ(read.headings, (std::vector<std::string>{"Time", "V(out)"}));
  EXPECT_EQ(read.columns[1], (std::vector<double>{0, 0.7}));
  // A new reference replaces the converted file whole.
  folder.WriteFile("refs/step.csv", "Time,V(out)\n0,1\n");
  // The second conversion must replace the file, not append to it: one row, value 1.
  ASSERT_EQ(header.WriteConvertedFile(reference, converted), 0);
  ASSERT_TRUE(ParseCurveFitReference(corvant::testing::ReadFile(converted), "step_csv.csd", read, error)) << error;
  EXPECT_EQ(read.columns[1], (std::vector<double>{1}));

  struct Case {
    const char* what;
    std::string reference;
    std::string converted;
    int status;
  };
  // Each failure has its own status: a missing reference is unreadable, a heading line with no
  // waveform is invalid, and a missing target folder fails the write.
  const Case cases[] = {
      {"no reference", (folder / "none.csv").string(), converted, status::kCurveFitUnreadable},
      {"no reference data", folder.WriteFile("bad.txt", "Time\n").string(), converted, status::kCurveFitInvalid},
      {"no folder to write in", reference, (folder / "gone" / "step_csv.csd").string(), status::kWriteFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(header.WriteConvertedFile(c.reference, c.converted), c.status) << c.what;
  // The file must still hold the single row written by the second conversion.
  ASSERT_TRUE(ParseCurveFitReference(corvant::testing::ReadFile(converted), "step_csv.csd", read, error))
      << "a failed conversion leaves the converted file as it was";
  EXPECT_EQ(read.columns[1], (std::vector<double>{1}));
}

TEST(MdpHeader, ListsTheWaveformsOfAReferenceFileGivenWithEitherSeparator) {
  corvant::testing::TempDir folder;
  std::string path = folder.WriteFile("refs/step.csv", "Time,V(out),V(in)\n0,0,1\n").string();
  MdpHeader header;
  std::vector<std::string> lines;
  std::string backslashed = path;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  // A backslashed path is accepted, and the lines are the headings after the sweep.
  ASSERT_EQ(header.ReadFileLines(backslashed, lines), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"V(out)", "V(in)"}));
  EXPECT_EQ(header.ReadFileLines((folder / "none.csv").string(), lines), status::kCurveFitUnreadable);
  std::string bad = folder.WriteFile("bad.txt", "Time\n").string();
  EXPECT_EQ(header.ReadFileLines(bad, lines), status::kCurveFitInvalid);
}

}  // namespace
}  // namespace corvant::server
