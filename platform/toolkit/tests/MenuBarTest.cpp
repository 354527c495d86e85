/*
 * These tests open a ToolkitFrameTest frame and check how its menus appear in Qt. Menus and items
 * are found by their shown text. The frame's MDI menu bar must be the main window's QMenuBar,
 * built from the default menu. Opening a menu asks the frame's update handlers for each item's
 * state, and triggering an item sends its command to the frame. Bitmap menus take their images
 * from a loaded toolbar resource. Without a menu bar, the window's own row carries the menu. The
 * file also covers the workspace manager setup and the workbook window's tabbed view.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/mfc/Menu.h"
#include "platform/toolkit/SECWorkbookWnd.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/toolkit/tests/ToolkitFrame.h"

namespace corvant::testing {
namespace {

// Matches the whole title, & mnemonic marker included; gives null when no title matches, and the
// action's menu (null for a plain action) otherwise.
QMenu* MenuNamed(QMenuBar* bar, const QString& title) {
  for (QAction* action : bar->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

// A prefix match, so "&Open" finds "&Open...\tCtrl+O" with its ellipsis and shortcut; the first
// match wins and null means none.
QAction* ItemNamed(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text().startsWith(text)) return action;
  return nullptr;
}

class MenuBarTest : public ToolkitFrameTest {
 protected:
  // Built with true, unlike OwnMenuRowTest, whose frame reports no menu bar at all.
  MenuBarTest() : ToolkitFrameTest(true) { Open(); }
  // qobject_cast yields null when the menu bar's widget is not a QMenuBar, which the first test
  // asserts against before using it.
  QMenuBar* Bar() { return qobject_cast<QMenuBar*>(m_pFrame->GetMDIMenuBar()->GetWidget()); }
};

TEST_F(MenuBarTest, ShowsTheFramesMenuAsItsRowOfTitles) {
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(m_pFrame->GetMainWindow()->menuBar(), Bar());
  EXPECT_EQ(m_pFrame->GetMenuBar(), m_pFrame->GetMDIMenuBar());
  // The bar shows the frame's default menu, one title per top-level item of that menu.
  EXPECT_EQ(m_pFrame->GetMDIMenuBar()->GetMenu(), m_pFrame->m_hMenuDefault);
  EXPECT_EQ(m_pFrame->GetMDIMenuBar()->GetTitleCount(), GetMenuItemCount(m_pFrame->m_hMenuDefault));
  QMenu* file = MenuNamed(Bar(), "&File");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ItemNamed(file, "&Open")->text(), "&Open...\tCtrl+O");
  const QList<QAction*> items = file->actions();
  // Print, the recent profiles and Exit stand apart.
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QAction* item) { return item->isSeparator(); }), 3);
  EXPECT_NE(ItemNamed(file, "Recent File"), nullptr);
  // The tool hit test finds a title, and nothing beside the titles.
  QRect title = Bar()->actionGeometry(Bar()->actions().first());
  // OnToolHitTest answers 0 for the first title's centre and -1 for a point 2 pixels from the
  // bar's right end, past the titles.
  EXPECT_EQ(m_pFrame->GetMDIMenuBar()->OnToolHitTest(CPoint(title.center().x(), title.center().y()), nullptr), 0);
  EXPECT_EQ(m_pFrame->GetMDIMenuBar()->OnToolHitTest(CPoint(Bar()->width() - 2, title.center().y()), nullptr), -1);
}

TEST_F(MenuBarTest, AnOpeningMenuAsksTheFrameForItsItemsStateAndItemsSendCommands) {
  QMenu* file = MenuNamed(Bar(), "&File");
  ASSERT_NE(file, nullptr);
  // With the handler answering disabled, the hand-made aboutToShow runs the same update pass a
  // real popup would.
  m_pFrame->handledEnabled = false;
  emit file->aboutToShow();
  EXPECT_FALSE(ItemNamed(file, "&Open")->isEnabled());
  EXPECT_FALSE(ItemNamed(file, "&Save")->isEnabled()) << "no handler";
  m_pFrame->handledEnabled = true;
  // A second aboutToShow makes the menu ask the frame again, now with the handler answering
  // enabled.
  emit file->aboutToShow();
  QAction* open = ItemNamed(file, "&Open");
  ASSERT_TRUE(open->isEnabled());
  open->trigger();
  // Exactly one command reaches the frame, the one the Open item stands for.
  EXPECT_EQ(m_pFrame->commands, (std::vector<UINT>{kHandledCommand}));
}

TEST_F(MenuBarTest, BitmapMenusShowTheToolBarButtonsImages) {
  // The toolbar images must be there and bitmap menus switched on before the menu is set again, so
  // that its items are made with the images.
  m_pFrame->GetControlBarManager()->LoadToolBarResource(128);
  m_pFrame->EnableBmpMenus(TRUE, TRUE);
  m_pFrame->GetMDIMenuBar()->SetMenu(m_pFrame->m_hMenuDefault);
  QMenu* file = MenuNamed(Bar(), "&File");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(ItemNamed(file, "&Open")->icon().isNull());
  // Exit has no image among the resource's buttons, so it stays without an icon.
  EXPECT_TRUE(ItemNamed(file, "E&xit")->icon().isNull());
}

class OwnMenuRowTest : public ToolkitFrameTest {
 protected:
  OwnMenuRowTest() { Open(); }
};

TEST_F(OwnMenuRowTest, WithoutAMenuBarTheDefaultMenuIsTheWindowsOwnRow) {
  // The default fixture gives the frame no menu bar; the default menu still shows and sends
  // commands through the main window's own QMenuBar.
  EXPECT_EQ(m_pFrame->GetMenuBar(), nullptr);
  QMenuBar* row = m_pFrame->GetMainWindow()->menuBar();
  ASSERT_NE(MenuNamed(row, "&File"), nullptr);
  ItemNamed(MenuNamed(row, "&File"), "&Open")->trigger();
  EXPECT_EQ(m_pFrame->commands, (std::vector<UINT>{kHandledCommand}));
}

TEST_F(OwnMenuRowTest, TheWorkspaceManagerIsMadeOnceOfTheClassGiven) {
  EXPECT_EQ(m_pFrame->GetWorkspaceMgrEx(), nullptr);
  EXPECT_FALSE(m_pFrame->InitWorkspaceMgrEx("", TRUE, RUNTIME_CLASS(SECWorkspaceManagerEx), nullptr))
      << "workspaces live in files";
  // With FALSE the call succeeds and makes a manager of the given class, tied to this frame.
  EXPECT_TRUE(m_pFrame->InitWorkspaceMgrEx("", FALSE, RUNTIME_CLASS(SECWorkspaceManagerEx), nullptr));
  SECWorkspaceManagerEx* manager = m_pFrame->GetWorkspaceMgrEx();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetFrame(), m_pFrame);
  // A second call succeeds without making another manager: the same pointer comes back.
  EXPECT_TRUE(m_pFrame->InitWorkspaceMgrEx("", FALSE, RUNTIME_CLASS(SECWorkspaceManagerEx), nullptr));
  EXPECT_EQ(m_pFrame->GetWorkspaceMgrEx(), manager);
}

TEST(SECWorkbookWnd, WorkbookModeShowsTheChildrenAsTabs) {
  EnsureGuiApplication();
  ScriptedInteraction interaction;
  // Not deleted here; it is destroyed through DestroyWindow below.
  auto* frame = new SECWorkbookWnd;
  ASSERT_TRUE(frame->LoadFrame(1));
  // The MDI area starts in sub-window view; workbook mode switches it to tabs and switching it off
  // restores sub-windows.
  EXPECT_EQ(frame->GetMdiArea()->viewMode(), QMdiArea::SubWindowView);
  frame->SetWorkbookMode(TRUE);
  EXPECT_TRUE(frame->GetWorkbookMode());
  EXPECT_EQ(frame->GetMdiArea()->viewMode(), QMdiArea::TabbedView);
  frame->SetWorkbookMode(FALSE);
  EXPECT_EQ(frame->GetMdiArea()->viewMode(), QMdiArea::SubWindowView);
  frame->DestroyWindow();
  // Deferred deletions posted while the window was destroyed run now, before the test ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace corvant::testing
