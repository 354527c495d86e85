/*
 * Tests the alias service over a fake design source that holds one sample design, and the
 * simulation data file written by SimDataWriter and read back through ReadSimData and
 * SimDataService. The alias fixture stores the design under a forward-slash path and opens it with
 * backslashes, so every alias test also depends on Open accepting either separator. The data file
 * tests work in a temporary folder. They check that runs keep their numbers, their analysis kind
 * and their non-finite values. They also check that nothing appears at the target name before
 * Commit, and that a file that is not a data file is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/testing/Sandbox.h"
#include "server/fake/FakeDesignSource.h"
#include "server/interface/QXStatus.h"
#include "server/services/AliasService.h"
#include "server/services/SimDataFile.h"
#include "server/services/SimDataService.h"

namespace corvant::server {
namespace {

class AliasServiceTest : public ::testing::Test {
 protected:
  // The design must be stored before Open looks it up. The ASSERT ends the test here when Open
  // fails, so no later check runs against a design that was never opened.
  void SetUp() override {
    designs->SetDesign("/d/filter.cir", fake::SampleDesign());
    ASSERT_EQ(alias.Open("\\d\\filter.cir", "r"), 0);
  }
  // Copies the service's list into a vector and frees it through the service, so no list outlives
  // the call. The last test calls this after a failed Open and Close, so GetNames is expected to
  // succeed there and give an empty list.
  std::vector<std::string> Names(int category) {
    QXAliasList* list = nullptr;
    EXPECT_EQ(alias.GetNames(category, list), 0);
    std::vector<std::string> names = *list;
    alias.FreeList(list);
    return names;
  }

  // Declared before alias so that it is constructed first: alias is built from this shared
  // pointer.
  std::shared_ptr<fake::FakeDesignSource> designs = std::make_shared<fake::FakeDesignSource>();
  AliasService alias{designs};
};

TEST_F(AliasServiceTest, ListsDevicesAndBothKindsOfNodes) {
  EXPECT_EQ(Names(IQXAlias::kDevices), (std::vector<std::string>{"R1", "C1", "Q1"}));
  EXPECT_EQ(Names(IQXAlias::kNamedNodes), (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(Names(IQXAlias::kNumberedNodes), std::vector<std::string>{"7"});
  QXAliasList* list = nullptr;
  // Only the three categories above are valid; 9 gives kBadArguments.
  EXPECT_EQ(alias.GetNames(9, list), status::kBadArguments);
}

TEST_F(AliasServiceTest, GivesADevicesPinsAndTheNodesTheyMeet) {
  // "q1" finds the device stored as "Q1", so device lookup ignores case.
  const QXAliasDevice* transistor = alias.GetDevice("q1", 0);
  ASSERT_NE(transistor, nullptr);
  QXAliasList* pins = nullptr;
  QXAliasList* nodes = nullptr;
  ASSERT_EQ(alias.GetDevicePins(transistor, pins, nodes), 0);
  EXPECT_EQ(*pins, (std::vector<std::string>{"c", "b", "e"}));
  // Nodes come in pin order: c meets out, b meets in, e meets node 7.
  EXPECT_EQ(*nodes, (std::vector<std::string>{"out", "in", "7"}));
  alias.FreeList(pins);
  alias.FreeList(nodes);
  EXPECT_EQ(alias.GetDevice("X9", 0), nullptr);
}

TEST_F(AliasServiceTest, AnswersTheDesignsOwnWritingOfANameOrOutputVariable) {
  struct Case {
    const char* name;
    const char* alias;
  };
  // Each case gives the design's own spelling. V(OUT) gives the node "out", v(in,out) gives its
  // first node "in", and I(q1:c) and W(c1) give the device.
  for (const Case& c : {Case{"r1", "R1"}, Case{"OUT", "out"}, Case{"V(OUT)", "out"}, Case{"v(in,out)", "in"},
                        Case{"I(q1:c)", "Q1"}, Case{"W(c1)", "C1"}}) {
    char* text = nullptr;
    ASSERT_EQ(alias.GetAlias(c.name, text), 0) << c.name;
    EXPECT_STREQ(text, c.alias) << c.name;
    alias.FreeString(text);
  }
  char* text = nullptr;
  EXPECT_NE(alias.GetAlias("V(R1)", text), 0) << "a voltage names a node, not a device";
  EXPECT_NE(alias.GetAlias("nothing", text), 0);
}

TEST_F(AliasServiceTest, AFileThatIsNoDesignOrAModeOtherThanReadingFails) {
  EXPECT_EQ(alias.Open("/d/other.cir", "r"), status::kDesignUnreadable);
  EXPECT_EQ(alias.Open("/d/filter.cir", "w"), status::kBadArguments);
  EXPECT_EQ(alias.Close(1), 0);
  // After these failures and Close(1), the device list is empty, so nothing of the design opened
  // in SetUp is still answered.
  EXPECT_TRUE(Names(IQXAlias::kDevices).empty());
}

// The third scale point is 100 * scale, which tells runs apart: scale 2 gives 200, checked below.
// NaN and infinity test that non-finite values survive the round trip.
WaveformSet SampleRun(double scale) {
  WaveformSet set;
  set.kind = AnalysisKind::Ac;
  set.scale = {"frequency", {1, 10, 100 * scale}, {}};
  set.vectors.push_back({"v(out)", {1, 0.5, NAN}, {0, -0.5, INFINITY}});
  return set;
}

TEST(SimDataFile, RunsWrittenAreReadBackAndFoundBySection) {
  corvant::testing::TempDir folder;
  std::string path = (folder / "opt.dat").string();
  {
    SimDataWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Begin(path, error)) << error;
    ASSERT_TRUE(writer.Append(0, SampleRun(1), error)) << error;
    ASSERT_TRUE(writer.Append(4, SampleRun(2), error)) << error;
    // The writer writes to a temporary file, so the target name appears only at Commit.
    EXPECT_FALSE(std::filesystem::exists(path)) << "the file appears whole, when committed";
    ASSERT_TRUE(writer.Commit(error)) << error;
  }
  std::vector<SimDataRun> runs;
  std::string error;
  ASSERT_TRUE(ReadSimData(path, runs, error)) << error;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].run, 4);
  EXPECT_EQ(runs[1].waveforms.kind, AnalysisKind::Ac);
  EXPECT_EQ(runs[1].waveforms.scale.real[2], 200);
  // The run holds "v(out)", so waveform lookup by name ignores case.
  ASSERT_NE(runs[1].waveforms.Find("V(OUT)"), nullptr);
  EXPECT_TRUE(std::isnan(runs[1].waveforms.Find("v(out)")->real[2]));
  EXPECT_EQ(runs[1].waveforms.Find("v(out)")->imag[2], INFINITY);

  SimDataService data;
  std::string backslashed = path;
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ASSERT_EQ(data.Open(backslashed.c_str(), "r"), 0);
  int section = 0;
  ASSERT_EQ(data.GetRunSection(4, section), 0);
  // Runs 0 and 4 lie first and second in the file, and a section is the file position plus one, so
  // run 4 is section 2. Run 3 is absent and fails.
  EXPECT_EQ(section, 2);
  EXPECT_NE(data.GetRunSection(3, section), 0);
}

TEST(SimDataFile, AnUncommittedWriterLeavesTheOldFileAndABrokenFileIsRefused) {
  corvant::testing::TempDir folder;
  // The text is not a data file at all, which gives both an old file to keep and a broken file to
  // refuse.
  std::string path = folder.WriteFile("mc.dat", "{\"format\": 1}\n{\"run\": 0}\n").string();
  {
    SimDataWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Begin(path, error));
    ASSERT_TRUE(writer.Append(0, SampleRun(1), error));
  }
  EXPECT_EQ(corvant::testing::ReadFile(path), "{\"format\": 1}\n{\"run\": 0}\n");
  // The folder holds exactly one entry, so the abandoned writer left no temporary behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  std::vector<SimDataRun> runs;
  std::string error;
  EXPECT_FALSE(ReadSimData(path, runs, error));
  // The error names the line at fault.
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  SimDataService data;
  EXPECT_NE(data.Open(path.c_str(), "r"), 0);
}

}  // namespace
}  // namespace corvant::server
