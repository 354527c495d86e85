/*
 * Tests opening, checking, copying and writing profile files, and the settings a profile keeps.
 * FillThroughTheCalls sets one of each kind of setting and input, so that a write and a read in a
 * second server can be compared value by value and byte by byte. Refused files, failed or stopped
 * writes and lists the open would refuse are each shown to leave the open profile and the file on
 * disk as they were, with no temporary file left in the design folder. The last tests check the
 * limits and argument checks the setters apply.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/core/tests/ServerFixture.h"
#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/datamodel/PPlotData.h"
#include "server/datamodel/PageSetupData.h"
#include "server/datamodel/ProfileData.h"
#include "server/datamodel/SensitivityData.h"
#include "server/datamodel/SmokeData.h"
#include "server/interface/QXStatus.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;
using testing::FailingSteps;
using testing::LastError;
using ServerProfileTest = testing::ServerFixture;

// A page: orientation, left, top, right and bottom margins.
CPageSetupData Page(const std::vector<int>& values) {
  // values needs at least five entries. Nothing is checked here, so a test can build pages the
  // server must refuse.
  CPageSetupData page;
  page.setOrientation(values[0]);
  page.setLeftMargin(values[1]);
  page.setTopMargin(values[2]);
  page.setRightMargin(values[3]);
  page.setBottomMargin(values[4]);
  return page;
}

// Reads the values in the order Page takes them, so ValuesOf(Page(v)) equals v for a page kept
// unchanged.
std::vector<int> ValuesOf(const CPageSetupData& page) {
  std::vector<int> values(5);
  page.orientation(values[0]);
  page.leftMargin(values[1]);
  page.topMargin(values[2]);
  page.rightMargin(values[3]);
  page.bottomMargin(values[4]);
  return values;
}

// Fills every kind of setting and input through the program's calls.
void FillThroughTheCalls(IQXServer& server) {
  // ASSERT inside a void helper only returns from the helper, so the caller goes on and a failed
  // setting also shows up as a later mismatch.
  ASSERT_EQ(server.SetCurrentEngine(3), 0);
  ASSERT_EQ(server.SetCurveFitErrorMode(2), 0);
  ASSERT_EQ(server.SetSaveMode(2, 1), 0);
  ASSERT_EQ(server.SetFilterNodes(1, true), 0);
  // Engine options are text pairs; here the engine named Random gets NumRuns 50.
  COptEngineData random("Random");
  random.addOption("NumRuns", "50");
  ASSERT_EQ(server.SetOptimizerEngineData({&random}), 0);
  CMonteSettings monte;
  monte.setNumOfRuns("200");
  monte.setSeed("17");
  ASSERT_EQ(server.SetMonteCarloSettings(&monte), 0);
  CSensSettings sens;
  sens.setSensVar("1.5");
  ASSERT_EQ(server.SetSensitivitySettings(&sens), 0);
  CSmokeSettings smoke;
  smoke.setSmokeSetting("DerateType", "1");
  ASSERT_EQ(server.SetSmokeSettings(&smoke), 0);
  COptSpecification gain;
  gain.setProfileName("ac.sim");
  gain.setName("gain");
  gain.setWeight("2");
  // The reader checks the weight 2 directly; the other values here are checked only through the
  // byte-equal rewrite.
  ASSERT_EQ(server.GetOptimizerController()->SetSpecifications({&gain}, false), 0);
  CMonteSpecification measure;
  measure.setName("max(v(out))");
  ASSERT_EQ(server.GetMonteCarloController()->SetSpecifications({&measure}), 0);
  CPplotPlotInfo info;
  info.setValue("Plot 1", "r1::r", "X-Axis");
  ASSERT_EQ(server.GetPPlotController()->SetPlotInfo(&info), 0);
  // The reader expects these five values back through ValuesOf.
  const CPageSetupData page = Page({2, 250, 750, 0, 1000});
  ASSERT_EQ(server.SetPageSetup(&page), 0);
}

TEST_F(ServerProfileTest, ANewProfileForADesignIsOpenedWithTheNamedProfilesAndNothingWritten) {
  auto server = MakeServer();
  EXPECT_FALSE(server->IsProfileOpen());
  int value = 0;
  EXPECT_EQ(server->QueryDesignValue(value), status::kNoProfile);

  // Names match loosely: TRAN finds tran.sim and dcin finds dcin.sim. gone has no match in the
  // design, yet it is still kept.
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"TRAN", "ac.sim", "dcin", "gone"}), 0) << LastError(*server);
  EXPECT_TRUE(server->IsProfileOpen());
  EXPECT_FALSE(fs::exists(profilePath)) << "opening writes nothing";
  ASSERT_EQ(server->QueryDesignValue(value), 0);
  EXPECT_NE(value, 0) << "the program asks until the value is not 0";

  std::vector<CProfileData*> profiles;
  ASSERT_EQ(server->GetSimulationProfiles(profiles), 0);
  ASSERT_EQ(profiles.size(), 4u);
  struct Expected {
    const char* name;
    const char* profileName;
    short kind;
    const char* extra;
  };
  // Entries keep the order of the list given to the open, each filled from the fake. gone comes
  // back with kind 3 and its own name as its file name.
  const Expected expected[] = {{"tran", "tran.sim", 0, ""}, {"ac", "ac.sim", 2, ""}, {"dcin", "dcin.sim", 1, "vin"},
                               {"gone", "gone", 3, ""}};
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    std::string name, profileName, extra;
    short kind = -1;
    profiles[i]->name(name);
    profiles[i]->profileName(profileName);
    profiles[i]->kind(kind);
    profiles[i]->extraText(extra);
    EXPECT_EQ(name, expected[i].name);
    EXPECT_EQ(profileName, expected[i].profileName);
    EXPECT_EQ(kind, expected[i].kind);
    EXPECT_EQ(extra, expected[i].extra);
  }
}

TEST_F(ServerProfileTest, ANewProfileFindsItsDesignBesideIt_InItsProfileFolder_OrAsTheOnlyNetlist) {
  struct Case {
    const char* profile;
    const char* design;
  };
  folder.WriteFile("amp/amp.cir", "* amp\n");
  folder.WriteFile("amp/other.cir", "* other\n");
  folder.WriteFile("lone/design.cir", "* lone\n");
  // Three ways are tried: a netlist beside the profile with the profile's name, the netlist in the
  // folder above an amp-qxpFiles profile folder, and the only netlist in the profile's folder.
  const Case cases[] = {{"amp/amp.qxp", "amp/amp.cir"},
                        {"amp/amp-qxpFiles/run1.qxp", "amp/amp.cir"},
                        {"lone/study.qxp", "lone/design.cir"}};
  // The profile folder must exist before the open; the design is looked for in amp above it.
  fs::create_directories(folder / "amp/amp-qxpFiles");
  for (const Case& c : cases) {
    auto server = MakeServer();
    ASSERT_EQ(server->OpenProfileWithList((folder / c.profile).string(), {"tran"}), 0) << c.profile;
    std::string design;
    // File kind 1 answers the design's full path.
    ASSERT_EQ(server->GetProfileObject()->GetFilePath(1, design), 0);
    EXPECT_EQ(design, (folder / c.design).string()) << c.profile;
  }
  auto server = MakeServer();
  // amp holds amp.cir and other.cir, and study matches neither, so no rule picks one.
  EXPECT_EQ(server->OpenProfileWithList((folder / "amp/study.qxp").string(), {"tran"}), status::kDesignMissing)
      << "two netlists and none of the profile's name: no design to take";
  EXPECT_NE(LastError(*server).find("No design was found"), std::string::npos);
}

TEST_F(ServerProfileTest, AWrittenProfileReadsBackEqualInANewServer) {
  auto writer = MakeServer();
  ASSERT_EQ(writer->OpenProfileWithList(profilePath, {"tran.sim", "ac.sim"}), 0);
  FillThroughTheCalls(*writer);
  // nullptr writes to the path the profile was opened with.
  ASSERT_EQ(writer->WriteProfile(nullptr), 0) << LastError(*writer);
  std::string written = corvant::testing::ReadFile(profilePath);
  // The text must carry the current kProfileFormat number and the design path relative to the
  // profile.
  EXPECT_NE(written.find("\"format\": " + std::to_string(corvant::server::kProfileFormat)), std::string::npos);
  EXPECT_NE(written.find("\"design\": \"filter.cir\""), std::string::npos) << "the design is kept relative";

  // The second server shares only the fake design source with the writer, so every value checked
  // below comes from the file.
  auto reader = MakeServer();
  ASSERT_EQ(reader->OpenProfileFile(profilePath), 0) << LastError(*reader);
  int engine = -1, mode = -1;
  reader->GetCurrentEngine(engine);
  reader->GetCurveFitErrorMode(mode);
  EXPECT_EQ(engine, 3);
  EXPECT_EQ(mode, 2);
  // GetSaveMode answers the mode as its return value instead of through an out argument.
  EXPECT_EQ(reader->GetSaveMode(2), 1);
  EXPECT_TRUE(reader->GetFilterNodes(1));
  // Filter nodes are kept per index; only index 1 was set, so index 0 reads false.
  EXPECT_FALSE(reader->GetFilterNodes(0));
  CMonteSettings* monte = nullptr;
  ASSERT_EQ(reader->GetMonteCarloSettings(monte), 0);
  std::string text;
  monte->numOfRuns(text);
  EXPECT_EQ(text, "200");
  std::vector<COptSpecification*> specifications;
  ASSERT_EQ(reader->GetOptimizerController()->GetSpecifications(specifications, 0, false), 0);
  ASSERT_EQ(specifications.size(), 1u);
  specifications[0]->weight(text);
  EXPECT_EQ(text, "2");
  std::string plot;
  reader->GetPPlotController()->FirstPlot(plot);
  EXPECT_EQ(plot, "Plot 1");
  CPageSetupData* page = nullptr;
  ASSERT_EQ(reader->GetPageSetup(page), 0);
  EXPECT_EQ(ValuesOf(*page), (std::vector<int>{2, 250, 750, 0, 1000}));

  // Rewriting what was read must give identical bytes, so a round trip changes nothing.
  ASSERT_EQ(reader->WriteProfile(nullptr), 0);
  EXPECT_EQ(corvant::testing::ReadFile(profilePath), written) << "writing what was read changes nothing";
}

TEST_F(ServerProfileTest, AFileThatIsNoReadableProfileIsRefusedAndTheOpenProfileStays) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  // Engine 4 and the design value taken next serve as markers of the open profile, and both are
  // checked after each refusal.
  ASSERT_EQ(server->SetCurrentEngine(4), 0);
  int before = 0;
  server->QueryDesignValue(before);
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reason contains designFolder, so it is built at run time.
  const std::string missingProfile = "names the simulation profile nosuch.sim, which does not exist in the "
                                     "design's folder " + designFolder.string() + ".";
  // The cases are JSON cut off in the middle of an object, an empty file, a setting of the wrong
  // type named by its path, a format newer than 2, and a profile list naming a file that is absent
  // from the design folder.
  const Case cases[] = {{"{\"format\": 1, \"optimizer\": {", "the document ends at line 1, column 29"},
                        {"", "the file is empty"},
                        {"{\"format\": 1, \"monteCarlo\": {\"settings\": []}}", "profile.monteCarlo.settings"},
                        {"{\"format\": 9}", "format 9, newer than format 2"},
                        {"{\"format\": 1, \"design\": \"filter/filter.cir\", \"simulationProfiles\": [\"tran\", "
                         "\"nosuch.sim\"]}",
                         missingProfile.c_str()}};
  for (const Case& c : cases) {
    // The same bad.qxp is overwritten for each case.
    std::string bad = folder.WriteFile("bad.qxp", c.text).string();
    // The check says what the open would, and opens nothing.
    EXPECT_EQ(server->CheckProfileFile(bad), status::kProfileUnreadable) << c.text;
    // The check and the open must give the same text for the same file.
    const std::string checked = LastError(*server);
    EXPECT_EQ(server->OpenProfileFile(bad), status::kProfileUnreadable) << c.text;
    EXPECT_EQ(LastError(*server), checked);
    EXPECT_NE(LastError(*server).find(c.reason), std::string::npos) << LastError(*server);
    EXPECT_NE(LastError(*server).find(bad), std::string::npos) << "the text names the file";
    EXPECT_EQ(corvant::testing::ReadFile(bad), c.text) << "a refused file is left as it was";
    int engine = -1, value = 0;
    EXPECT_EQ(server->GetCurrentEngine(engine), 0);
    EXPECT_EQ(engine, 4) << "the profile open before stays open";
    server->QueryDesignValue(value);
    EXPECT_EQ(value, before);
  }
  // A path with no file is refused with the same status and a reason of its own.
  EXPECT_EQ(server->OpenProfileFile((folder / "missing.qxp").string()), status::kProfileUnreadable);
  EXPECT_NE(LastError(*server).find("does not exist"), std::string::npos);
  const std::string good =
      folder.WriteFile("good.qxp", "{\"format\": 1, \"design\": \"filter/filter.cir\", \"simulationProfiles\": [\"ac\"]}")
          .string();
  EXPECT_EQ(server->CheckProfileFile(good), 0);
  // A passing check clears the last error text.
  EXPECT_EQ(LastError(*server), "");
  int engine = -1;
  EXPECT_EQ(server->GetCurrentEngine(engine), 0);
  EXPECT_EQ(engine, 4) << "a check opens nothing";
}

TEST_F(ServerProfileTest, AWriteThatFailsAtAnyStepLeavesTheOldFileWhole) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  ASSERT_EQ(server->WriteProfile(nullptr), 0);
  std::string old = corvant::testing::ReadFile(profilePath);
  // Changing the engine makes the next write differ from old, so a write that got through would
  // show up.
  ASSERT_EQ(server->SetCurrentEngine(1), 0);

  for (auto step : {FailingSteps::kCreate, FailingSteps::kWrite, FailingSteps::kSync, FailingSteps::kClose,
                    FailingSteps::kRename, FailingSteps::kSyncFolder}) {
    // steps is shared with the server, so this changes its next write without making a new server.
    steps->failing = step;
    EXPECT_EQ(server->WriteProfile(nullptr), status::kWriteFailed) << "step " << step;
    EXPECT_NE(LastError(*server).find(profilePath), std::string::npos);
    std::string now = corvant::testing::ReadFile(profilePath);
    // Only the folder sync comes after the rename: then the new file is the whole one in place.
    if (step == FailingSteps::kSyncFolder) {
      EXPECT_NE(now.find("\"engine\": 1"), std::string::npos);
    } else {
      EXPECT_EQ(now, old) << "step " << step;
    }
    auto reader = MakeServer();
    // After each failure, the file in place, old or new, must still open in a fresh server.
    EXPECT_EQ(reader->OpenProfileFile(profilePath), 0) << "step " << step << ": " << LastError(*reader);
    // designFolder then holds only filter.cir and filter.qxp, so a count of 2 means the temporary
    // file was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(designFolder), {}), 2) << "no temporary file is left behind";
  }
  // Without this reset, every later write would fail at the last step that was set.
  steps->failing = FailingSteps::kNone;
  EXPECT_EQ(server->WriteProfile(nullptr), 0);
  EXPECT_EQ(LastError(*server), "");
}

// A write with a stop gives up once the stop answers yes: before the text
// is made, before it is written or before it is flushed to the disk. Each
// leaves the old file whole and no file of its own; without the stop the
// write goes through.
TEST_F(ServerProfileTest, AWriteGivesUpAtItsStopAndLeavesTheOldFileWhole) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  ASSERT_EQ(server->WriteProfile(nullptr), 0);
  const std::string old = corvant::testing::ReadFile(profilePath);
  ASSERT_EQ(server->SetCurrentEngine(1), 0);
  // The stop is asked before the text, before the write and before the sync.
  for (int yesAt = 1; yesAt <= 3; ++yesAt) {
    SCOPED_TRACE(yesAt);
    int asked = 0;
    // The stop answers yes on its yesAt-th call: 1 stops before the text is made, 2 before it is
    // written, and 3 before it is synced. asked equal to yesAt shows the stop is not asked again
    // after its yes.
    server->SetWriteStop([&] { return ++asked >= yesAt; });
    EXPECT_EQ(server->WriteProfile(nullptr), status::kStopped);
    EXPECT_EQ(asked, yesAt);
    EXPECT_NE(LastError(*server).find("the write was stopped"), std::string::npos) << LastError(*server);
    EXPECT_EQ(corvant::testing::ReadFile(profilePath), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(designFolder), {}), 2) << "no temporary file is left behind";
  }
  // An empty function removes the stop, and the changed engine is then written.
  server->SetWriteStop({});
  EXPECT_EQ(server->WriteProfile(nullptr), 0);
  EXPECT_NE(corvant::testing::ReadFile(profilePath).find("\"engine\": 1"), std::string::npos);
}

// Lists the open refuses, given through the program's calls: the write
// refuses them too, naming the entry, and the file written before stays
// byte for byte; with the list mended, the write goes through and opens.
TEST_F(ServerProfileTest, AProfileTheOpenWouldRefuseIsNotWritten) {
  // Items are made with new and each case deletes them once SetSpecifications returns, so only
  // what the server keeps of its own outlives the call.
  const auto monteCarlo = [](const char* profile, const char* name) {
    auto* specification = new CMonteSpecification;
    specification->setProfileName(profile);
    specification->setName(name);
    return specification;
  };
  const auto plotter = [](const char* profile, const char* name) {
    auto* specification = new CPplotSpecification;
    specification->setProfileName(profile);
    specification->setName(name);
    specification->setState(1);
    return specification;
  };
  struct Case {
    const char* name;
    std::function<int(IQXServer&, bool twice)> set;
    const char* named;
  };
  const Case cases[] = {
      {"two Monte Carlo rows of one measurement",
       [&](IQXServer& server, bool twice) {
         std::vector<CMonteSpecification*> list = {monteCarlo("tran.sim", "max(v(out))")};
         // max( v(out) ) differs from max(v(out)) only in spaces and counts as the same
         // measurement.
         if (twice) list.push_back(monteCarlo("tran.sim", "max( v(out) )"));
         const int result = server.GetMonteCarloController()->SetSpecifications(list);
         for (CMonteSpecification* item : list) delete item;
         return result;
       },
       "profile.monteCarlo.specifications[1]: tran.sim::max( v(out) ) is listed twice"},
      {"two Monte Carlo rows of a profile without a measurement",
       [&](IQXServer& server, bool twice) {
         std::vector<CMonteSpecification*> list = {monteCarlo("tran.sim", "")};
         // Two rows with no measurement for one profile also count as one entry listed twice.
         if (twice) list.push_back(monteCarlo("tran.sim", ""));
         const int result = server.GetMonteCarloController()->SetSpecifications(list);
         for (CMonteSpecification* item : list) delete item;
         return result;
       },
       "profile.monteCarlo.specifications[1]: tran.sim:: is listed twice"},
      {"two plotter measurements of one expression",
       [&](IQXServer& server, bool twice) {
         std::vector<CPplotSpecification*> list = {plotter("ac.sim", "gain")};
         // AC.sim differs from ac.sim only in case and names the same profile.
         if (twice) list.push_back(plotter("AC.sim", "gain"));
         const int result = server.GetPPlotController()->SetSpecifications(list);
         for (CPplotSpecification* item : list) delete item;
         return result;
       },
       "profile.parametricPlot.specifications[1]: AC.sim::gain is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no profile file, so written comes from this case alone.
    fs::remove(profilePath);
    auto server = MakeServer();
    ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim", "ac.sim"}), 0);
    ASSERT_EQ(c.set(*server, false), 0);
    ASSERT_EQ(server->WriteProfile(nullptr), 0) << LastError(*server);
    const std::string written = corvant::testing::ReadFile(profilePath);
    const std::string elsewhere = (folder / "elsewhere.qxp").string();

    // Setting the duplicate list is accepted; only the write refuses it.
    ASSERT_EQ(c.set(*server, true), 0);
    // The profile's own path and a new path must both be refused, and the text must name both the
    // entry and the target.
    for (const std::string& target : {profilePath, elsewhere}) {
      EXPECT_EQ(server->WriteProfile(target == profilePath ? nullptr : target.c_str()), status::kWriteFailed);
      const std::string error = LastError(*server);
      EXPECT_NE(error.find(c.named), std::string::npos) << error;
      EXPECT_NE(error.find(target), std::string::npos) << error;
    }
    // After both refusals the old file is unchanged and nothing was made at elsewhere.
    EXPECT_EQ(corvant::testing::ReadFile(profilePath), written);
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(std::distance(fs::directory_iterator(designFolder), {}), 2) << "no temporary file is left behind";

    // Setting the single list again replaces the duplicates, after which the write and a fresh
    // open both succeed.
    ASSERT_EQ(c.set(*server, false), 0);
    ASSERT_EQ(server->WriteProfile(nullptr), 0) << LastError(*server);
    auto reader = MakeServer();
    EXPECT_EQ(reader->OpenProfileFile(profilePath), 0) << LastError(*reader);
  }
}

TEST_F(ServerProfileTest, SavingElsewhereKeepsTheDesignFoundAndTheProfilesOwnPath) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  fs::create_directories(folder / "copies");
  std::string elsewhere = (folder / "copies" / "saved.qxp").string();
  // The design path is rewritten relative to the new place: from copies/saved.qxp it reads
  // ../filter/filter.cir.
  ASSERT_EQ(server->WriteProfile(elsewhere.c_str()), 0);
  EXPECT_NE(corvant::testing::ReadFile(elsewhere).find("\"design\": \"../filter/filter.cir\""), std::string::npos);
  EXPECT_FALSE(fs::exists(profilePath)) << "a save to another path leaves the profile's own file alone";
  auto reader = MakeServer();
  ASSERT_EQ(reader->OpenProfileFile(elsewhere), 0);
  std::string design;
  reader->GetProfileObject()->GetFilePath(1, design);
  // Opening the saved file resolves that relative path back to the netlist's full path.
  EXPECT_EQ(design, netlist);
}

// A profile worked on elsewhere (a private copy) keeps its design and its
// settings; a profile that does not read is no copy, and a copy that cannot
// be written says so, the open profile staying open either way.
TEST_F(ServerProfileTest, ACopyElsewhereOpensToTheSameProfileAndItsDesign) {
  auto writer = MakeServer();
  ASSERT_EQ(writer->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  FillThroughTheCalls(*writer);
  ASSERT_EQ(writer->WriteProfile(nullptr), 0);
  fs::create_directories(folder / "private");
  const std::string copy = (folder / "private" / "filter.qxp").string();

  auto server = MakeServer();
  // This server has no profile open, so the check and the copy work on files alone.
  ASSERT_EQ(server->CheckProfileFile(profilePath), 0);
  // The copy is rewritten rather than copied byte for byte: its design path is made relative to
  // private.
  ASSERT_EQ(server->CopyProfileFile(profilePath, copy), 0) << LastError(*server);
  EXPECT_NE(corvant::testing::ReadFile(copy).find("\"design\": \"../filter/filter.cir\""), std::string::npos);
  ASSERT_EQ(server->OpenProfileFile(copy), 0) << LastError(*server);
  std::string design;
  server->GetProfileObject()->GetFilePath(1, design);
  EXPECT_EQ(design, netlist);
  const std::string again = (folder / "private" / "again.qxp").string();
  ASSERT_EQ(server->WriteProfile(again.c_str()), 0);
  // A write from the opened copy gives the copy's bytes, so the open lost and changed nothing.
  EXPECT_EQ(corvant::testing::ReadFile(again), corvant::testing::ReadFile(copy)) << "the copy opened as it was written";
  int engine = -1;
  EXPECT_EQ(server->GetCurrentEngine(engine), 0);
  EXPECT_EQ(engine, 3);

  const std::string bad = folder.WriteFile("bad.qxp", "{\"format\": 9}").string();
  const std::string badCopy = (folder / "private" / "bad.qxp").string();
  // An unreadable source is refused with the open's reason, and no copy is made.
  EXPECT_EQ(server->CopyProfileFile(bad, badCopy), status::kProfileUnreadable);
  EXPECT_NE(LastError(*server).find("format 9"), std::string::npos) << LastError(*server);
  EXPECT_FALSE(fs::exists(badCopy));
  // A failing rename makes the copy's write fail after its temporary file was written, yet the
  // target must still not exist.
  steps->failing = FailingSteps::kRename;
  EXPECT_EQ(server->CopyProfileFile(profilePath, badCopy), status::kWriteFailed);
  EXPECT_NE(LastError(*server).find(badCopy), std::string::npos) << LastError(*server);
  EXPECT_FALSE(fs::exists(badCopy));
  steps->failing = FailingSteps::kNone;
  EXPECT_EQ(server->GetCurrentEngine(engine), 0);
  EXPECT_EQ(engine, 3) << "the profile open before stays open";
}

TEST_F(ServerProfileTest, SettingsAnswerWithTheServersLimits) {
  auto server = MakeServer();
  CMonteSettings* monte = nullptr;
  EXPECT_EQ(server->GetMonteCarloSettings(monte), status::kNoProfile);
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  ASSERT_EQ(server->GetMonteCarloSettings(monte), 0);
  int min = 0, max = 0;
  // The settings answer their own ranges; of these, only the minimum of 1 run is pinned here.
  EXPECT_EQ(monte->numOfRunsMinMax(min, max), 0);
  EXPECT_EQ(min, 1);
  CSensSettings* sens = nullptr;
  ASSERT_EQ(server->GetSensitivitySettings(sens), 0);
  double low = 0, high = 0;
  EXPECT_EQ(sens->sensVarMinMax(low, high), 0);
  // The sensitivity variation has an upper limit of 100.
  EXPECT_EQ(high, 100);

  std::vector<COptEngineData*> engines;
  ASSERT_EQ(server->GetOptimizerEngineData(engines), 0);
  std::vector<int> types;
  for (COptEngineData* engine : engines) {
    std::string name;
    engine->name(name);
    // Each engine's name maps back to its type, and the types must come out as 0 to 4 in order.
    types.push_back(COptEngineData::strToEngineType(name));
  }
  EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 4})) << "every engine has an option set to show";
  double runsMin = 0, runsMax = 0;
  EXPECT_EQ(engines[1]->randomNumOfRunsMinMax(runsMin, runsMax), 0);

  // Engines 3 and 4 are accepted elsewhere but 5 is refused; curve-fit mode 4 and save-mode index
  // 3 are refused too.
  EXPECT_EQ(server->SetCurrentEngine(5), status::kBadArguments);
  EXPECT_EQ(server->SetCurveFitErrorMode(4), status::kBadArguments);
  EXPECT_EQ(server->SetSaveMode(3, 1), status::kBadArguments);
  // Asking for index 3 does not fail; it answers 0.
  EXPECT_EQ(server->GetSaveMode(3), 0);
  EXPECT_EQ(server->SetSaveMode(0, 7), 0);
  // Mode 7 is stored as 1.
  EXPECT_EQ(server->GetSaveMode(0), 1) << "any save mode but 0 saves none";
  int engine = -1;
  EXPECT_EQ(server->GetRunEngine(0, engine), 0);
  // Only run index 0 answers an engine here.
  EXPECT_EQ(server->GetRunEngine(1, engine), status::kBadArguments);
  EXPECT_EQ(server->SetMonteCarloSettings(nullptr), status::kBadArguments);
}

// A page is an orientation of portrait or landscape with margins of 0 or
// more; any other is refused and the page kept stays as it was.
TEST_F(ServerProfileTest, APageSetIsPortraitOrLandscapeWithMarginsOfZeroOrMore) {
  auto server = MakeServer();
  // Orientation 1 is kept here. Orientations 0, 3 and -1 are refused below, and so is a margin of
  // -1 in any of the four places.
  const CPageSetupData kept = Page({1, 500, 1000, 500, 1000});
  EXPECT_EQ(server->SetPageSetup(&kept), status::kNoProfile);
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim"}), 0);
  CPageSetupData* page = nullptr;
  ASSERT_EQ(server->GetPageSetup(page), 0);
  // A new profile's page stays unset until one is set.
  EXPECT_TRUE(page->IsUnset()) << "a new profile keeps no page";
  ASSERT_EQ(server->SetPageSetup(&kept), 0);
  const std::vector<int> refused[] = {
      {0, 500, 1000, 500, 1000}, {3, 500, 1000, 500, 1000}, {-1, 0, 0, 0, 0},
      {2, -1, 1000, 500, 1000},  {2, 500, -1, 500, 1000},   {2, 500, 1000, -1, 1000},
      {2, 500, 1000, 500, -1},
  };
  for (const std::vector<int>& values : refused) {
    const CPageSetupData odd = Page(values);
    EXPECT_EQ(server->SetPageSetup(&odd), status::kBadArguments) << values[0] << " " << values[1];
  }
  EXPECT_EQ(server->SetPageSetup(nullptr), status::kBadArguments);
  ASSERT_EQ(server->GetPageSetup(page), 0);
  // After every refusal, nullptr included, the page first set is still kept.
  EXPECT_EQ(ValuesOf(*page), (std::vector<int>{1, 500, 1000, 500, 1000}));
}

TEST_F(ServerProfileTest, AProfileThatChoseNoSimulationProfilesUsesAllOfItsDesign) {
  auto server = MakeServer();
  // An empty list means every simulation profile of the design, and the fake has three.
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {}), 0);
  std::vector<CProfileData*> profiles;
  ASSERT_EQ(server->GetSimulationProfiles(profiles), 0);
  EXPECT_EQ(profiles.size(), 3u);
  // Setting a list afterwards narrows the profile to the one named.
  ASSERT_EQ(server->SetSimulationProfileList({"ac"}), 0);
  ASSERT_EQ(server->GetSimulationProfiles(profiles), 0);
  ASSERT_EQ(profiles.size(), 1u);
}

// One simulation profile named twice, by its two names, would have its two
// entries take each other's runs: a new profile with such a list is not
// opened, and the list of an open profile stays as it was, each saying why.
TEST_F(ServerProfileTest, AListNamingOneSimulationProfileTwiceIsRefusedNamingBoth) {
  auto server = MakeServer();
  const std::string why = "The simulation profiles tran.sim and TRAN are one simulation profile";
  // tran.sim and TRAN name one profile; the refused open leaves no profile open.
  EXPECT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim", "ac", "TRAN"}), status::kBadArguments);
  EXPECT_NE(LastError(*server).find(why), std::string::npos) << LastError(*server);
  EXPECT_FALSE(server->IsProfileOpen());

  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"tran.sim", "ac"}), 0);
  // The open profile refuses the same list and keeps the two entries set before.
  EXPECT_EQ(server->SetSimulationProfileList({"tran.sim", "ac", "TRAN"}), status::kBadArguments);
  EXPECT_NE(LastError(*server).find(why), std::string::npos) << LastError(*server);
  std::vector<CProfileData*> profiles;
  ASSERT_EQ(server->GetSimulationProfiles(profiles), 0);
  EXPECT_EQ(profiles.size(), 2u);
}

}  // namespace
}  // namespace corvant::server
