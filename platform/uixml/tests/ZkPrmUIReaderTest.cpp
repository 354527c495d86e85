/*
 * Checks ReadUIDescription against the shared sample document and against small inline documents.
 * The first test reads every section of the sample. The second shows that an empty document under
 * empty rules succeeds and clears what was there. A table of bad inputs expects an exact error
 * text with its line number, and a description left as it was. The last test shows that one key
 * may appear in several scopes.
 */
#include <gtest/gtest.h>

#include "platform/uixml/tests/UIXmlSample.h"

namespace zk::testing {
namespace {

using Kind = ZkPrmMenuNode::Kind;

TEST(ZkPrmUIReader, ReadsCommandsMenusKeysToolbarsAndBitmaps) {
  ZkPrmUIDescription read;
  std::string error;
  // ASSERT rather than EXPECT, so that the at() lookups below never run on a failed read; the
  // reader's message is printed with the failure.
  ASSERT_TRUE(ReadUIDescription(kSampleXml, SampleRules(), read, &error)) << error;

  ASSERT_EQ(read.commands.size(), 5u);
  const ZkPrmCommand& open = read.commands.at(57601);
  EXPECT_EQ(open.tooltip, "Open");
  EXPECT_EQ(open.status, "Open an existing profile");
  EXPECT_EQ(read.commands.at(57603).tooltip, "Save & keep");
  // Command 57603 has a tooltip but no status, so status tests false, unlike 57601 whose status
  // holds text.
  EXPECT_FALSE(read.commands.at(57603).status);
  const ZkPrmCommand& run = read.commands.at(19001);
  EXPECT_EQ(run.action, "run");
  EXPECT_EQ(run.enable, "can");
  EXPECT_EQ(run.check, "on");

  ASSERT_EQ(read.menuBar.size(), 3u);
  const ZkPrmMenuNode& file = read.menuBar[0];
  EXPECT_EQ(file.kind, Kind::kPopup);
  EXPECT_EQ(file.text, "&File");
  ASSERT_EQ(file.children.size(), 4u);
  // Menu items carry the command id and the scope given in the document; index 2 shows that a
  // separator keeps its place among the children.
  EXPECT_EQ(file.children[1].command, 57603u);
  EXPECT_EQ(file.children[1].scope, "Profile");
  EXPECT_EQ(file.children[2].kind, Kind::kSeparator);
  // A popup may nest inside a popup. The item text keeps the tab and the key text after it exactly
  // as written.
  const ZkPrmMenuNode& more = read.menuBar[1].children[2];
  EXPECT_EQ(more.kind, Kind::kPopup);
  EXPECT_EQ(more.children[0].text, "&Run\tF9");

  ASSERT_EQ(read.keys.size(), 3u);
  // The key text is turned into accelerator flags: a Ctrl key becomes FVIRTKEY plus FCONTROL, with
  // the letter stored as its upper-case code.
  EXPECT_EQ(read.keys[0].key.fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(read.keys[0].key.key, 'O');
  EXPECT_EQ(read.keys[0].key.cmd, 57601);
  EXPECT_EQ(read.keys[2].scope, "Default");

  ASSERT_EQ(read.toolbars.size(), 3u);
  const ZkPrmToolbar& fileBar = read.toolbars[0];
  // The toolbar id is derived from position when none is given. Toolbar 0 gets kBaseId, the second
  // has its own 59397, and the third gets kBaseId + 2, not kBaseId + 1.
  EXPECT_EQ(fileBar.id, kBaseId) << "the first toolbar without an id gets the base id";
  EXPECT_EQ(fileBar.dock, ZkPrmToolbar::Dock::kTop);
  EXPECT_TRUE(fileBar.customisable);
  ASSERT_EQ(fileBar.items.size(), 3u);
  // This toolbar item carries no command, and reads as 0.
  EXPECT_EQ(fileBar.items[1].command, 0u);
  const ZkPrmToolbar& analysis = read.toolbars[1];
  EXPECT_EQ(analysis.id, 59397u);
  EXPECT_EQ(analysis.dock, ZkPrmToolbar::Dock::kLeft);
  // A combo item fills the button record's kind, command, style, control id, width and control
  // style from its attributes.
  const ZkPrmToolbarButton& combo = analysis.items[0].button;
  EXPECT_EQ(combo.nKind, 1);
  EXPECT_EQ(combo.nID, 313u);
  EXPECT_EQ(combo.nStyle, 0x30000000u);
  EXPECT_EQ(combo.nControlID, 254u);
  EXPECT_EQ(combo.nWidth, 120);
  EXPECT_EQ(combo.dwControlStyle, 515u);
  EXPECT_EQ(analysis.items[1].button.nKind, 2);
  EXPECT_EQ(analysis.items[1].button.nStyle, 4u);
  // An item may be read but not shown; this one also has kind 0.
  EXPECT_FALSE(analysis.items[2].shown);
  EXPECT_EQ(analysis.items[2].button.nKind, 0);
  EXPECT_EQ(read.toolbars[2].id, kBaseId + 2) << "base id plus the toolbar's position";
  EXPECT_FALSE(read.toolbars[2].customisable);

  ASSERT_EQ(read.bitmaps.size(), 2u);
  EXPECT_EQ(read.bitmaps[0].resource, 128u);
  EXPECT_EQ(read.bitmaps[0].use, ZkPrmBitmap::kToolbars);
  EXPECT_EQ(read.bitmaps[1].use, ZkPrmBitmap::kMenus);
  // A bitmap keeps the commands of its images in document order.
  EXPECT_EQ(read.bitmaps[0].commands, (std::vector<UINT>{57601, 57603}));
}

TEST(ZkPrmUIReader, SectionsAreOptionalAndAnyProductPassesWithoutARule) {
  ZkPrmUIDescription read;
  // The description is seeded with a command so the test can tell whether the read replaces the
  // old content or merges into it.
  read.commands[1].id = 1;
  std::string error;
  // ZkPrmUIRules() sets no product and no version limit, so any product passes, and a hexadecimal
  // version is read as a number.
  ASSERT_TRUE(ReadUIDescription("<uixml product='Other' version='0x1'/>", ZkPrmUIRules(), read, &error)) << error;
  EXPECT_TRUE(read.commands.empty()) << "the reading replaces what was there";
}

TEST(ZkPrmUIReader, RefusesWhatDoesNotReadWithItsLineAndLeavesTheDescriptionAlone) {
  const auto doc = [](const std::string& body) {
    return "<uixml product='Kelvo_TevraQX' version='1'>\n" + body + "\n</uixml>";
  };
  // Each case pairs a document with the exact error text expected, including the line prefix.
  const struct {
    std::string xml;
    const char* error;
  } cases[] = {
      {"", "line 1: Premature end of document."},
      {doc("<commands><command id='1'></commands>"), "line 2: Opening and ending tag mismatch."},
      {doc("") + "<more/>", "line 3: Extra content at end of document."},
      {"<menus/>", "line 1: the document's element must be <uixml>"},
      {"<uixml version='1'/>", "line 1: <uixml> needs a product"},
      {"<uixml product='Kelvo_Other' version='1'/>", "line 1: the file is for Kelvo_Other, not for Kelvo_TevraQX"},
      {"<uixml product='Kelvo_TevraQX' version='2'/>", "line 1: <uixml> needs a number from 1 to 1 as version"},
      {doc("<menus/>"), "line 2: unknown element <menus> in <uixml>"},
      {doc("<commands/><commands/>"), "line 2: <commands> comes twice"},
      {doc("<commands><command/></commands>"), "line 2: <command> needs a number from 1 to 65535 as id"},
      {doc("<commands><command id='0x'/></commands>"), "line 2: <command> needs a number from 1 to 65535 as id"},
      {doc("<commands><command id='-1'/></commands>"), "line 2: <command> needs a number from 1 to 65535 as id"},
      {doc("<commands><command id='12a'/></commands>"), "line 2: <command> needs a number from 1 to 65535 as id"},
      {doc("<commands><command id='010'/>\n<command id='10'/></commands>"), "line 3: command 10 is given twice"},
      {doc("<commands><command id='1' tip='x'/></commands>"), "line 2: <command> has no attribute tip"},
      {doc("<commands><command id='309' action='x'/></commands>"),
       "line 2: command 309 has scripts but lies outside the command range 19000 to 20000"},
      {doc("<commands><command id='19000'><x/></command></commands>"), "line 2: <command> holds no elements"},
      {doc("<menubar><popup text='A'>\n</popup></menubar>"), "line 3: popup A has no items"},
      {doc("<menubar><item command='1'/></menubar>"), "line 2: <item> needs a text"},
      {doc("<menubar><entry/></menubar>"), "line 2: unknown element <entry> in <menubar>"},
      {doc("<accelerators><key key='Ctrl+Q+W' command='1'/></accelerators>"),
       "line 2: Ctrl+Q+W is no key such as Ctrl+O"},
      {doc("<accelerators><key key='F2' command='1' scope='A'/><key key='f2' command='2'/></accelerators>"),
       "line 2: key f2 is given twice"},
      {doc("<toolbars><toolbar name='A'/></toolbars>"), "line 2: toolbar A has no buttons"},
      {doc("<toolbars><toolbar name='A' dock='middle'><button command='1'/></toolbar></toolbars>"),
       "line 2: <toolbar> needs one of top, bottom, left, right as dock"},
      {doc("<toolbars><toolbar name='A' customisable='true'><button command='1'/></toolbar></toolbars>"),
       "line 2: <toolbar> needs one of yes, no as customisable"},
      {doc("<toolbars><toolbar name='A' id='5'><button command='1'/></toolbar>"
           "<toolbar name='B' id='5'><button command='1'/></toolbar></toolbars>"),
       "line 2: toolbar id 5 is given twice"},
      {doc("<toolbars><toolbar name='A'><combo command='313' width='120'/></toolbar></toolbars>"),
       "line 2: <combo> needs a number from 1 to 65535 as control"},
      {doc("<bitmaps><bitmap resource='128' width='16' height='0'><image command='1'/></bitmap></bitmaps>"),
       "line 2: <bitmap> needs a number from 1 to 256 as height"},
      {doc("<bitmaps><bitmap resource='128' width='16' height='15'/></bitmaps>"), "line 2: bitmap 128 has no images"},
  };
  // Every case reads into a fresh description with one seeded command. A size of 1 afterwards
  // shows that the failed read left it untouched.
  for (const auto& c : cases) {
    ZkPrmUIDescription read;
    read.commands[7].id = 7;
    std::string error;
    // As the product and version errors show, SampleRules() requires the product Kelvo_TevraQX and
    // exactly version 1.
    EXPECT_FALSE(ReadUIDescription(c.xml, SampleRules(), read, &error)) << c.xml;
    EXPECT_EQ(error, c.error) << c.xml;
    EXPECT_EQ(read.commands.size(), 1u) << c.xml;
  }
}

// In the refused case, an unscoped f2 clashes with F2 in scope A because key names compare without
// regard to case. Here the two F2 keys have different scopes, and the unscoped key differs by its
// Shift modifier.
TEST(ZkPrmUIReader, TheSameKeyMayServeDifferentScopes) {
  ZkPrmUIDescription read;
  std::string error;
  EXPECT_TRUE(
      ReadUIDescription("<uixml product='P' version='1'><accelerators>"
                        "<key key='F2' command='1' scope='A'/><key key='F2' command='2' scope='B'/>"
                        "<key key='Shift+F2' command='3'/></accelerators></uixml>",
                        ZkPrmUIRules(), read, &error))
      << error;
  // All three keys are kept, in document order.
  EXPECT_EQ(read.keys.size(), 3u);
}

}  // namespace
}  // namespace zk::testing
