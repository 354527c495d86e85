// The files the viewer reads: simulation data files (good, truncated, of
// another kind, missing), their runs and traces, plot files with their
// curves, converted curve-fit references, files it cannot show, and the
// texts of a request.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/testing/Sandbox.h"
#include "server/profile/ProfilePaths.h"
#include "server/services/CurveFitReference.h"
#include "server/services/MdpHeader.h"
#include "waveview/data/DataFiles.h"
#include "waveview/data/RequestText.h"

namespace corvant::waveview {
namespace {

namespace fs = std::filesystem;

// One AC run over 10, 100 and 1000 Hz with a single vector v(out): real parts gain, gain/2,
// gain/10 and zero imaginary parts, so a gain of 3 gives 3, 1.5 and 0.3.
server::WaveformSet AcRun(double gain) {
  server::WaveformSet run;
  run.kind = server::AnalysisKind::Ac;
  run.scale = {"frequency", {10.0, 100.0, 1000.0}, {}};
  run.vectors.push_back({"v(out)", {gain, gain / 2, gain / 10}, {0.0, 0.0, 0.0}});
  return run;
}

// Run i is written with run number 2*i and gain i+1, so three runs are numbered 0, 2 and 4 with
// gains 1, 2 and 3. The EXPECTs let a failed write be reported while the path is still returned,
// and zero runs give a committed file that holds no run.
fs::path WriteRuns(const corvant::testing::TempDir& folder, const std::string& name, int runs) {
  const fs::path path = folder / name;
  server::SimDataWriter writer;
  std::string error;
  EXPECT_TRUE(writer.Begin(path.string(), error)) << error;
  for (int run = 0; run < runs; ++run) EXPECT_TRUE(writer.Append(run * 2, AcRun(run + 1.0), error)) << error;
  EXPECT_TRUE(writer.Commit(error)) << error;
  return path;
}

TEST(DataFiles, ARunsTraceIsEvaluatedOverItsScale) {
  corvant::testing::TempDir folder;
  const fs::path path = WriteRuns(folder, "opt.dat", 3);
  std::vector<server::SimDataRun> runs;
  std::string error;
  ASSERT_TRUE(LoadRuns(path.string(), runs, error)) << error;
  ASSERT_EQ(runs.size(), 3u);
  // A section is read alone: the last run for -1, the nth for n.
  const std::pair<int, int> sections[] = {{-1, 4}, {1, 0}, {2, 2}};
  // Sections count from 1 and -1 means the last one, so for the runs 0, 2 and 4, section 1 is run
  // 0 and section -1 is run 4.
  for (const auto& [section, run] : sections) {
    server::SimDataRun read;
    ASSERT_EQ(LoadSection(path.string(), section, read, error), SectionLoad::kLoaded) << section << ": " << error;
    EXPECT_EQ(read.run, run) << section;
  }
  // Section 4 lies past the three runs, and 0 and -2 are neither a position nor -1. Each is
  // refused with an error that mentions the section.
  for (int section : {4, 0, -2}) {
    server::SimDataRun read;
    EXPECT_EQ(LoadSection(path.string(), section, read, error), SectionLoad::kNoSection) << section;
    EXPECT_NE(error.find("section"), std::string::npos) << error;
  }
  // FindRun matches run numbers, so 4 is found at position 2, while 1 is missing because every
  // number is even.
  EXPECT_EQ(FindRun(runs, 4), &runs[2]) << "run numbers, not positions";
  EXPECT_EQ(FindRun(runs, 1), nullptr);
  EXPECT_EQ(KindOfRun(runs[0]), XKind::Frequency);

  Curve curve;
  // runs[2] has gain 3, so V(out)*2 gives 6, 3 and 0.6. The upper-case V(out) still finds the
  // vector v(out), and the curve takes the label it is given, not the expression.
  ASSERT_TRUE(TraceCurve(runs[2], "V(out)*2", "doubled", curve, error)) << error;
  EXPECT_EQ(curve.name, "doubled");
  EXPECT_EQ(curve.x, (std::vector<double>{10.0, 100.0, 1000.0}));
  EXPECT_EQ(curve.re, (std::vector<double>{6.0, 3.0, 0.6}));
  EXPECT_TRUE(curve.IsComplex()) << "an AC trace stays complex";
  // An expression that names a vector the run lacks fails, and the error quotes it.
  EXPECT_FALSE(TraceCurve(runs[2], "V(nowhere)", "x", curve, error));
  EXPECT_NE(error.find("V(nowhere)"), std::string::npos) << error;
  // One curve for each vector of the run, and AcRun writes one.
  EXPECT_EQ(RunCurves(runs[0]).size(), 1u);
}

TEST(DataFiles, FilesThatCannotBeShownSaySoByName) {
  corvant::testing::TempDir folder;
  const std::string good = corvant::testing::ReadFile(WriteRuns(folder, "good.dat", 2));
  std::string otherFormat = good;
  // One byte at offset 8 of a good file is changed, which is the case labelled "another format"
  // below.
  otherFormat[8] = 7;
  struct Case {
    const char* what;
    std::string name;
    std::string contents;  // empty: no file
  };
  // Every case must fail both LoadRuns and LoadSection, and each error must name the file.
  const Case cases[] = {
      {"missing", "missing.dat", ""},
      {"truncated", "truncated.dat", good.substr(0, good.size() - 20)},
      {"not data", "wrong.dat", "V(out) 1 2 3\n"},
      {"another format", "other.dat", otherFormat},
      {"no run", "empty.dat", corvant::testing::ReadFile(WriteRuns(folder, "none.dat", 0))},
  };
  for (const Case& c : cases) {
    // Empty contents mean that no file is written, which makes the missing case.
    if (!c.contents.empty()) folder.WriteFile(c.name, c.contents);
    std::vector<server::SimDataRun> runs;
    std::string error;
    EXPECT_FALSE(LoadRuns((folder / c.name).string(), runs, error)) << c.what;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.what << ": " << error;
    server::SimDataRun run;
    // Cleared so that the check below sees only LoadSection's message.
    error.clear();
    EXPECT_EQ(LoadSection((folder / c.name).string(), -1, run, error), SectionLoad::kFileUnreadable) << c.what;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.what << ": " << error;
  }
  std::vector<server::SimDataRun> runs;
  std::string error;
  // A folder's path is refused as well.
  EXPECT_FALSE(LoadRuns(folder.Path().string(), runs, error)) << "a folder";
}

TEST(DataFiles, APlotFileGivesACurvePerRunOrPerParameterValue) {
  corvant::testing::TempDir folder;
  // Over the scale: one curve per run.
  const fs::path traces = folder.WriteFile(
      "CurrentPlot1.csd",
      "* Corvant plot: Plot 1\n\"frequency\"\t\"response.sim::v(out)\"\t\"run\"\n10\t1\t0\n100\t0.5\t0\n10\t2\t3\n100\t1\t3\n");
  PlotModel plot;
  std::string error;
  ASSERT_TRUE(LoadColumnsPlot(traces.string(), plot, error)) << error;
  EXPECT_EQ(plot.Kind(), XKind::Frequency);
  ASSERT_EQ(plot.Curves().size(), 2u);
  EXPECT_EQ(plot.Curves()[1].name, "response.sim::v(out) (run 4)") << "the file's run 3, counted from 1";
  EXPECT_EQ(plot.Curves()[1].re, (std::vector<double>{2.0, 1.0}));

  // Over the scale with a curve parameter: each run's curve by its value.
  const fs::path swept = folder.WriteFile(
      "CurrentPlot3.csd", "\"frequency\"\t\"v(out)\"\t\"re::r\"\t\"run\"\n10\t1\t680\t0\n100\t0.5\t680\t0\n10\t2\t1000\t1\n");
  ASSERT_TRUE(LoadColumnsPlot(swept.string(), plot, error)) << error;
  ASSERT_EQ(plot.Curves().size(), 2u);
  EXPECT_EQ(plot.Curves()[0].name, "RE = 680");
  EXPECT_EQ(plot.Curves()[1].name, "RE = 1k");

  // Measurements: one curve per value of the curve parameter.
  const fs::path measured = folder.WriteFile(
      "CurrentPlot2.csd",
      "\"r1::r\"\t\"response.sim::gain\"\t\"c1::c\"\t\"run\"\n1000\t1\t1e-08\t0\n2000\t2\t1e-08\t1\n1000\t3\t2e-08\t2\n");
  ASSERT_TRUE(LoadColumnsPlot(measured.string(), plot, error)) << error;
  EXPECT_EQ(plot.Kind(), XKind::Other);
  ASSERT_EQ(plot.Curves().size(), 2u);
  EXPECT_EQ(plot.Curves()[0].name, "C1 = 10n") << "named by the swept value";
  EXPECT_EQ(plot.Curves()[0].x, (std::vector<double>{1000.0, 2000.0}));

  // A reference file: a curve per column, one of them by name.
  const fs::path reference = folder.WriteFile("meas_txt.csd", "Time vout vin\n0 0 1\n1m 0.6 1\n2m 0.9 1\n");
  Curve curve;
  XKind kind = XKind::Other;
  ASSERT_TRUE(LoadColumnCurve(reference.string(), "VOUT", curve, kind, error)) << error;
  EXPECT_EQ(kind, XKind::Time);
  EXPECT_EQ(curve.x, (std::vector<double>{0.0, 1e-3, 2e-3}));
  // A column name the header lacks fails.
  EXPECT_FALSE(LoadColumnCurve(reference.string(), "vnone", curve, kind, error));

  // The last row has one value under two headers, so the file is refused and the error names it.
  const fs::path broken = folder.WriteFile("broken.csd", "\"x\"\t\"y\"\n1\t2\n3\n");
  EXPECT_FALSE(LoadColumnsPlot(broken.string(), plot, error));
  EXPECT_NE(error.find("broken.csd"), std::string::npos) << error;
}

// Files of another kind say so first, then where they stop making sense.
TEST(DataFiles, AFileOfAnotherKindIsNotAWaveformFile) {
  corvant::testing::TempDir folder;
  // Each file must fail with an error that begins with its path and " is not a waveform file (".
  // The rfind at 0 tests that prefix, and the empty file is refused the same way.
  const std::pair<const char*, const char*> cases[] = {
      {"sallen_key_MC_dump.txt", "Probability density\nbin\tcount\n1\t2\t3\n"},
      {"notes.txt", "x y\n1 2\nnot numbers\n"},
      {"empty.csv", ""},
  };
  for (const auto& [name, text] : cases) {
    const fs::path file = folder.WriteFile(name, text);
    PlotModel plot;
    std::string error;
    EXPECT_FALSE(LoadColumnsPlot(file.string(), plot, error)) << name;
    EXPECT_EQ(error.rfind(file.string() + " is not a waveform file (", 0), 0u) << error;
  }
}

// What the viewer is handed for a curve-fit reference is what the server
// wrote from the user's file: the same points, to the last bit.
TEST(DataFiles, TheServersConvertedReferenceIsReadBackWithTheSamePoints) {
  corvant::testing::TempDir folder;
  // The text has a '#' comment line, then 201 points from 10 Hz to 100 kHz, 50 a decade, with gain
  // -0.03*step*step/7, each printed to nine significant digits.
  std::string text = "# filter measured at other part values\nFrequency,gain\n";
  for (int step = 0; step <= 200; ++step) {
    char line[64];
    std::snprintf(line, sizeof line, "%.9g,%.9g\n", 10.0 * std::pow(10.0, step / 50.0), -0.03 * step * step / 7.0);
    text += line;
  }
  const fs::path reference = folder.WriteFile("measured/filter.csv", text);
  server::CurveFitReference written;
  std::string error;
  // The server's own parse of the same text gives the columns the viewer's read is compared with.
  ASSERT_TRUE(server::ParseCurveFitReference(text, "filter.csv", written, error)) << error;

  // The converted name is taken from the reference's file name: filter.csv becomes filter_csv.csd.
  const fs::path converted = folder / server::ConvertedReferenceName(reference.string());
  ASSERT_EQ(converted.filename(), "filter_csv.csd");
  ASSERT_EQ(server::MdpHeader().WriteConvertedFile(reference.string(), converted.string()), 0);
  Curve curve;
  XKind kind = XKind::Other;
  ASSERT_TRUE(LoadColumnCurve(converted.string(), "gain", curve, kind, error)) << error;
  EXPECT_EQ(kind, XKind::Frequency);
  // These are exact comparisons of doubles: every point the viewer reads must equal the server's
  // parse bit for bit.
  EXPECT_EQ(curve.x, written.columns[0]);
  EXPECT_EQ(curve.re, written.columns[1]);
}

TEST(RequestText, ListsQuotedEntriesRunListsAndPaths) {
  // ';' separates entries, and quotes keep a ';' inside one. Spaces around an entry are dropped, a
  // blank text gives no entry, and ";;" keeps an empty one.
  EXPECT_EQ(SplitList("\"a.sim\";\"b;c.sim\" ; d"), (std::vector<std::string>{"a.sim", "b;c.sim", "d"}));
  EXPECT_EQ(SplitList(" "), std::vector<std::string>{});
  EXPECT_EQ(SplitList("x;;y"), (std::vector<std::string>{"x", "", "y"}));
  // Quoted entries may touch with no separator, and an unquoted text splits at spaces.
  EXPECT_EQ(QuotedEntries("\"/a/opt.dat\"\"/b c/opt.dat\""), (std::vector<std::string>{"/a/opt.dat", "/b c/opt.dat"}));
  EXPECT_EQ(QuotedEntries(" one two "), (std::vector<std::string>{"one", "two"}));
  std::vector<ListedRun> runs;
  // Run numbers are separated by any number of spaces, and each may be followed by a quoted name
  // for its curve.
  EXPECT_TRUE(ParseRunList("0 3  12", runs));
  EXPECT_EQ(runs, (std::vector<ListedRun>{{0, ""}, {3, ""}, {12, ""}}));
  EXPECT_TRUE(ParseRunList("0 \"RE = 680\" 1 \"RE = 1k\"  2", runs));
  EXPECT_EQ(runs, (std::vector<ListedRun>{{0, "RE = 680"}, {1, "RE = 1k"}, {2, ""}}));
  EXPECT_TRUE(ParseRunList("", runs));
  EXPECT_TRUE(runs.empty());
  // Each is refused: a comma, a sign, letters, a number out of range, a name with no run before
  // it, two names for one run, an unclosed quote, a digit right after a name, and an empty name.
  for (const char* bad : {"1,2", "-1", "x", "3x", "99999999999", "\"a\" 1", "1 \"a\" \"b\"", "1 \"open", "1 \"a\"2",
                          "1 \"\""})
    EXPECT_FALSE(ParseRunList(bad, runs)) << bad;
  // Backslashes become slashes, and a relative path is joined to the folder given, while an
  // absolute one stays as it is.
  EXPECT_EQ(ClientPath("\\tmp\\p-data\\pp.dat"), "/tmp/p-data/pp.dat");
  EXPECT_EQ(ClientPath("opt.dat", "/tmp/p-data/ac"), "/tmp/p-data/ac/opt.dat");
  EXPECT_EQ(ClientPath("/abs/opt.dat", "/tmp"), "/abs/opt.dat");
}

}  // namespace
}  // namespace corvant::waveview
