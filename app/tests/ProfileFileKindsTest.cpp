// Profiles of the kinds people keep, in batch runs and in the window: a
// private or shared profile keeps who may read it through the session and
// its save, and so do the logs and data folders made for it; a profile
// opened through a link is the file the link leads to; a profile that names
// an entry twice, a value it cannot take or a measurement longer than any
// expression is refused at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/QXOutputWnd.h"
#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinThread.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

struct Access {
  unsigned mode = 0;
  gid_t group = 0;
  bool operator==(const Access&) const = default;
};

Access AccessOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {static_cast<unsigned>(info.st_mode & 07777), info.st_gid};
}

std::ostream& operator<<(std::ostream& out, const Access& access) {
  return out << std::oct << access.mode << std::dec << " group " << access.group;
}

// A group the test's user is not in, which only a superuser can give a file.
constexpr gid_t kOtherGroup = 4242;

// The example's sensitivity analysis and a short Monte Carlo analysis, which
// keeps its runs in the data folder.
constexpr const char* kWithMonteCarlo =
    "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
    " \"sensitivity\": {\"settings\": {\"sensVar\": \"1\"}, \"specifications\": [{\"state\": true,\n"
    "  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]},\n"
    " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"1\"}, \"specifications\": [{\"state\": "
    "true,\n  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";

// A folder made for the profile may be entered by whoever may read it.
Access FolderAccess(const Access& profile) {
  return {profile.mode | 0700 | (profile.mode & 044) >> 2, profile.group};
}

// A batch run on the example with the given mode (and, when asked, a group
// the user is not in) keeps who may read it through the session and its
// save: the working copy, the saved profile and the backup have the
// profile's access, and so have the files and folders the runs make for it,
// since the logs and the data folder hold the results.
void ExpectModeAndGroupKept(unsigned mode, bool otherGroup) {
  ExampleProfile example(kWithMonteCarlo);
  ASSERT_EQ(::chmod(example.Path().c_str(), mode), 0);
  if (otherGroup) {
    ASSERT_EQ(::chown(example.Path().c_str(), ::geteuid(), kOtherGroup), 0);
  }
  const Access profile = AccessOf(example.Path());
  Access workingCopy;
  RunOptions options;
  options.ready = [&example](const std::string&) { return fs::exists(example / "filter.$xp"); };
  options.step = [&](qint64) { workingCopy = AccessOf(example / "filter.$xp"); };
  const ProgramRun run = RunProgram(
      {QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Run:MonteCarlo", "-Exit"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(example.Text().find("\"relSens\""), std::string::npos) << "saved";
  EXPECT_EQ(workingCopy, profile) << "the working copy, while the session lasts";
  EXPECT_EQ(AccessOf(example.Path()), profile) << "the saved profile";
  EXPECT_EQ(AccessOf(example.Path() + ".bak"), profile) << "the backup";
  for (const char* log : {"filter.sens.log", "filter.monte.log"}) EXPECT_EQ(AccessOf(example / log), profile) << log;
  for (const char* folder : {"filter-data", "filter-data/response"})
    EXPECT_EQ(AccessOf(example / folder), FolderAccess(profile)) << folder;
}

TEST(ProfileFileKinds, TheWorkingCopyTheSavedProfileAndTheBackupKeepTheProfilesMode) {
  struct Case {
    const char* what;
    unsigned mode;
  };
  const Case cases[] = {
      {"private results", 0600},
      {"results the group reads", 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectModeAndGroupKept(c.mode, false);
  }
}

TEST(ProfileFileKinds, TheWorkingCopyTheSavedProfileAndTheBackupKeepTheGroupTheProfileIsSharedWith) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a superuser can give the profile a group the user is not in";
  ExpectModeAndGroupKept(0664, true);
}

// A profile kept in one folder and linked from another.
class LinkedProfile {
 public:
  LinkedProfile() {
    fs::create_directory(m_example / "X");
    fs::create_symlink("../filter.qxp", Link());
  }
  const ExampleProfile& Example() const { return m_example; }
  std::string Link() const { return (m_example / "X" / "p.qxp").string(); }
  // The link is still the link, and nothing of the session went beside it.
  void ExpectLinkLeftAsItWas() const {
    EXPECT_TRUE(fs::is_symlink(Link()));
    EXPECT_EQ(fs::read_symlink(Link()), "../filter.qxp");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_example / "X"), {}), 1) << "the link alone in its folder";
  }

 private:
  ExampleProfile m_example;
};

TEST(ProfileFileKinds, ABatchRunOnALinkedProfileFindsTheDesignBesideItAndSavesIntoIt) {
  LinkedProfile linked;
  const ProgramRun run = RunProgram({QString::fromStdString(linked.Link()), "-Run:Sensitivity", "-Exit"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  EXPECT_NE(linked.Example().Text().find("\"relSens\""), std::string::npos) << "the target has the results";
  EXPECT_EQ(corvant::testing::ReadFile(linked.Example().Path() + ".bak"), ExampleProfile::kText);
  EXPECT_FALSE(fs::exists(linked.Example().Path() + ".lock"));
  linked.ExpectLinkLeftAsItWas();
}

TEST(ProfileFileKinds, TheWindowOpensALinkedProfileAsTheFileItLeadsToAndCtrlSSavesIntoIt) {
  LinkedProfile linked;
  std::string opened;
  std::string lockedWhileOpen;
  const int code = RunInProcess([&](CWnd& mainWindow) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(linked.Link().c_str()));
    ASSERT_NE(document, nullptr);
    while (corvant::mfc::PumpPendingMessages() > 0) {
    }
    opened = document->GetPathName().str();
    if (fs::exists(linked.Example().Path() + ".lock")) lockedWhileOpen = "beside the target";
    document->GetManager()->GetSensitivitySettings().SetVariation("7");
    document->SetModifiedFlag(TRUE);
    auto* frame = dynamic_cast<CFrameWnd*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    QTest::keyClick(frame->GetMainWindow(), Qt::Key_S, Qt::ControlModifier);
    while (corvant::mfc::PumpPendingMessages() > 0) {
    }
    EXPECT_FALSE(document->IsModified());
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fs::path(opened), fs::canonical(linked.Example().Path()));
  EXPECT_EQ(lockedWhileOpen, "beside the target");
  EXPECT_NE(linked.Example().Text().find("\"sensVar\": \"7\""), std::string::npos) << linked.Example().Text();
  EXPECT_EQ(corvant::testing::ReadFile(linked.Example().Path() + ".bak"), ExampleProfile::kText);
  linked.ExpectLinkLeftAsItWas();
}

// The example with a parametric plot section of its own.
std::string ProfileWithPlotter(const std::string& plotter) {
  std::string text = ExampleProfile::kText;
  text.erase(text.rfind('}'));
  return text + ",\n \"parametricPlot\": {" + plotter + "}}\n";
}

// The example with a Monte Carlo measurement of that many characters.
std::string ProfileWithMonteCarloMeasurement(std::size_t characters) {
  std::string text = ExampleProfile::kText;
  text.erase(text.rfind('}'));
  const std::string start = "Max(V(out))";
  return text + ",\n \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\"}, \"specifications\": [{\"state\": true, " +
         "\"profileName\": \"response.sim\", \"name\": \"" + start + std::string(characters - start.size(), '+') +
         "\"}]}}\n";
}

// Profiles the program refuses at once, naming what it cannot take: a plot
// that lists one item twice sent every open into an endless walk of its
// items, a plotter state other than on and off was taken without a word,
// and a measurement longer than any expression held a run for minutes.
struct RefusedProfile {
  const char* what;
  std::string text;
  const char* said;
};

std::vector<RefusedProfile> RefusedProfiles() {
  return {
      {"a plot item twice",
       ProfileWithPlotter("\"plotInfo\": {\"plots\": [{\"name\": \"Plot 1\", \"items\": [\n"
                          "  {\"name\": \"R1::r\", \"role\": \"X-Axis\"}, {\"name\": \"R1::r\", \"role\": "
                          "\"Parameter\"}]}]}"),
       "profile.parametricPlot.plotInfo.plots[0].items[1]: R1::r is listed twice, first as items[0]"},
      {"a swept parameter's state 7",
       ProfileWithPlotter("\"parameters\": [{\"state\": 1, \"refDes\": \"R1\", \"paramName\": \"r\"},\n"
                          "  {\"state\": 7, \"refDes\": \"R2\", \"paramName\": \"r\"}]"),
       "profile.parametricPlot.parameters[1].state: 7 is no state the plotter knows (0 off, 1 on)"},
      {"a plotted measurement's state -1",
       ProfileWithPlotter("\"specifications\": [{\"state\": -1, \"profileName\": \"response.sim\", "
                          "\"name\": \"HighCutoff(V(out),3)\"}]"),
       "profile.parametricPlot.specifications[0].state: -1 is no state the plotter knows (0 off, 1 on)"},
      {"a Monte Carlo measurement longer than any expression", ProfileWithMonteCarloMeasurement(4097),
       "profile.monteCarlo.specifications[0]: the measurement of response.sim \"Max(V(out))++"},
  };
}

TEST(ProfileFileKinds, ABatchRefusesAProfileWithAValueItCannotTake) {
  for (const RefusedProfile& refused : RefusedProfiles()) {
    SCOPED_TRACE(refused.what);
    ExampleProfile example(refused.text);
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"});
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
    EXPECT_NE(run.errors.find(refused.said), std::string::npos) << run.errors;
    EXPECT_EQ(example.Text(), refused.text);
    EXPECT_FALSE(fs::exists(example / "filter.$xp"));
    EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  }
}

TEST(ProfileFileKinds, TheWindowRefusesAProfileWithAValueItCannotTake) {
  for (const RefusedProfile& refused : RefusedProfiles()) {
    SCOPED_TRACE(refused.what);
    corvant::testing::ScriptedInteraction interaction;
    interaction.QueueMessageBoxAnswer(IDOK);
    ExampleProfile example(refused.text);
    CDocument* document = nullptr;
    std::string said;
    const int code = RunInProcess([&](CWnd& mainWindow) {
      document = AfxGetApp()->OpenDocumentFile(example.Path().c_str());
      if (auto* frame = dynamic_cast<CMainFrame*>(&mainWindow)) said = frame->GetOutput()->GetLastError();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(document, nullptr);
    EXPECT_NE(said.find(refused.said), std::string::npos) << said;
    ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
    EXPECT_NE(interaction.MessageBoxes()[0].text.find(example.Path()), std::string::npos);
    EXPECT_EQ(example.Text(), refused.text);
  }
}

}  // namespace
}  // namespace corvant::app::testing
