/*
 * These tests cover reading toolbar resources from text and bitmap, then an SECCustomToolBar built
 * on a ToolkitFrameTest frame from command ids and a button map. They also cover the
 * SECToolBarManager that defines default bars, registers them with the frame, keeps their
 * visibility in a workspace and feeds both customisation pages. A button map pairs a command with
 * the button class that makes it; BrokenBtn, whose Init always fails, shows what a failed button
 * does to a bar and to the manager. Dialog answers queued on the scripted interaction run while a
 * sheet is modal. Drags are sent as press, move and release events.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/SECComboBtn.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarCmdPage.h"
#include "platform/toolkit/SECToolBarsPage.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/toolkit/ToolBarResource.h"
#include "platform/toolkit/tests/ToolkitFrame.h"

namespace corvant::testing {
namespace {

constexpr UINT kSave = 57603;
constexpr UINT kSelector = 313;
constexpr UINT kSelectorControl = 254;
// Makes kSelector a combo box button with its own control id, 120 wide, in the given combo style;
// the empty entry ends the map, and commands it does not name, such as kSave, become plain
// buttons.
const SECBtnMapEntry kButtonMap[] = {
    {SECComboBtn::GetButtonClass(), kSelector, TBBS_BUTTON, kSelectorControl, 120, CBS_DROPDOWNLIST | CBS_HASSTRINGS},
    {},
};

// A button whose making always fails.
class BrokenBtn : public SECStdBtn {
 public:
  static SECButtonClass* GetButtonClass() {
    // A function-local static, so every call returns the same class object; its factory makes a
    // new BrokenBtn.
    static SECButtonClass buttonClass{"BrokenBtn", [] { return static_cast<SECStdBtn*>(new BrokenBtn); }};
    return &buttonClass;
  }
  BOOL Init(SECCustomToolBar*, UINT, UINT, const SECBtnMapEntry*) override { return FALSE; }
};

constexpr UINT kBroken = 309;
// Only the class and command are given; the empty entry ends the map.
const SECBtnMapEntry kBrokenMap[] = {{BrokenBtn::GetButtonClass(), kBroken}, {}};

CPoint CenterOf(const SECCustomToolBar& bar, int index) {
  CRect rect;
  bar.GetItemRect(index, &rect);
  // The midpoint of the item rectangle in the bar's coordinates, rounded down by integer division.
  return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

TEST(ToolBarResource, ReadsButtonsAndGapsAndRefusesWhatItDoesNotKnow) {
  toolkit::ToolBarResource parsed;
  std::string error;
  // The # line is skipped, size sets the image width, separator becomes id 0 and 0x2 is read as
  // hexadecimal 2.
  ASSERT_TRUE(toolkit::ParseToolBarText("# gaps\nsize 24 22\nbutton 1\nseparator\nbutton 0x2\n", parsed, &error))
      << error;
  EXPECT_EQ(parsed.imageWidth, 24);
  EXPECT_EQ(parsed.buttons, (std::vector<UINT>{1, 0, 2}));
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"button\n", "line 1: unknown statement button"},
      {"button 0\n", "line 1: a button needs a command id"},
      {"size 0 15\n", "line 1: size needs a width and a height"},
      {"picture 1\n", "line 1: unknown statement picture"},
  };
  for (const auto& c : cases) {
    // The same result object is reused; only the return value and the error are checked.
    EXPECT_FALSE(toolkit::ParseToolBarText(c.text, parsed, &error)) << c.text;
    EXPECT_EQ(error, c.reason);
  }
}

TEST(ToolBarResource, CutsTheBitmapIntoOneImagePerButton) {
  toolkit::ToolBarResource resource;
  ASSERT_TRUE(toolkit::LoadToolBarResource(128, resource));
  // Thirteen buttons each give one image of 16 by 15.
  EXPECT_EQ(resource.buttons.size(), 13u);
  ASSERT_EQ(resource.images.size(), 13u);
  EXPECT_EQ(resource.images[kHandledCommand].size(), QSize(16, 15));
  // Resource 1 does not exist, so loading fails.
  EXPECT_FALSE(toolkit::LoadToolBarResource(1, resource));
}

class ToolBarTest : public ToolkitFrameTest {
 protected:
  ToolBarTest() {
    Open();
    EXPECT_TRUE(m_bar.CreateEx(0, m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, 300, "Test"));
    // A plain button, a gap, kSave and the combo box selector, in that order.
    const UINT buttons[] = {kHandledCommand, ID_SEPARATOR, kSave, kSelector};
    EXPECT_TRUE(m_bar.SetButtons(buttons, 4, kButtonMap));
    // Layout and events are run so that item rectangles exist before the hit tests.
    m_pFrame->RecalcLayout();
    QCoreApplication::processEvents();
  }
  SECCustomToolBar m_bar;
};

TEST_F(ToolBarTest, ButtonsStandInTheFramesToolBarAreaInOrder) {
  EXPECT_EQ(m_pFrame->GetMainWindow()->toolBarArea(m_bar.GetToolBarWidget()), Qt::TopToolBarArea);
  EXPECT_EQ(m_bar.GetBtnCount(), 4);
  EXPECT_EQ(m_bar.CommandToIndex(kSave), 2);
  // A separator has no index by command.
  EXPECT_EQ(m_bar.CommandToIndex(ID_SEPARATOR), -1);
  EXPECT_EQ(m_bar.ButtonHitTest(CenterOf(m_bar, 0)), 0);
  EXPECT_EQ(m_bar.ButtonHitTest(CenterOf(m_bar, 1)), -1) << "a gap is no button";
  EXPECT_EQ(m_bar.ButtonHitTest(CenterOf(m_bar, 3)), 3);
  auto* combo = dynamic_cast<SECComboBtn*>(m_bar.GetButton(3));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetDlgCtrlID(), static_cast<int>(kSelectorControl));
  EXPECT_EQ(combo->GetParent(), &m_bar);
  CRect rect;
  m_bar.GetItemRect(3, &rect);
  // The combo box's item takes the 120 from the map.
  EXPECT_EQ(rect.Width(), 120);
}

TEST_F(ToolBarTest, NewButtonsReplaceTheOldOnes) {
  const UINT buttons[] = {kSave, kSelector};
  ASSERT_TRUE(m_bar.SetButtons(buttons, 2, kButtonMap));
  EXPECT_EQ(m_bar.GetBtnCount(), 2);
  EXPECT_EQ(m_bar.GetToolBarWidget()->actions().size(), 2);
  // The old buttons, the old combo box among them, are gone: two actions and a single combo box
  // remain.
  EXPECT_EQ(m_bar.GetToolBarWidget()->findChildren<QComboBox*>().size(), 1);
}

TEST_F(ToolBarTest, AButtonThatCannotBeMadeEndsTheBarAfterTheOnesBeforeIt) {
  const UINT buttons[] = {kSave, kBroken, kHandledCommand};
  // Building stops at kBroken and the call returns FALSE; kSave, made before it, stays and
  // kHandledCommand after it is never made.
  EXPECT_FALSE(m_bar.SetButtons(buttons, 3, kBrokenMap));
  ASSERT_EQ(m_bar.GetBtnCount(), 1);
  EXPECT_EQ(m_bar.GetItemID(0), kSave);
  EXPECT_EQ(m_bar.GetToolBarWidget()->actions().size(), 1);
  // An update pass still runs over the shortened bar.
  m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
}

TEST_F(ToolBarTest, AToolBarResourceLoadsWithTheButtonMap) {
  const SECBtnMapEntry toggles[] = {{SECStdBtn::GetButtonClass(), kSave, TBBS_CHECKBOX}, {}};
  // The map only makes kSave a check box; the resource's other buttons stay plain.
  ASSERT_TRUE(m_bar.LoadToolBar(128, toggles));
  EXPECT_EQ(m_bar.GetBtnCount(), 13);
  EXPECT_TRUE(m_bar.GetButton(m_bar.CommandToIndex(kSave))->m_pAction->isCheckable());
  EXPECT_FALSE(m_bar.GetButton(m_bar.CommandToIndex(kHandledCommand))->m_pAction->isCheckable());
  EXPECT_FALSE(m_bar.GetButton(0)->m_pAction->icon().isNull());
  // Resource 1 does not exist, so the load fails.
  EXPECT_FALSE(m_bar.LoadToolBar(1, toggles));
}

TEST_F(ToolBarTest, TheTooltipIsTheSecondLineOfTheCommandsString) {
  TOOLINFO info;
  EXPECT_EQ(m_bar.OnToolHitTest(CenterOf(m_bar, 0), &info), static_cast<INT_PTR>(kHandledCommand));
  // The tooltip text is asked for by callback, for the bar's own window.
  EXPECT_TRUE(info.IsTextCallback());
  EXPECT_EQ(info.hwnd, m_bar.GetSafeHwnd());
  EXPECT_EQ(m_bar.GetToolTipAt(CenterOf(m_bar, 0)), "Open");
  // The gap has no command and so no tooltip.
  EXPECT_EQ(m_bar.GetToolTipAt(CenterOf(m_bar, 1)), "");
  // A window tool stands for its button's command.
  TOOLINFO byWindow;
  // TTF_IDISHWND makes uId a window handle, here the combo box's, which stands for kSelector.
  byWindow.uFlags = TTF_IDISHWND;
  byWindow.uId = reinterpret_cast<UINT_PTR>(m_bar.GetButton(3)->GetButtonWnd()->GetSafeHwnd());
  EXPECT_EQ(m_bar.GetToolTipText(byWindow), "Analysis");
}

TEST_F(ToolBarTest, ButtonsFollowTheirUpdateHandlersAndSendTheirCommands) {
  m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
  EXPECT_TRUE(m_bar.GetButton(0)->m_pAction->isEnabled());
  // kSave has no update handler, so it is disabled, and so is the selector's combo box window.
  EXPECT_FALSE(m_bar.GetButton(2)->m_pAction->isEnabled()) << "no handler";
  EXPECT_FALSE(m_bar.GetButton(3)->GetButtonWnd()->IsWindowEnabled());
  m_pFrame->handledEnabled = false;
  // The idle update message runs the same update pass as OnUpdateCmdUI.
  m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(m_bar.GetButton(0)->m_pAction->isEnabled());
  m_pFrame->handledEnabled = true;
  m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
  m_bar.GetButton(0)->m_pAction->trigger();
  EXPECT_EQ(m_pFrame->commands, (std::vector<UINT>{kHandledCommand}));
}

TEST_F(ToolBarTest, AnUpdateHandlersTextLeavesTheBarsTitleAlone) {
  // The handler for kHandledCommand now also sets a text.
  m_pFrame->handledText = "Renamed";
  m_bar.OnUpdateCmdUI(m_pFrame, TRUE);
  CString title;
  m_bar.GetWindowText(title);
  EXPECT_EQ(title, "Test");
  EXPECT_TRUE(m_bar.GetButton(0)->m_pAction->isEnabled()) << "the rest of the update still lands";
}

class ToolBarManagerTest : public ToolkitFrameTest {
 protected:
  ToolBarManagerTest() {
    Open();
    m_manager = m_pFrame->GetControlBarManager();
    // The manager's images come from resource 128.
    EXPECT_TRUE(m_manager->LoadToolBarResource(128));
    m_manager->SetButtonMap(kButtonMap);
    const UINT first[] = {kHandledCommand, kSave};
    // 309 is a plain button here, since kButtonMap does not name it.
    const UINT second[] = {kSelector, 309};
    m_manager->DefineDefaultToolBar(0xE800, "File", 2, first);
    m_manager->DefineDefaultToolBar(59397, "Analysis", 2, second);
    // Makes and docks both defined bars.
    EXPECT_TRUE(m_manager->SetDefaultDockState());
    QCoreApplication::processEvents();
  }
  SECToolBarManager* m_manager = nullptr;
};

TEST_F(ToolBarManagerTest, MakesAndDocksTheDefinedToolBarsOnce) {
  ASSERT_EQ(m_manager->GetToolBarCount(), 2);
  SECCustomToolBar* analysis = m_manager->ToolBarFromID(59397);
  ASSERT_NE(analysis, nullptr);
  // Each bar is also the frame's control bar under its own id.
  EXPECT_EQ(m_pFrame->GetControlBar(59397), analysis);
  EXPECT_EQ(m_pFrame->GetMainWindow()->toolBarArea(analysis->GetToolBarWidget()), Qt::TopToolBarArea);
  EXPECT_FALSE(analysis->GetButton(1)->m_pAction->icon().isNull()) << "the manager's images";
  // A second call keeps the two bars without making more.
  EXPECT_TRUE(m_manager->SetDefaultDockState());
  EXPECT_EQ(m_manager->GetToolBarCount(), 2);
  m_manager->EnableCoolLook(TRUE);
  EXPECT_TRUE(analysis->CoolBorders());
  EXPECT_FALSE(m_manager->GetButtonImage(kSave).isNull());
  // Images are kept per command; an unknown command gives an empty one.
  EXPECT_TRUE(m_manager->GetButtonImage(4711).isNull());
}

TEST_F(ToolBarManagerTest, AToolBarWhoseButtonsCannotBeMadeIsNotKept) {
  // 309 now maps to BrokenBtn, so the new bar cannot be made.
  m_manager->SetButtonMap(kBrokenMap);
  const UINT buttons[] = {kSave, kBroken};
  m_manager->DefineDefaultToolBar(59398, "Broken", 2, buttons);
  EXPECT_FALSE(m_manager->SetDefaultDockState());
  // The failed bar is kept neither in the manager nor in the frame.
  EXPECT_EQ(m_manager->GetToolBarCount(), 2);
  EXPECT_EQ(m_manager->ToolBarFromID(59398), nullptr);
  EXPECT_EQ(m_pFrame->GetControlBar(59398), nullptr);
  EXPECT_NE(m_manager->ToolBarFromID(59397), nullptr) << "the bars made before stay";
}

TEST_F(ToolBarManagerTest, InformsTheWindowsOfEveryButtonOfACommand) {
  // Sent to the window of each button for kSelector; the combo box gains one string.
  m_manager->InformBtns(kSelector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Optimizer"));
  auto* combo = dynamic_cast<CComboBox*>(m_manager->ToolBarFromID(59397)->GetButton(0)->GetButtonWnd());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 1);
  // 309 has only a plain button, so nothing answers and the result is 0.
  EXPECT_EQ(m_manager->InformBtns(309, CB_GETCOUNT, 0, 0), 0) << "a plain button has no window";
}

TEST_F(ToolBarManagerTest, TheWorkspaceKeepsWhichToolBarsShow) {
  TempDir dir;
  const std::string file = (dir / "bars.wsp").string();
  SECWorkspaceManagerEx workspace;
  workspace.SetFrame(m_pFrame);
  SECCustomToolBar* analysis = m_manager->ToolBarFromID(59397);
  // The Analysis bar is hidden while the workspace is saved, then shown again, so that opening it
  // must hide the bar once more.
  m_pFrame->ShowControlBar(analysis, FALSE, FALSE);
  ASSERT_TRUE(workspace.SaveWorkspace(file.c_str()));
  m_pFrame->ShowControlBar(analysis, TRUE, FALSE);
  ASSERT_TRUE(workspace.OpenWorkspace(file.c_str(), TRUE));
  EXPECT_FALSE(analysis->IsWindowVisible());
  EXPECT_TRUE(m_manager->ToolBarFromID(0xE800)->IsWindowVisible());
  // The workspace lets go of the frame before it goes out of scope.
  workspace.SetFrame(nullptr);
}

TEST_F(ToolBarManagerTest, TheCustomisationPageShowsAndHidesToolBarsAndSetsTheirLook) {
  SECToolBarsPage page(m_manager);
  CPropertySheet sheet("Customize", m_pFrame);
  sheet.AddPage(&page);
  // Runs while the sheet is modal, then answers IDOK, on which the page applies the list and check
  // boxes.
  m_interaction.QueueDialogAnswer(IDOK, [&page](platform::ModalDialog&) {
    auto* list = static_cast<CListBox*>(page.GetDlgItem(IDC_TOOLBAR_LIST));
    ASSERT_NE(list, nullptr);
    // One row per bar in definition order: File, then Analysis.
    ASSERT_EQ(list->GetCount(), 2);
    CString title;
    list->GetText(1, title);
    EXPECT_EQ(title, "Analysis");
    EXPECT_GT(list->GetSel(1), 0) << "shown bars start selected";
    // Deselecting Analysis is what hides it once the sheet closes with OK.
    list->SetSel(1, FALSE);
    page.CheckDlgButton(IDC_TOOLBAR_COOLLOOK, 1);
    page.CheckDlgButton(IDC_TOOLBAR_TOOLTIPS, 0);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(m_manager->ToolBarFromID(59397)->IsWindowVisible());
  EXPECT_TRUE(m_manager->ToolBarFromID(0xE800)->IsWindowVisible());
  EXPECT_TRUE(m_manager->CoolLookEnabled());
  EXPECT_FALSE(m_manager->ToolTipsEnabled());
}

// The mouse as a person moves it: pressed on the widget, moved, released
// at a point of the screen (the widget keeps the mouse until the release).
void DragTo(QWidget* from, const QPoint& globalTarget) {
  const QPoint start = from->rect().center();
  const QPoint startGlobal = from->mapToGlobal(start);
  QMouseEvent press(QEvent::MouseButtonPress, start, startGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(from, &press);
  // The move of 30 pixels on each axis is what makes it a drag rather than a click.
  const QPoint away = startGlobal + QPoint(30, 30);
  QMouseEvent move(QEvent::MouseMove, from->mapFromGlobal(away), away, Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(from, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, from->mapFromGlobal(globalTarget), globalTarget, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(from, &release);
}

std::vector<UINT> ButtonsOf(const SECCustomToolBar& bar) {
  std::vector<UINT> ids;
  // Command ids in bar order.
  for (int i = 0; i < bar.GetBtnCount(); ++i) ids.push_back(bar.GetItemID(i));
  return ids;
}

TEST_F(ToolBarManagerTest, TheCommandsPageGroupsTheButtonsPerToolBarAndADraggedButtonJoinsTheBarItIsDroppedOn) {
  SECToolBarCmdPage page(m_manager);
  CPropertySheet sheet("Customize", m_pFrame);
  sheet.AddPage(&page);
  SECCustomToolBar* analysis = m_manager->ToolBarFromID(59397);
  SECCustomToolBar* file = m_manager->ToolBarFromID(0xE800);
  // Runs while the sheet is modal; every drag below happens before it answers IDOK.
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    auto* list = static_cast<CListBox*>(page.GetDlgItem(IDC_TOOLBAR_CATEGORIES));
    ASSERT_NE(list, nullptr);
    // One category per toolbar, in definition order.
    ASSERT_EQ(list->GetCount(), 2);
    CString title;
    list->GetText(0, title);
    EXPECT_EQ(title, "File");
    list->GetText(1, title);
    EXPECT_EQ(title, "Analysis");
    QWidget* box = page.GetButtonBox();
    ASSERT_NE(box, nullptr);
    // The File group, shown first: its buttons that have images.
    QList<QToolButton*> buttons = box->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->property("command").toUInt(), kHandledCommand);
    EXPECT_EQ(buttons[1]->property("command").toUInt(), kSave);
    EXPECT_FALSE(buttons[1]->icon().isNull());
    QToolButton* save = buttons[1];
    // The sheet stands aside, so that the toolbars are under the mouse.
    if (QWidget* window = box->window()) window->move(m_pFrame->GetMainWindow()->geometry().bottomRight());

    // Dropped on the Analysis bar's combo box, Save goes before it.
    QToolBar* bar = analysis->GetToolBarWidget();
    const QRect combo = bar->actionGeometry(analysis->GetButton(0)->m_pAction);
    // The point lies 2 pixels inside the combo box's left edge at mid-height, so Save goes before
    // it.
    DragTo(save, bar->mapToGlobal(combo.topLeft() + QPoint(2, combo.height() / 2)));
    EXPECT_EQ(ButtonsOf(*analysis), (std::vector<UINT>{kSave, kSelector, 309}));
    EXPECT_NE(dynamic_cast<CComboBox*>(analysis->GetButton(1)->GetButtonWnd()), nullptr) << "the combo box stays";
    // A bar that has the command already, and a drop beside every bar, change nothing.
    DragTo(save, bar->mapToGlobal(combo.center()));
    EXPECT_EQ(ButtonsOf(*analysis), (std::vector<UINT>{kSave, kSelector, 309}));
    // The main window's centre lies on no bar; the File bar keeps its two buttons.
    DragTo(save, m_pFrame->GetMainWindow()->mapToGlobal(m_pFrame->GetMainWindow()->rect().center()));
    EXPECT_EQ(ButtonsOf(*file), (std::vector<UINT>{kHandledCommand, kSave}));

    // The Analysis group; its button dropped past the File bar's last.
    list->SetCurSel(1);
    // SetCurSel sends no change notice, so the page is told of the new category by hand.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOLBAR_CATEGORIES, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    buttons = box->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1) << "the selector has no image";
    EXPECT_EQ(buttons[0]->property("command").toUInt(), 309u);
    QToolBar* fileBar = file->GetToolBarWidget();
    // 2 pixels from the File bar's right edge lies past its last button, so 309 is added at the
    // end.
    DragTo(buttons[0], fileBar->mapToGlobal(QPoint(fileBar->width() - 2, fileBar->height() / 2)));
    EXPECT_EQ(ButtonsOf(*file), (std::vector<UINT>{kHandledCommand, kSave, 309}));
    // The new button gets the manager's image for 309.
    EXPECT_FALSE(file->GetButton(2)->m_pAction->icon().isNull());
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

// A click that does not move is no drag.
TEST_F(ToolBarManagerTest, AClickOnACommandsButtonAddsNothing) {
  SECToolBarCmdPage page(m_manager);
  CPropertySheet sheet("Customize", m_pFrame);
  sheet.AddPage(&page);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    QToolButton* button = page.GetButtonBox()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    // Press and release fall on the same point with no move between them.
    QMouseEvent press(QEvent::MouseButtonPress, button->rect().center(), button->mapToGlobal(button->rect().center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, button->rect().center(),
                        button->mapToGlobal(button->rect().center()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The File bar keeps its two buttons.
  EXPECT_EQ(ButtonsOf(*m_manager->ToolBarFromID(0xE800)), (std::vector<UINT>{kHandledCommand, kSave}));
}

}  // namespace
}  // namespace corvant::testing
