// The served objects on a private session bus, called by dbus-send from
// another process: the user-interface object opens the filter example and,
// asked for a profile that does not open, answers a failure and leaves it
// open; the link answers the run state, and the dispatch layer refuses bad
// calls.

#include <sys/stat.h>

#include <QRegularExpression>
#include <algorithm>
#include <filesystem>

#include "app/automation/AutomationStartup.h"
#include "app/tests/AutomationTestSupport.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;
using corvant::com::testing::BusReply;
using corvant::com::testing::PrivateBus;

class AutomationBusTest : public AutomationTest {
 protected:
  void SetUp() override {
    if (!PrivateBus::Available()) GTEST_SKIP() << PrivateBus::kMissing;
    ASSERT_TRUE(m_bus.Start());
    ASSERT_TRUE(StartAutomation(&m_host, false));
    ASSERT_TRUE(IsAutomationExported());
  }
  void TearDown() override {
    StopAutomation();
    m_bus.Stop();
  }

  BusReply Call(const char* coclass, const char* interface, const char* member, const QStringList& args) {
    return m_bus.Send(QStringList{"--dest=org.corvant.Corvant", QString("/org/corvant/Corvant/") + coclass,
                                  QString("org.corvant.Corvant.") + interface + "." + member} +
                      args);
  }

  PrivateBus m_bus;
};

TEST_F(AutomationBusTest, AnotherProgramOpensTheFilterExampleThroughTheUserInterfaceObject) {
  m_fake.Uninstall();
  const fs::path design = corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  const QString named = QString::fromStdString((design / "sallen_key.cir").string());

  BusReply reply = Call("Document", "ICorvant", "OpenProfile", {"string:" + named, "string:response.sim|step.sim"});
  ASSERT_EQ(reply.exitCode, 0) << reply.output.toStdString();
  EXPECT_TRUE(reply.output.contains("int32 0")) << reply.output.toStdString();
  Pump();
  CCorvantDoc* document = OpenDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), (design / "sallen_key.qxp").string().c_str());
  EXPECT_GT(Manager()->GetSimulationProfileName(0).GetLength(), 0);
}

// Another program names the open profile by other paths (through "..", a
// link to its folder): the program knows its own profile by the file, keeps
// it open as it is and asks nothing (no read-only open of its own lock).
TEST_F(AutomationBusTest, TheOpenProfileNamedByAnotherPathStaysOpenWithoutAQuestion) {
  m_fake.Uninstall();
  const fs::path design = corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  const std::string profile = (design / "sallen_key.qxp").string();
  fs::create_directory_symlink(design, m_dir / "linked");
  const auto open = [this](const std::string& name) {
    return Call("Document", "ICorvant", "OpenProfile",
                {QString::fromStdString("string:" + name), QString::fromStdString("string:")});
  };
  ASSERT_EQ(open(profile).exitCode, 0);
  Pump();
  CCorvantDoc* document = OpenDocument();
  ASSERT_NE(document, nullptr);
  for (const fs::path& other : {design / ".." / "sallen_key" / "sallen_key.qxp", m_dir / "linked" / "sallen_key.qxp"}) {
    SCOPED_TRACE(other.string());
    m_interaction.ClearShown();
    const BusReply reply = open(other.string());
    EXPECT_TRUE(reply.output.contains("int32 0")) << reply.output.toStdString();
    Pump();
    EXPECT_TRUE(m_interaction.MessageBoxes().empty()) << m_interaction.MessageBoxes().front().text;
    EXPECT_EQ(OpenDocument(), document);
    EXPECT_FALSE(document->IsOpenedReadOnly());
    EXPECT_EQ(document->GetPathName(), profile.c_str());
    EXPECT_TRUE(fs::exists(design / "sallen_key.$xp"));
  }
  m_pTemplate->CloseAllDocuments(FALSE);
}

// Another program asks for profiles that do not open: it hears a failure,
// and the filter example stays open, with its working copy and lock,
// through the real server.
TEST_F(AutomationBusTest, AProfileThatDoesNotOpenIsAnsweredWithAFailureAndLeavesTheOpenOneOpen) {
  m_fake.Uninstall();
  const fs::path design = corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  const std::string profile = (design / "sallen_key.qxp").string();
  const auto open = [this](const std::string& name, const std::string& list = {}) {
    return Call("Document", "ICorvant", "OpenProfile",
                {QString::fromStdString("string:" + name), QString::fromStdString("string:" + list)});
  };
  ASSERT_EQ(open(profile).exitCode, 0);
  Pump();
  ASSERT_NE(OpenDocument(), nullptr);
  corvant::testing::WriteFile(design / "notes.qxp", "some notes");
  corvant::testing::WriteFile(design / "garbage.qxp", R"({"format": 1, "design": )");
  fs::create_directory(design / "folder.qxp");
  ASSERT_EQ(::mkfifo((design / "fifo.qxp").c_str(), 0600), 0);
  // A profile that lists one plot item twice, asked for with the simulation
  // profiles it is to have.
  corvant::testing::WriteFile(design / "twice.qxp",
                              R"({"format": 2, "design": "sallen_key.cir", "parametricPlot": {"plotInfo": {"plots": [
                              {"name": "Plot 1", "items": [{"name": "R1::r"}, {"name": "R1::r"}]}]}}})");
  struct Asked {
    std::string name;
    std::string list;
    const char* answer;
  };
  const Asked names[] = {{(design / std::string(65000, 'x')).string(), "", "int32 -2147024809"},
                         {(design / "notes.qxp").string(), "", "int32 -2147467259"},
                         {(design / "garbage.qxp").string(), "", "int32 -2147467259"},
                         {(design / "folder.qxp").string(), "", "int32 -2147467259"},
                         {(design / "fifo.qxp").string(), "", "int32 -2147467259"},
                         {(design / "missing.txt").string(), "", "int32 -2147024894"},
                         {(design / "twice.cir").string(), "response.sim", "int32 -2147467259"}};
  for (const auto& [name, list, answer] : names) {
    SCOPED_TRACE(name.substr(name.size() - std::min<size_t>(name.size(), 12)));
    const BusReply reply = open(name, list);
    EXPECT_TRUE(reply.output.contains(answer)) << reply.output.toStdString();
    Pump();
    ASSERT_NE(OpenDocument(), nullptr);
    EXPECT_EQ(OpenDocument()->GetPathName(), profile.c_str());
    EXPECT_TRUE(fs::exists(design / "sallen_key.$xp"));
    EXPECT_TRUE(fs::exists(profile + ".lock"));
  }
  m_pTemplate->CloseAllDocuments(FALSE);
}

// A profile that the command line opens, whatever its extension, another
// program opens too: a copy of the example as "filter.json", then as
// "filter" (each in a folder of its own), each answered 0 and open after
// the call.
TEST_F(AutomationBusTest, AProfileOfAnyExtensionThatTheCommandLineOpensOpens) {
  m_fake.Uninstall();
  for (const char* name : {"filter.json", "filter"}) {
    SCOPED_TRACE(name);
    const fs::path design = corvant::testing::CopyExample("sallen_key", m_dir / (std::string(name) + "-design"));
    const fs::path profile = design / name;
    fs::copy_file(design / "sallen_key.qxp", profile);
    const BusReply reply = Call("Document", "ICorvant", "OpenProfile",
                                {QString::fromStdString("string:" + profile.string()), "string:"});
    EXPECT_TRUE(reply.output.contains("int32 0")) << reply.output.toStdString();
    Pump();
    ASSERT_NE(OpenDocument(), nullptr);
    EXPECT_EQ(OpenDocument()->GetPathName(), profile.string().c_str());
    EXPECT_TRUE(fs::exists(profile.string() + ".lock"));
  }
  m_pTemplate->CloseAllDocuments(FALSE);
}

// Another program names a design or a profile: a design's name (the
// netlist's extension) opens the profile beside it, with a list of
// simulation profiles or without one; any other name opens as it is,
// whatever its extension; a name whose profile is not there is answered
// "file not found" and opens nothing. Each in a copy of the example of its
// own, with nothing open before.
TEST_F(AutomationBusTest, ADesignsNameOpensTheProfileBesideItAndAnyOtherNameOpensAsItIs) {
  m_fake.Uninstall();
  struct Case {
    const char* what;
    const char* name;
    const char* list;
    const char* answer;
    const char* opened;  // null: none
  };
  const Case cases[] = {
      {"the design", "sallen_key.cir", "", "int32 0", "sallen_key.qxp"},
      {"the design with a list", "sallen_key.cir", "response.sim|step.sim", "int32 0", "sallen_key.qxp"},
      {"the profile", "sallen_key.qxp", "", "int32 0", "sallen_key.qxp"},
      {"a copy of the profile as copy.json", "copy.json", "", "int32 0", "copy.json"},
      {"a missing profile", "missing.qxp", "", "int32 -2147024894", nullptr},
      {"a design without a profile beside it", "other.cir", "", "int32 -2147024894", nullptr},
  };
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path design =
        corvant::testing::CopyExample("sallen_key", m_dir / ("design" + std::to_string(++folder)));
    fs::copy_file(design / "sallen_key.qxp", design / "copy.json");
    fs::copy_file(design / "sallen_key.cir", design / "other.cir");
    const BusReply reply = Call("Document", "ICorvant", "OpenProfile",
                                {QString::fromStdString("string:" + (design / c.name).string()),
                                 QString("string:") + c.list});
    EXPECT_TRUE(reply.output.contains(c.answer)) << reply.output.toStdString();
    Pump();
    if (!c.opened) {
      EXPECT_EQ(OpenDocument(), nullptr);
      continue;
    }
    ASSERT_NE(OpenDocument(), nullptr);
    EXPECT_EQ(OpenDocument()->GetPathName(), (design / c.opened).string().c_str());
    EXPECT_GT(Manager()->GetSimulationProfileName(0).GetLength(), 0);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

TEST_F(AutomationBusTest, TheLinkAnswersTheRunStateOverTheBus) {
  BusReply reply = Call("QXSimMgrLink", "IQXSimMgrLink", "runStatus", {});
  EXPECT_TRUE(reply.output.contains(QRegularExpression("int32 0\\s+int32 0"))) << reply.output.toStdString();
  reply = Call("QXSimMgrLink", "IQXSimMgrLink", "connectionCheck", {});
  EXPECT_TRUE(reply.output.contains("int32 0")) << reply.output.toStdString();
}

TEST_F(AutomationBusTest, BadCallsAreRefusedBeforeAnyMemberRuns) {
  struct Case {
    const char* member;
    QStringList args;
    QString answer;
  };
  const Case cases[] = {
      {"OpenProfile", {"array:string:a,b", "string:x"}, "InvalidArgs: argument 1"},
      {"OpenProfile", {"string:x"}, "wrong number of arguments"},
      {"OpenProfile", {"string:", "string:"}, "int32 -2147024809"},
      {"ShowSmokeWindow", {"int32:70000"}, "argument 1 is out of range"},
  };
  for (const Case& c : cases) {
    BusReply reply = Call("Document", "ICorvant", c.member, c.args);
    EXPECT_TRUE(reply.output.contains(c.answer)) << c.member << ": " << reply.output.toStdString();
  }
  Pump();
  EXPECT_EQ(OpenDocument(), nullptr);
}

}  // namespace
}  // namespace corvant::app::testing
