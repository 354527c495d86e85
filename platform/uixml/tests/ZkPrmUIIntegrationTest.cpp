/*
 * Tests CZkPrmUIIntegration without a toolkit frame: command texts, menus and key tables per
 * scope, toolbar entries, XML commands with their scripts and item updates, file loading, and the
 * program-wide instance. Most tests start from Sample, which loads the shared sample with the
 * shared rules. Scripts go to FakeTcl through an object pointer and a member function pointer;
 * FakeTcl answers from its table and records each script. A file that fails to load must leave the
 * last good description in place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/uixml/tests/UIXmlSample.h"

namespace zk::testing {
namespace {

using corvant::testing::ScriptedInteraction;
using corvant::testing::TempDir;

// A failed load is reported but the object is still returned, so each test's own expectations show
// the effect.
CZkPrmUIIntegration Sample() {
  CZkPrmUIIntegration integration(kFirstXmlCommand, kLastXmlCommand, kBaseId, kProduct);
  std::string error;
  EXPECT_TRUE(integration.LoadToolXML(kSampleXml, &error)) << error;
  return integration;
}

// The menu as lines, one an item, indented by depth: "text id" for a
// command, "text:" for a popup, "-" for a separator.
std::vector<std::string> Outline(HMENU menu, const std::string& indent = "") {
  std::vector<std::string> lines;
  CMenu* wrapper = CMenu::FromHandle(menu);
  for (UINT i = 0; i < wrapper->GetMenuItemCount(); ++i) {
    CString text;
    wrapper->GetMenuString(i, text, MF_BYPOSITION);
    const UINT state = wrapper->GetMenuState(i, MF_BYPOSITION);
    // Separators are checked first. A popup's text gets a colon, and its items follow two spaces
    // deeper.
    if (state & MF_SEPARATOR) {
      lines.push_back(indent + "-");
    } else if (CMenu* sub = wrapper->GetSubMenu(static_cast<int>(i))) {
      lines.push_back(indent + text.str() + ":");
      for (const std::string& line : Outline(sub->GetSafeHmenu(), indent + "  ")) lines.push_back(line);
    } else {
      // The string holds the item text, a tab and any key, followed by a space and the command id.
      lines.push_back(indent + text.str() + " " + std::to_string(wrapper->GetMenuItemID(static_cast<int>(i))));
    }
  }
  return lines;
}

TEST(CZkPrmUIIntegration, GivesEachCommandsTextsEitherOfWhichMayBeMissing) {
  CZkPrmUIIntegration integration = Sample();
  EXPECT_STREQ(integration.GetToolTipMassage(57601), "Open");
  EXPECT_STREQ(integration.GetStatusMsg(57601), "Open an existing profile");
  // Entities are decoded, so "&amp;" in the tooltip reads back as a single "&".
  EXPECT_STREQ(integration.GetToolTipMassage(57603), "Save & keep");
  // A text the XML leaves out gives nullptr, as does an id with no command at all.
  EXPECT_EQ(integration.GetStatusMsg(57603), nullptr);
  EXPECT_EQ(integration.GetToolTipMassage(19000), nullptr);
  EXPECT_STREQ(integration.GetStatusMsg(19000), "Say hello");
  EXPECT_EQ(integration.GetStatusMsg(4711), nullptr);
}

TEST(CZkPrmUIIntegration, CommandTextsAloneComeFromALenientXmlAndABadOneAddsNothing) {
  CZkPrmUIIntegration integration;
  // This lenient form takes a bare commands root without product or version, and finds commands
  // inside other elements too; here 312 sits inside a toolbar.
  ASSERT_TRUE(integration.LoadCommandTexts(R"(<?xml version="1.0"?>
    <commands>
      <command id="309" tooltip="Start" status="Start the analysis"/>
      <toolbar name="ignored"><command id="312" status="Stop &amp; wait"/></toolbar>
    </commands>)"));
  EXPECT_STREQ(integration.GetToolTipMassage(309), "Start");
  EXPECT_STREQ(integration.GetStatusMsg(312), "Stop & wait");
  EXPECT_EQ(integration.GetToolTipMassage(312), nullptr);
  // A second load merges: it replaces only the texts it gives and keeps the others.
  ASSERT_TRUE(integration.LoadCommandTexts("<commands><command id='309' tooltip='Go'/></commands>"));
  EXPECT_STREQ(integration.GetToolTipMassage(309), "Go");
  EXPECT_STREQ(integration.GetStatusMsg(309), "Start the analysis") << "a text not given again stays";

  const struct {
    const char* xml;
    const char* reason;
  } cases[] = {
      {"<commands><command id='2' tooltip='two'/><command id='x'/></commands>", "a command needs a numeric id"},
      {"<commands><command id='2' tooltip='two'/>", "line 1:"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(integration.LoadCommandTexts(c.xml, &error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(integration.GetToolTipMassage(2), nullptr) << c.xml;
  }
}

TEST(CZkPrmUIIntegration, EachScopeGetsItsMenuWithItsKeysAndTidySeparators) {
  CZkPrmUIIntegration integration = Sample();
  HMENU standard = integration.PopulateMenus(nullptr, CZkPrmString("Default"));
  // Default drops the Profile items and the Tools popup, and Window drops out once its only item
  // goes. The separator stays because items remain on both sides of it.
  EXPECT_EQ(Outline(standard), (std::vector<std::string>{
                                   "&File:",
                                   "  &Open...\tCtrl+O 57601",
                                   "  -",
                                   "  E&xit 57665",
                               }))
      << "the Profile popups and the Window popup left empty go";
  ::DestroyMenu(standard);

  // The empty scope keeps every item. Both Ctrl+S keys apply, each shown on its own command, and
  // Run's F9 comes from its own text.
  HMENU every = integration.OnMenuScopeChange(CZkPrmString(""));
  EXPECT_EQ(integration.GetMenuScope().Value(), "");
  EXPECT_EQ(Outline(every), (std::vector<std::string>{
                                "&File:",
                                "  &Open...\tCtrl+O 57601",
                                "  &Save\tCtrl+S 57603",
                                "  -",
                                "  E&xit 57665",
                                "&Tools:",
                                "  &Hello\tCtrl+S 19000",
                                "  -",
                                "  &More:",
                                "    &Run\tF9 19001",
                                "&Window:",
                                "  &Cascade 57650",
                            }));
  ::DestroyMenu(every);

  HMENU profile = integration.OnMenuScopeChange(CZkPrmString("Profile"));
  EXPECT_EQ(integration.GetMenuScope().Value(), "Profile");
  const std::vector<std::string> lines = Outline(profile);
  EXPECT_EQ(lines[2], "  &Save\tCtrl+S 57603");
  EXPECT_EQ(lines[6], "  &Hello 19000") << "Ctrl+S is another command's key in this scope";
  ::DestroyMenu(profile);
}

TEST(CZkPrmUIIntegration, AFramesMenuIsReplacedAndOwnedByTheFrame) {
  CZkPrmUIIntegration integration = Sample();
  CFrameWnd frame;
  HMENU old = ::CreateMenu();
  frame.m_hMenuDefault = old;
  // Given a frame, the new menu replaces m_hMenuDefault and the old menu is destroyed.
  HMENU menu = integration.PopulateMenus(&frame, CZkPrmString("Default"));
  EXPECT_EQ(frame.m_hMenuDefault, menu);
  EXPECT_FALSE(::IsMenu(old));
  ::DestroyMenu(menu);
  // The handle is cleared because the test has already destroyed that menu itself.
  frame.m_hMenuDefault = nullptr;
}

TEST(CZkPrmUIIntegration, EachScopeGetsItsKeyTable) {
  CZkPrmUIIntegration integration = Sample();
  const auto commandsOf = [&integration](const char* scope) {
    // A key without a scope is in every table, and a scoped key only in its scope's table. An
    // unknown scope gets the unscoped keys alone, in XML order.
    HACCEL table = integration.LoadAcceleratorTable(CZkPrmString(scope));
    std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTable(table, nullptr, 0)));
    CopyAcceleratorTable(table, keys.data(), static_cast<int>(keys.size()));
    DestroyAcceleratorTable(table);
    std::vector<int> commands;
    for (const ACCEL& key : keys) commands.push_back(key.cmd);
    return commands;
  };
  EXPECT_EQ(commandsOf("Default"), (std::vector<int>{57601, 19000}));
  EXPECT_EQ(commandsOf("Profile"), (std::vector<int>{57601, 57603}));
  EXPECT_EQ(commandsOf("Other"), (std::vector<int>{57601}));
  CZkPrmUIIntegration empty;
  // With nothing loaded there is no table at all, not an empty one.
  EXPECT_EQ(empty.LoadAcceleratorTable(CZkPrmString("Default")), nullptr);
}

TEST(CZkPrmUIIntegration, ToolbarEntriesAndTheCustomisableToolbarsComeFromTheXml) {
  CZkPrmUIIntegration integration = Sample();
  const ZkPrmToolbarButton* entries = integration.GetToolbarButtons();
  // Only combo and split buttons get entries: kind 1 for the combo, kind 2 for the split; plain
  // buttons have none.
  ASSERT_EQ(entries[0].nKind, 1);
  EXPECT_EQ(entries[0].nID, 313u);
  EXPECT_EQ(entries[0].nControlID, 254u);
  EXPECT_EQ(entries[1].nKind, 2);
  EXPECT_EQ(entries[1].nID, 309u);
  EXPECT_EQ(entries[2].nKind, 0) << "a zero entry ends the list";

  const std::vector<ZkPrmToolbarInfo> toolbars = integration.GetCustomizableToolbars();
  // Hidden is left out for not being customisable, and separators are dropped from the item lists.
  ASSERT_EQ(toolbars.size(), 2u);
  EXPECT_TRUE(toolbars[0].name == "File");
  EXPECT_EQ(toolbars[0].id, kBaseId);
  EXPECT_EQ(toolbars[0].items, (std::vector<UINT>{57601, 57603}));
  EXPECT_TRUE(toolbars[1].name == "Analysis");
  EXPECT_EQ(toolbars[1].items, (std::vector<UINT>{313, 309, 32887})) << "offered-only buttons too";
  EXPECT_EQ(CZkPrmUIIntegration().GetToolbarButtons()->nKind, 0);
}

// A runner that answers scripts from a table and records them.
struct FakeTcl {
  // Maps a script text to the code and result it returns. An unknown script gets code 1 and
  // "invalid command name"; a nonzero code marks a failure.
  std::map<std::string, std::pair<int, std::string>> answers;
  std::vector<std::string> ran;
  int Evaluate(const char* script, std::string* result) {
    ran.push_back(script);
    auto found = answers.find(script);
    const auto answer = found == answers.end() ? std::make_pair(1, std::string("invalid command name")) : found->second;
    if (result) *result = answer.second;
    return answer.first;
  }
};

// The state an update left on an item.
struct RecordedCmdUI : CCmdUI {
  void Enable(BOOL bOn) override { enabled = bOn; }
  void SetCheck(int nCheck) override { checked = nCheck; }
  // Both fields start at -1, so a test can tell an untouched item from one set to FALSE or 0.
  BOOL enabled = -1;
  int checked = -1;
};

TEST(CZkPrmUIIntegration, AnXmlCommandRunsItsActionAndAFailedOneIsShown) {
  ScriptedInteraction interaction;
  CZkPrmUIIntegration integration = Sample();
  FakeTcl tcl;
  tcl.answers["set greeting hello"] = {0, "hello"};
  CWnd mainWnd;
  EXPECT_TRUE(integration.OnCommandXMLResourceInRange(19000, &mainWnd, &tcl, &FakeTcl::Evaluate));
  EXPECT_EQ(tcl.ran, std::vector<std::string>{"set greeting hello"});
  EXPECT_TRUE(interaction.MessageBoxes().empty());

  interaction.QueueMessageBoxAnswer(IDOK);
  // A failing script still counts as handled. Its result text is shown in an error message box,
  // which the queued IDOK answers.
  EXPECT_TRUE(integration.OnCommandXMLResourceInRange(19001, &mainWnd, &tcl, &FakeTcl::Evaluate));
  ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction.MessageBoxes()[0].text.find("invalid command name"), std::string::npos);
  EXPECT_TRUE(interaction.MessageBoxes()[0].style & MB_ICONERROR);

  tcl.ran.clear();
  // Each of these is refused before any script runs: a command without an action, an id not in the
  // XML, an id outside the range, and a null runner object.
  EXPECT_FALSE(integration.OnCommandXMLResourceInRange(19002, &mainWnd, &tcl, &FakeTcl::Evaluate)) << "no action";
  EXPECT_FALSE(integration.OnCommandXMLResourceInRange(19999, &mainWnd, &tcl, &FakeTcl::Evaluate)) << "not in the XML";
  EXPECT_FALSE(integration.OnCommandXMLResourceInRange(57601, &mainWnd, &tcl, &FakeTcl::Evaluate))
      << "outside the range";
  EXPECT_FALSE(
      integration.OnCommandXMLResourceInRange(19000, &mainWnd, static_cast<FakeTcl*>(nullptr), &FakeTcl::Evaluate))
      << "without an action manager nothing happens";
  EXPECT_TRUE(tcl.ran.empty());
}

TEST(CZkPrmUIIntegration, AnXmlCommandsItemFollowsItsScripts) {
  CZkPrmUIIntegration integration = Sample();
  // A failing script, with a nonzero code, gives false whatever its text. Of the texts used here,
  // "1", "yes" and "-2" count as true, and "0", "False", "off" and "maybe" as false.
  const struct {
    UINT id;
    std::pair<int, std::string> can;
    std::pair<int, std::string> on;
    BOOL enabled;
    int checked;
  } cases[] = {
      {19000, {0, "0"}, {0, "1"}, TRUE, 0},  // an action without scripts: enabled, unchecked
      {19001, {0, "1"}, {0, "yes"}, TRUE, 1},        {19001, {0, "False"}, {0, "off"}, FALSE, 0},
      {19001, {1, "error"}, {0, "maybe"}, FALSE, 0}, {19001, {0, "-2"}, {1, "1"}, TRUE, 0},
      {19002, {0, "1"}, {0, "1"}, FALSE, 0},  // no action
      {19500, {0, "1"}, {0, "1"}, FALSE, 0},  // not in the XML
  };
  for (const auto& c : cases) {
    FakeTcl tcl;
    tcl.answers["can"] = c.can;
    tcl.answers["on"] = c.on;
    RecordedCmdUI item;
    item.m_nID = c.id;
    // Any id in the range is handled, even one the XML lacks, and is then disabled. An id outside
    // the range returns false and leaves the item untouched.
    EXPECT_TRUE(integration.OnUpdateXMLResourceInRange(&item, nullptr, &tcl, &FakeTcl::Evaluate));
    EXPECT_EQ(item.enabled, c.enabled) << c.id << " " << c.can.second;
    EXPECT_EQ(item.checked, c.checked) << c.id << " " << c.on.second;
  }
  RecordedCmdUI outside;
  outside.m_nID = 57601;
  FakeTcl tcl;
  EXPECT_FALSE(integration.OnUpdateXMLResourceInRange(&outside, nullptr, &tcl, &FakeTcl::Evaluate));
  EXPECT_EQ(outside.enabled, -1);
}

TEST(CZkPrmUIIntegration, AToolXmlFileThatCannotBeReadChangesNothing) {
  TempDir dir;
  CZkPrmUIIntegration integration(kFirstXmlCommand, kLastXmlCommand, kBaseId, kProduct);
  const std::string good = (dir / "good.xml").string();
  std::ofstream(good) << kSampleXml;
  // A good load leaves the error empty. A later failed load sets the error but keeps the good
  // description.
  ASSERT_TRUE(integration.LoadToolXMLFile(good.c_str())) << integration.GetLoadError();
  EXPECT_TRUE(integration.GetLoadError().empty());

  const std::string bad = (dir / "bad.xml").string();
  std::string broken = kSampleXml;
  // Half the sample ends in the middle of an element, so reading fails; the error starts with the
  // path and ", line ".
  broken.resize(broken.size() / 2);
  std::ofstream(bad) << broken;
  EXPECT_FALSE(integration.LoadToolXMLFile(bad.c_str()));
  EXPECT_EQ(integration.GetLoadError().rfind(bad + ", line ", 0), 0u) << integration.GetLoadError();
  EXPECT_FALSE(integration.LoadToolXMLFile((dir / "missing.xml").string().c_str()));
  // A file that cannot be read gives "cannot read" and the path, with no line.
  EXPECT_EQ(integration.GetLoadError(), "cannot read " + (dir / "missing.xml").string());

  // Everything of the good file is still there, nothing of the bad one.
  EXPECT_STREQ(integration.GetToolTipMassage(57601), "Open");
  EXPECT_EQ(integration.GetToolbarButtons()[0].nID, 313u);
  HMENU menu = integration.PopulateMenus(nullptr, CZkPrmString(""));
  // The empty scope shows all twelve lines of the good file's menus.
  EXPECT_EQ(Outline(menu).size(), 12u);
  ::DestroyMenu(menu);
}

TEST(CZkPrmUIIntegration, TheProgramHasOneObject) {
  // The first call makes the object from its arguments. Later calls return that object and ignore
  // their own arguments until ReleaseInstance.
  CZkPrmUIIntegration* first = CZkPrmUIIntegration::GetInstance(19000, 20000, 0xE800, kProduct);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CZkPrmUIIntegration::GetInstance(1, 2, 3, "other"), first);
  EXPECT_TRUE(first->IsXMLCommand(19000));
  EXPECT_TRUE(first->IsXMLCommand(20000));
  EXPECT_FALSE(first->IsXMLCommand(20001));
  CZkPrmUIIntegration::ReleaseInstance();
  // After the release, a new call makes a fresh object with the new range, 1 to 2.
  CZkPrmUIIntegration* second = CZkPrmUIIntegration::GetInstance(1, 2, 3, "other");
  EXPECT_FALSE(second->IsXMLCommand(19000));
  CZkPrmUIIntegration::ReleaseInstance();
}

}  // namespace
}  // namespace zk::testing
