/*
 * Checks CMeasurementListFile, which reads the measurement lines of a profile's [MEASUREMENTS]
 * section and writes edits back into that section. The fixture writes profile.vtl into a temporary
 * folder, points the object at it, and prints each list as "KIND flag [name]" lines, so a test
 * compares a whole list at once. Filtering and edits act on the kind set by SetAnalysisType. Save
 * and SaveIfModified rewrite the section from the list and keep the lines outside it. Missing,
 * unreadable and unwritable paths show when the object refuses to write and keeps its edits in
 * memory.
 */
#include "measure/defs/MeasurementListFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"

namespace {

using corvant::testing::ReadFile;

// getType serves as an index into kKinds, matching the 0, 1 and 2 filter values for TR, DC and AC.
// The brackets make a name's leading blanks visible.
std::string Describe(const std::vector<MeasData>& measurements) {
  static const char* kKinds[] = {"TR", "DC", "AC"};
  std::string text;
  for (const MeasData& m : measurements)
    text +=
        std::string(kKinds[static_cast<int>(m.getType())]) + (m.isEnabled() ? " 1 [" : " 0 [") + m.getName() + "]\n";
  return text;
}

class MeasurementListFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    path_ = folder_.WriteFile("profile.vtl", text).string();
    file_.SetPath(path_);
    return path_;
  }
  // Sets the filter to kAllKinds as a side effect, and that filter stays in force for later calls.
  std::string All() {
    std::vector<MeasData> measurements;
    file_.SetAnalysisType(CMeasurementListFile::kAllKinds);
    EXPECT_EQ(file_.GetMeasurements(measurements), 0);
    return Describe(measurements);
  }
  std::string Contents() const { return ReadFile(path_); }

  corvant::testing::TempDir folder_;
  std::string path_;
  CMeasurementListFile file_;
};

// Only lines between the section marker and the next marker count; the marker is matched without
// regard to case and may have leading blanks and trailing text. A kind word is read by its first
// two letters ("tr", "TRAN"), so "T" and "XX" are refused. The flag must begin with 0 or 1, and
// its further characters are ignored ("10"). One blank or tab separates fields, so a second blank
// starts the name. Trailing blanks, tabs and carriage returns are cut. An empty name, a "*"
// comment or a blank line gives nothing.
TEST_F(MeasurementListFileTest, ReadsTheSectionsMeasurementLines) {
  Write(
      "TR 1 before the section\n"
      " [measurements] of this profile\n"
      "  tr 1 max(v(out))  \n"
      "AC 0  db(v(2))\n"
      "TRAN 1 long kind word\n"
      "DC\t1\tv(a)\t \n"
      "* TR 1 comment\n"
      "\n"
      "DC 2 bad flag\n"
      "TR x\n"
      "T 1 short kind\n"
      "XX 1 unknown kind\n"
      "TR 1   \n"
      "AC 1 with carriage return\r\n"
      "AC 1 with carriage returns\r\r\n"
      "AC 10 first flag character\n"
      "  [OTHER]\n"
      "TR 1 after the section\n");
  EXPECT_EQ(All(),
            "TR 1 [max(v(out))]\n"
            "AC 0 [ db(v(2))]\n"
            "TR 1 [long kind word]\n"
            "DC 1 [v(a)]\n"
            "AC 1 [with carriage return]\n"
            "AC 1 [with carriage returns]\n"
            "AC 1 [first flag character]\n");
}

// The kind may be given as the letter 'T', 'D' or 'A', or as 0, 1 or 2. Any other value, lowercase
// letters included, falls back to kAllKinds.
TEST_F(MeasurementListFileTest, FiltersByKind) {
  Write("[MEASUREMENTS]\nTR 1 t1\nDC 1 d1\nAC 0 a1\nTR 0 t2\n");
  const std::pair<int, const char*> filters[] = {
      {'T', "TR 1 [t1]\nTR 0 [t2]\n"},
      {0, "TR 1 [t1]\nTR 0 [t2]\n"},
      {'D', "DC 1 [d1]\n"},
      {1, "DC 1 [d1]\n"},
      {'A', "AC 0 [a1]\n"},
      {2, "AC 0 [a1]\n"},
  };
  for (const auto& [kind, expected] : filters) {
    file_.SetAnalysisType(kind);
    std::vector<MeasData> measurements;
    EXPECT_EQ(file_.GetMeasurements(measurements), 0);
    EXPECT_EQ(Describe(measurements), expected) << kind;
  }
  for (int other : {3, int{'t'}, 255, -1}) {
    file_.SetAnalysisType(other);
    EXPECT_EQ(file_.GetAnalysisType(), CMeasurementListFile::kAllKinds) << other;
  }
  EXPECT_EQ(All(), "TR 1 [t1]\nDC 1 [d1]\nAC 0 [a1]\nTR 0 [t2]\n");
}

// With kind T, "avg" is appended as TR 0, and "MAX(V(OUT))" matches the existing line regardless
// of case, so it adds nothing. "min" is removed, and "Max" disables its line, which keeps its
// stored spelling. An unknown name and the DC "v(a)" change nothing, though those calls return 0.
// GetEnabled returns 1 for a name not found among the TR lines.
TEST_F(MeasurementListFileTest, EditsWriteTheSectionAndKeepEveryOtherLine) {
  // The carriage return, the 1500-character line and the blank line must all survive the rewrite
  // unchanged.
  const std::string before = "; header comment\r\n[MACROS]\nSQ(x) = x*x\n" + std::string(1500, 'm') + "\n\n";
  const std::string after = "[GOAL FUNCTIONS]\n* #Desc# * keep\nG(1) = x\n{\n}\nlast line without break";
  Write(before + "[Measurements]\nTR 1 max(v(out))\n* a comment in the section\nDC 1 v(a)\nTR 0 min(v(out))\n" + after);
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("avg(v(out))", false), 0);
  EXPECT_EQ(file_.AddMeasurement("MAX(V(OUT))", false), 0);
  EXPECT_EQ(file_.RemoveMeasurement("MIN(v(out))"), 0);
  EXPECT_EQ(file_.SetEnabled("Max(v(out))", false), 0);
  EXPECT_EQ(file_.SetEnabled("no such", true), 0);
  EXPECT_EQ(file_.RemoveMeasurement("v(a)"), 0);
  bool enabled = true;
  EXPECT_EQ(file_.GetEnabled("avg(v(out))", enabled), 0);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(file_.GetEnabled("v(a)", enabled), 1);
  EXPECT_TRUE(file_.IsModified());

  EXPECT_EQ(file_.SaveIfModified(), 0);
  EXPECT_FALSE(file_.IsModified());
  // The comment inside the section is lost, the marker keeps its own spelling, and the file's last
  // line gains a line break.
  EXPECT_EQ(Contents(), before + "[Measurements]\nTR 0 max(v(out))\nDC 1 v(a)\nTR 0 avg(v(out))\n" + after + "\n");
  EXPECT_EQ(All(), "TR 0 [max(v(out))]\nDC 1 [v(a)]\nTR 0 [avg(v(out))]\n");
}

TEST_F(MeasurementListFileTest, AFileWithoutTheSectionGetsItAppended) {
  for (const char* text : {"[MACROS]\nA = 1", "[MACROS]\nA = 1\n", ""}) {
    std::string original = text;
    Write(original);
    file_.SetAnalysisType(kMeasAC);
    EXPECT_EQ(file_.AddMeasurement("db(v(out))", true), 0);
    EXPECT_EQ(file_.Save(), 0);
    // The appended section gets a line break before it only when the text does not already end in
    // one. An empty file ends up holding just the section.
    std::string separator = original.empty() || original.back() == '\n' ? "" : "\n";
    EXPECT_EQ(Contents(), original + separator + "[MEASUREMENTS]\nAC 1 db(v(out))\n");
  }
}

TEST_F(MeasurementListFileTest, AMissingFileIsMadeByTheFirstSave) {
  path_ = (folder_ / "new.vtl").string();
  file_.SetPath(path_);
  file_.SetAnalysisType('D');
  // Starts with a stale entry, to show that GetMeasurements on a missing file returns 0 and
  // empties the list.
  std::vector<MeasData> measurements{MeasData("stale", true, kMeasDC)};
  EXPECT_EQ(file_.GetMeasurements(measurements), 0);
  EXPECT_TRUE(measurements.empty());
  EXPECT_EQ(file_.AddMeasurement("v(a)", true), 0);
  EXPECT_EQ(file_.Save(), 0);
  EXPECT_EQ(Contents(), "[MEASUREMENTS]\nDC 1 v(a)\n");
}

TEST_F(MeasurementListFileTest, SavingAgainWithoutChangesKeepsTheFile) {
  const std::string text = "[MEASUREMENTS]\nTR 1 a\n[OTHER]\nx\n";
  Write(text);
  EXPECT_EQ(file_.SaveIfModified(), 0);
  EXPECT_EQ(file_.Save(), 0);
  EXPECT_EQ(file_.Save(), 0);
  // Neither SaveIfModified nor repeated Save calls alter a file that had no edits.
  EXPECT_EQ(Contents(), text);
}

TEST_F(MeasurementListFileTest, NamesDifferingOnlyInCaseAreTheSameMeasurement) {
  Write("[MEASUREMENTS]\nTR 1 max(v(out))\nDC 1 v(a)\n");
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("MAX(V(OUT))", false), 0);
  EXPECT_FALSE(file_.IsModified());
  // The same text of another kind is another measurement.
  EXPECT_EQ(file_.AddMeasurement("V(A)", true), 0);
  EXPECT_TRUE(file_.IsModified());
  EXPECT_EQ(All(), "TR 1 [max(v(out))]\nDC 1 [v(a)]\nTR 1 [V(A)]\n");
}

// Until SetAnalysisType names a single kind, every edit and GetEnabled returns 1. A text holding a
// line break or a carriage return is refused as well, so no edit can add a line of its own to the
// file.
TEST_F(MeasurementListFileTest, EditsNeedOneKindAndTextsThatFitOnALine) {
  Write("[MEASUREMENTS]\nTR 1 a\n");
  bool enabled = false;
  EXPECT_EQ(file_.AddMeasurement("b", true), 1);
  EXPECT_EQ(file_.RemoveMeasurement("a"), 1);
  EXPECT_EQ(file_.SetEnabled("a", false), 1);
  EXPECT_EQ(file_.GetEnabled("a", enabled), 1);
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("b\nDC 1 injected", true), 1);
  EXPECT_EQ(file_.AddMeasurement("c\r", true), 1);
  EXPECT_FALSE(file_.IsModified());
}

TEST_F(MeasurementListFileTest, WithoutAPathNothingLoads) {
  std::vector<MeasData> measurements;
  EXPECT_EQ(file_.Load(), 1);
  EXPECT_EQ(file_.GetMeasurements(measurements), 1);
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("a", true), 1);
  EXPECT_EQ(file_.Save(), 1);
}

TEST_F(MeasurementListFileTest, ALoadDropsUnsavedEdits) {
  Write("[MEASUREMENTS]\nTR 1 a\n");
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("b", true), 0);
  // Load reads the file again, dropping unsaved edits and clearing the modified flag.
  EXPECT_EQ(file_.Load(), 0);
  EXPECT_FALSE(file_.IsModified());
  EXPECT_EQ(All(), "TR 1 [a]\n");
}

// What the object knows of a file it could not read must never replace it:
// a folder, or a FIFO, where the file is read (neither reads as text, for
// any user, root included).
TEST_F(MeasurementListFileTest, AFileThatCannotBeReadIsNeverWritten) {
  const std::string fifo = (folder_ / "fifo.vtl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
    std::filesystem::file_type type;
  } cases[] = {{"a folder", folder_.Path().string(), std::filesystem::file_type::directory},
               {"a FIFO", fifo, std::filesystem::file_type::fifo}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMeasurementListFile file;
    file.SetPath(c.path);
    file.SetAnalysisType('T');
    std::vector<MeasData> measurements;
    // An unreadable path gives an empty list and accepts edits in memory. Both saves still return
    // 1, the modified flag stays set, and symlink_status shows the path is still not a regular
    // file.
    EXPECT_EQ(file.GetMeasurements(measurements), 0);
    EXPECT_TRUE(measurements.empty());
    EXPECT_EQ(file.AddMeasurement("a", true), 0);
    EXPECT_EQ(file.Save(), 1);
    EXPECT_EQ(file.SaveIfModified(), 1);
    EXPECT_TRUE(file.IsModified());
    EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), c.type);
  }
}

TEST_F(MeasurementListFileTest, AFileWithoutReadPermissionKeepsItsText) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode (the FIFO case holds for root)";
  const std::string text = "[MACROS]\nA = 1\n";
  Write(text);
  file_.SetAnalysisType('T');
  // Mode 0200 leaves the owner write but not read permission, so the file could be written. Save
  // still refuses, because the file's text was never read.
  ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);
  EXPECT_EQ(file_.AddMeasurement("a", true), 0);
  EXPECT_EQ(file_.Save(), 1);
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  EXPECT_EQ(Contents(), text);
}

TEST_F(MeasurementListFileTest, AFailedWriteKeepsTheEditsForAnotherTry) {
  // The file's folder is a plain file: nothing can be written there.
  const std::string blocker = folder_.WriteFile("blocker", "").string();
  // A path under a plain file makes every write fail.
  file_.SetPath(blocker + "/profile.vtl");
  file_.SetAnalysisType('T');
  EXPECT_EQ(file_.AddMeasurement("a", true), 0);
  EXPECT_EQ(file_.SaveIfModified(), 1);
  EXPECT_TRUE(file_.IsModified());
  std::vector<MeasData> measurements;
  // The failed save leaves the edit in the list.
  EXPECT_EQ(file_.GetMeasurements(measurements), 0);
  EXPECT_EQ(Describe(measurements), "TR 1 [a]\n");
}

}  // namespace
