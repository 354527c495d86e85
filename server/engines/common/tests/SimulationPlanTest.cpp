/*
 * Tests SimulationPlan loading a netlist with a simulation profile, and the failure kind and
 * message for each way a load fails. It also tests how added measurement and trace expressions are
 * parsed, numbered and reduced to the vectors the simulator must save. Every test builds its files
 * in a DesignFolder fixture.
 */
#include "server/engines/common/SimulationPlan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "server/engines/common/tests/DesignFolder.h"

namespace corvant::server {
namespace {

using testing::DesignFolder;

TEST(SimulationPlan, LoadsTheDesignProfileAndMacrosByEitherProfileName) {
  DesignFolder folder;
  // The three spellings check that the ".sim" extension is optional and that case is ignored: each
  // one must load the profile named "tran".
  for (const char* name : {"tran", "tran.sim", "TRAN.Sim"}) {
    SCOPED_TRACE(name);
    SimulationPlan plan;
    std::string error;
    ASSERT_EQ(plan.Load(folder.Designs(), folder.Netlist(), name, error), PlanFailure::None) << error;
    EXPECT_EQ(plan.Profile().name, "tran");
    EXPECT_EQ(plan.Profile().kind, AnalysisKind::Transient);
    EXPECT_EQ(plan.GetDesign().Parts().size(), 4u);
    EXPECT_FALSE(plan.Macros().Empty());
  }
}

TEST(SimulationPlan, EachFailureSaysWhichFileAndWhy) {
  DesignFolder folder;
  // broken.sim carries two analysis lines, and its load must fail as ProfileUnreadable naming the
  // file.
  folder.Write("broken.sim", ".tran 1u\n.ac dec 10 1 1k\n");
  folder.Write("dir.sim", ".tran 1u 1m\n");
  // A directory named dir.vtl stands where profile dir's definitions are looked for: it exists but
  // is no file to read.
  std::filesystem::create_directories(std::filesystem::path(folder.Netlist()).parent_path() / "dir.vtl");
  const std::filesystem::path place = std::filesystem::path(folder.Netlist()).parent_path();
  const std::string fifo = (place / "fifo.sim").string();
  // A named pipe as a profile must be refused as no regular file, with the message quoted in the
  // cases below.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Definitions that are there but cannot be read, and a design in a loop of links.
  folder.Write("pipe.sim", ".tran 1u 1m\n");
  ASSERT_EQ(::mkfifo((place / "pipe.vtl").c_str(), 0600), 0);
  folder.Write("circle.sim", ".tran 1u 1m\n");
  // Two links pointing at each other form a loop that never resolves; loop1.cir and loop2.cir do
  // the same for a design.
  std::filesystem::create_symlink("round.vtl", place / "circle.vtl");
  std::filesystem::create_symlink("circle.vtl", place / "round.vtl");
  std::filesystem::create_symlink("loop2.cir", place / "loop1.cir");
  std::filesystem::create_symlink("loop1.cir", place / "loop2.cir");
  DesignFolder unreadable("", "title\nR1 a b\n.tran 1u 1m\n");
  struct Case {
    const char* what;
    // The folder is held by reference, so both fixtures must outlive the cases that name them.
    DesignFolder& folder;
    std::string netlist;
    const char* profile;
    PlanFailure failure;
    std::string inError;
  };
  // Each case gives the expected failure kind and a piece of text the error must contain. An empty
  // netlist path is its own case, apart from a path that is not there.
  const Case cases[] = {
      {"no netlist", folder, "", "tran", PlanFailure::DesignMissing, "names no design"},
      {"missing netlist", folder, folder.Netlist() + ".gone", "tran", PlanFailure::DesignMissing, ".gone"},
      {"unreadable netlist", unreadable, unreadable.Netlist(), "tran", PlanFailure::DesignUnreadable, "divider.cir"},
      {"unknown profile", folder, folder.Netlist(), "ac", PlanFailure::ProfileUnknown, "no simulation profile ac"},
      {"unreadable profile", folder, folder.Netlist(), "broken", PlanFailure::ProfileUnreadable, "broken.sim"},
      {"a FIFO for a profile", folder, folder.Netlist(), "fifo.sim", PlanFailure::ProfileUnreadable,
       "fifo.sim': it is no regular file (a FIFO, a device or a socket)"},
      {"unreadable definitions", folder, folder.Netlist(), "dir", PlanFailure::DefinitionsUnreadable, "dir.vtl"},
      {"a FIFO for definitions", folder, folder.Netlist(), "pipe", PlanFailure::DefinitionsUnreadable,
       "pipe.vtl cannot be read: it is no regular file (a FIFO, a device or a socket)."},
      {"definitions in a loop of links", folder, folder.Netlist(), "circle", PlanFailure::DefinitionsUnreadable,
       "circle.vtl cannot be read: its symbolic links lead round in a loop."},
      {"a design in a loop of links", folder, (place / "loop1.cir").string(), "tran", PlanFailure::DesignUnreadable,
       "loop1.cir cannot be read: its symbolic links lead round in a loop."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulationPlan plan;
    std::string error;
    EXPECT_EQ(plan.Load(c.folder.Designs(), c.netlist, c.profile, error), c.failure);
    // Only a substring is checked, so the wording around the file name and reason may change
    // freely.
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
  }
}

TEST(SimulationPlan, ParsesEveryExpressionOnceAndReportsThoseThatDoNotParse) {
  DesignFolder folder;
  SimulationPlan plan;
  std::string error;
  ASSERT_EQ(plan.Load(folder.Designs(), folder.Netlist(), "tran", error), PlanFailure::None) << error;
  // AddMeasurement returns indices in the order of adding, whether or not the text parses, so a
  // failed expression still takes its slot. Traces are numbered apart, from 0.
  EXPECT_EQ(plan.AddMeasurement("HALF(VOUT)"), 0u);
  EXPECT_EQ(plan.AddMeasurement("Nosuch(V(out))"), 1u);
  EXPECT_EQ(plan.AddMeasurement("YatX(V(out))"), 2u);
  EXPECT_EQ(plan.AddMeasurement("Max(V(in)"), 3u);
  EXPECT_EQ(plan.AddTrace("V(out)-I(V1)"), 0u);
  const auto& measurements = plan.Measurements();
  EXPECT_TRUE(measurements[0].Ok());
  EXPECT_EQ(measurements[0].text, "HALF(VOUT)");
  // HALF is expanded from the folder's macros: text keeps what was written, and the parsed
  // expression's text is "V(out)/2".
  EXPECT_EQ(measurements[0].expression.Text(), "V(out)/2");
  EXPECT_NE(measurements[1].error.find("Nosuch"), std::string::npos) << measurements[1].error;
  EXPECT_NE(measurements[2].error.find("YatX"), std::string::npos) << measurements[2].error;
  EXPECT_FALSE(measurements[3].Ok());
  EXPECT_FALSE(measurements[3].error.empty());
  // The vectors of the parsed expressions only, each once.
  EXPECT_EQ(plan.NeededVectors(), (std::vector<std::string>{"v(out)", "i(v1)"}));
}

}  // namespace
}  // namespace corvant::server
