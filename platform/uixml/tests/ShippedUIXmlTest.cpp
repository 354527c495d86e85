/*
 * Checks the program's shipped user-interface XML against the program's own resources. The Default
 * scope's keys must match accelerator table 128, and the Default menus must cover menu 128. The
 * empty scope must add the profile items of menu 130. The toolbars, window buttons, images and
 * texts must be what the program expects. Each test loads the file through a fresh fixture object
 * built with the program's command range, base id and product; the last test builds one for
 * another product and expects the same file to be refused.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/MenuResource.h"
#include "platform/uixml/ZkPrmUIIntegration.h"

namespace zk {
namespace {

// The program's own XML, read as the program reads it.
class ShippedUIXml : public ::testing::Test {
 protected:
  // The constructor loads the file. A failed load is reported with its error, but the test body
  // still runs, so its own expectations then show what is missing.
  ShippedUIXml() : m_ui(19000, 20000, 0xE800, "Kelvo_TevraQX") {
    EXPECT_TRUE(m_ui.LoadToolXMLFile()) << m_ui.GetLoadError();
  }
  CZkPrmUIIntegration m_ui;
};

// Copies out every entry of the table and then destroys it, so callers must pass a table they no
// longer need. The first call, with a null buffer, returns the entry count used to size the
// vector.
std::vector<ACCEL> EntriesOf(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  DestroyAcceleratorTable(table);
  return entries;
}

// Every command of the menu and its sub-menus, with its item's text.
void CollectItems(HMENU menu, std::map<UINT, std::string>& items) {
  CMenu* wrapper = CMenu::FromHandle(menu);
  for (UINT i = 0; i < wrapper->GetMenuItemCount(); ++i) {
    // A popup is walked for its items instead of being recorded. Separators have id 0 and are
    // skipped. A command that appears twice keeps the text of its last item.
    if (CMenu* sub = wrapper->GetSubMenu(static_cast<int>(i))) {
      CollectItems(sub->GetSafeHmenu(), items);
    } else if (const UINT id = wrapper->GetMenuItemID(static_cast<int>(i)); id != 0) {
      CString text;
      wrapper->GetMenuString(i, text, MF_BYPOSITION);
      items[id] = text.str();
    }
  }
}

// Top-level texts in order, so a comparison checks both the names of the menus and their order.
std::vector<std::string> TopLevel(HMENU menu) {
  std::vector<std::string> names;
  CMenu* wrapper = CMenu::FromHandle(menu);
  for (UINT i = 0; i < wrapper->GetMenuItemCount(); ++i) {
    CString text;
    wrapper->GetMenuString(i, text, MF_BYPOSITION);
    names.push_back(text.str());
  }
  return names;
}

TEST_F(ShippedUIXml, TheKeysAreThoseOfAcceleratorTable128WithTheChartZoomKeys) {
  // The Default table must equal resource 128 entry by entry and in the same order; the
  // four-iterator std::equal also fails when the lengths differ.
  std::vector<ACCEL> xml = EntriesOf(m_ui.LoadAcceleratorTable(CZkPrmString("Default")));
  std::vector<ACCEL> resource = EntriesOf(LoadAccelerators(nullptr, MAKEINTRESOURCE(128)));
  ASSERT_FALSE(resource.empty());
  const auto same = [](const ACCEL& a, const ACCEL& b) {
    return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
  };
  EXPECT_TRUE(std::equal(xml.begin(), xml.end(), resource.begin(), resource.end(), same));
  // The empty scope's table must have the same number of keys as Default's.
  EXPECT_EQ(EntriesOf(m_ui.LoadAcceleratorTable(CZkPrmString(""))).size(), xml.size());
  std::set<int> zoom;
  // Commands 300 to 303 must each have a key. The set counts distinct commands, so two keys for
  // one command count only once.
  for (const ACCEL& key : xml)
    if (key.cmd >= 300 && key.cmd <= 303) zoom.insert(key.cmd);
  EXPECT_EQ(zoom.size(), 4u) << "Zoom In, Out, Area and Fit";
}

TEST_F(ShippedUIXml, TheMenusAreThoseOfMenu128AndMoreOnceAProfileIsOpen) {
  HMENU resource = LoadMenu(nullptr, MAKEINTRESOURCE(128));
  // The Default menus are built without a frame; the empty scope, reached through
  // OnMenuScopeChange, gives the menus with the profile items.
  HMENU standard = m_ui.PopulateMenus(nullptr, CZkPrmString("Default"));
  HMENU profile = m_ui.OnMenuScopeChange(CZkPrmString(""));
  // The Window menu holds what works on the open profile's windows.
  const std::vector<std::string> menus{"&File", "&Edit", "&View", "&Analysis", "&Help"};
  const std::vector<std::string> profileMenus{"&File", "&Edit", "&View", "&Analysis", "&Window", "&Help"};
  EXPECT_EQ(TopLevel(resource), menus);
  EXPECT_EQ(TopLevel(standard), menus);
  EXPECT_EQ(TopLevel(profile), profileMenus);

  std::map<UINT, std::string> resourceItems;
  std::map<UINT, std::string> standardItems;
  std::map<UINT, std::string> profileItems;
  CollectItems(resource, resourceItems);
  CollectItems(standard, standardItems);
  CollectItems(profile, profileItems);
  // Containment runs one way only. The Default menus may hold commands that menu 128 lacks, and
  // the empty scope may hold more than Default.
  for (const auto& [id, text] : resourceItems) EXPECT_TRUE(standardItems.count(id)) << id << " " << text;
  for (const auto& [id, text] : standardItems) EXPECT_TRUE(profileItems.count(id)) << id << " " << text;
  // Each of these commands must be absent from the Default menus but present in the empty scope's
  // menus.
  for (UINT id : {306u, 307u, 308u, 325u, 32886u, 324u, 32795u, 40007u}) {
    EXPECT_FALSE(standardItems.count(id)) << id;
    EXPECT_TRUE(profileItems.count(id)) << id;
  }
  // A key in the item's scope is shown after a tab, in the form the key text is written.
  EXPECT_EQ(standardItems[57601], "&Open...\tCtrl+O");
  EXPECT_EQ(standardItems[309], "Sta&rt\tCtrl+R");
  // Every item's command has its status-bar prompt.
  for (const auto& [id, text] : profileItems) EXPECT_NE(m_ui.GetStatusMsg(id), nullptr) << id << " " << text;

  // The old menus' profile menu holds the same items under the same menus.
  HMENU old = LoadMenu(nullptr, MAKEINTRESOURCE(130));
  // Menu 130 must match in both directions, item for item, with the texts and their key suffixes
  // included.
  EXPECT_EQ(TopLevel(old), profileMenus);
  std::map<UINT, std::string> oldItems;
  CollectItems(old, oldItems);
  for (const auto& [id, text] : profileItems) EXPECT_EQ(oldItems[id], text) << id;
  for (const auto& [id, text] : oldItems) EXPECT_TRUE(profileItems.count(id)) << id << " " << text;
  ::DestroyMenu(old);
  ::DestroyMenu(resource);
  ::DestroyMenu(standard);
  ::DestroyMenu(profile);
}

TEST_F(ShippedUIXml, TheToolbarsAreFileAnalysisAndZoomWithTheSelectorsAsComboBoxes) {
  // Only customisable toolbars are listed, in XML order; File is expected at the base id 0xE800,
  // and Analysis at its own id 59397.
  const std::vector<ZkPrmToolbarInfo> toolbars = m_ui.GetCustomizableToolbars();
  ASSERT_EQ(toolbars.size(), 3u);
  EXPECT_TRUE(toolbars[0].name == "File");
  EXPECT_EQ(toolbars[0].id, 0xE800u);
  EXPECT_EQ(toolbars[0].items.size(), 6u);
  EXPECT_TRUE(toolbars[1].name == "Analysis");
  EXPECT_EQ(toolbars[1].id, 59397u);
  EXPECT_EQ(toolbars[1].items, (std::vector<UINT>{313, 32802, 309, 311, 312, 32887}));
  EXPECT_TRUE(toolbars[2].name == "Zoom");
  EXPECT_EQ(toolbars[2].items, (std::vector<UINT>{303, 300, 301, 302}));

  // The entries hold only window and two-part buttons and end at a zero kind; here the two window
  // buttons are the whole list.
  const ZkPrmToolbarButton* entries = m_ui.GetToolbarButtons();
  for (UINT id : {313u, 32802u}) {
    EXPECT_EQ(entries->nKind, 1);
    EXPECT_EQ(entries->nID, id);
    EXPECT_EQ(entries->nStyle, 0x30000000u);
    EXPECT_EQ(entries->dwControlStyle, 515u);
    ++entries;
  }
  EXPECT_EQ(entries->nKind, 0);

  // A button shown at first has its image, tooltip and prompt.
  std::set<UINT> images;
  // Collects every command that has an image in any bitmap, whatever the bitmap's for value.
  for (const ZkPrmBitmap& bitmap : m_ui.GetDescription().bitmaps)
    images.insert(bitmap.commands.begin(), bitmap.commands.end());
  for (const ZkPrmToolbar& toolbar : m_ui.GetDescription().toolbars) {
    for (const ZkPrmToolbarItem& item : toolbar.items) {
      // Separators have command 0, and offered-only buttons are skipped. Only plain buttons, kind
      // 0, must have an image; window and two-part buttons need only their texts.
      if (item.command == 0 || !item.shown) continue;
      EXPECT_NE(m_ui.GetToolTipMassage(item.command), nullptr) << item.command;
      EXPECT_NE(m_ui.GetStatusMsg(item.command), nullptr) << item.command;
      if (item.button.nKind == 0) {
        EXPECT_TRUE(images.count(item.command)) << item.command;
      }
    }
  }
}

// Same range and base id, but another product. The product check alone must refuse the file, and
// the error must name the product.
TEST(ShippedUIXmlProduct, AnotherProductsObjectRefusesTheFile) {
  CZkPrmUIIntegration other(19000, 20000, 0xE800, "Kelvo_Other");
  EXPECT_FALSE(other.LoadToolXMLFile());
  EXPECT_NE(other.GetLoadError().find("not for Kelvo_Other"), std::string::npos) << other.GetLoadError();
}

}  // namespace
}  // namespace zk
