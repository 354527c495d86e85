// The main window's menus driven as a person drives them: mouse clicks on
// the menu row and on the items of the menus it opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start/CorvantMain.h"
#include "app/frame/MainFrame.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/ScreenPlacement.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Environment.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/toolkit/SECToolBarsPage.h"

namespace {

using corvant::testing::ActionNamed;
using corvant::testing::Click;
using corvant::testing::OpenMenu;

// Starts the whole program with only a program name in its arguments, so it opens no profile, and
// calls onShown once the main window is up; the exit test expects the returned code to be 0 after
// a normal close.
int RunProgram(const MainWindowShown& onShown) {
  // A writable array, because argv is an array of char* rather than const char*; argv also ends
  // with the null entry that argument lists require.
  char arg0[] = "corvant";
  char* argv[] = {arg0, nullptr};
  return RunCorvant(1, argv, onShown);
}

// Exit ends the main window while Qt is still inside the menu's mouse
// release: the window goes at once, its widgets (the open menu among them)
// only once that event has returned.
TEST(MainWindowMenus, FileExitEndsTheProgramAfterTheClickOnItHasReturned) {
  corvant::testing::ScriptedInteraction interaction;
  // QPointer becomes null when its object is destroyed, so the checks after RunProgram returns can
  // ask whether the window and menu are gone without touching freed memory.
  QPointer<QMainWindow> window;
  QPointer<QMenu> fileMenu;
  bool clicked = false;
  const int code = RunProgram([&](CWnd& mainWindow) {
    auto* frame = dynamic_cast<CMainFrame*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    window = frame->GetMainWindow();
    fileMenu = OpenMenu(window, "&File");
    ASSERT_NE(fileMenu, nullptr);
    QAction* exit = ActionNamed(fileMenu, "E&xit");
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    // The click on the centre of the Exit item's rectangle runs the command inside this call, so
    // the checks below see the state while the menu's mouse release is still being handled.
    Click(fileMenu, fileMenu->actionGeometry(exit).center());
    clicked = true;
    // The application's main-window pointer is already cleared when the click returns, even though
    // the Qt widgets still exist.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr) << "the main window's record goes with the command";
    EXPECT_FALSE(window.isNull()) << "the window's widget outlives the event that closed it";
    EXPECT_FALSE(fileMenu.isNull()) << "the menu outlives its own mouse release";
  });
  EXPECT_TRUE(clicked);
  EXPECT_EQ(code, 0);
  // Once RunProgram has returned, the event loop has run the deferred deletions, so both pointers
  // have turned null.
  EXPECT_TRUE(window.isNull()) << "the widgets go once the loop has them back";
  EXPECT_TRUE(fileMenu.isNull());
}

// The text of the status bar's message pane.
std::string StatusText(CMainFrame& frame) { return frame.GetStatusBar()->GetPaneText(0).str(); }

// Runs the loop, idle turns included, until the message pane shows the text.
bool StatusShows(CMainFrame& frame, const std::string& text) {
  // Gives up after five seconds and returns whether the text ever matched, so a message that never
  // appears fails the expectation instead of hanging the test.
  return corvant::testing::ProcessUntil([&] { return StatusText(frame) == text; }, std::chrono::seconds(5));
}

// Sent with no button held and delivered at once through sendEvent, so the caller can check the
// status bar right after, without running the loop; the global position is mapped from the
// widget's local one.
void MoveMouse(QWidget* widget, const QPoint& at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A press followed by its release, both with no modifier and both delivered at once, as one key
// stroke.
void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Checks the idle text, then the prompt of the highlighted Open item, then the idle text again
// once Escape closes the menu.
TEST(MainWindowMenus, TheStatusBarSaysReadyAndShowsTheHighlightedItemsPrompt) {
  corvant::testing::ScriptedInteraction interaction;
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    EXPECT_TRUE(StatusShows(frame, "Ready")) << StatusText(frame);
    QMenu* fileMenu = OpenMenu(frame.GetMainWindow(), "&File");
    ASSERT_NE(fileMenu, nullptr);
    QAction* open = ActionNamed(fileMenu, "&Open...\tCtrl+O");
    ASSERT_NE(open, nullptr);
    // Hovering the item's centre highlights it, and its prompt is expected immediately, with no
    // loop turn in between.
    MoveMouse(fileMenu, fileMenu->actionGeometry(open).center());
    EXPECT_EQ(StatusText(frame), "Open an existing profile");
    PressKey(fileMenu, Qt::Key_Escape);
    EXPECT_FALSE(fileMenu->isVisible());
    // The idle text may return only on an idle turn, so this waits through StatusShows rather than
    // reading the pane once.
    EXPECT_TRUE(StatusShows(frame, "Ready")) << "a closed menu leaves the idle text";
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

// The first button of the first toolbar is expected to be Open, whose prompt matches the File
// menu's Open item.
TEST(MainWindowMenus, AToolbarButtonsPromptLastsWhileTheMouseIsOnIt) {
  corvant::testing::ScriptedInteraction interaction;
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    SECCustomToolBar* fileBar = frame.GetControlBarManager()->GetToolBar(0);
    ASSERT_NE(fileBar, nullptr);
    QWidget* openButton = fileBar->GetToolBarWidget()->widgetForAction(fileBar->GetButton(0)->m_pAction);
    ASSERT_NE(openButton, nullptr);
    const QPoint inside = openButton->rect().center();
    // The same point serves as both the local and the window position; only the global one is
    // mapped.
    QEnterEvent enter(inside, inside, openButton->mapToGlobal(inside));
    QApplication::sendEvent(openButton, &enter);
    EXPECT_EQ(StatusText(frame), "Open an existing profile");
    // Leaving the button brings back the idle text at once, without a loop turn.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(openButton, &leave);
    EXPECT_EQ(StatusText(frame), "Ready");
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

TEST(MainWindowMenus, TheLockIndicatorsFollowTheKeys) {
  corvant::testing::ScriptedInteraction interaction;
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    CZWStatusBar* bar = frame.GetStatusBar();
    const int caps = bar->CommandToIndex(ID_INDICATOR_CAPS);
    // Pane 0 is the message pane that StatusText reads, so the caps-lock indicator is expected in
    // the pane right after it.
    ASSERT_EQ(caps, 1);
    EXPECT_EQ(bar->GetPaneText(caps), "CAP");
    // The indicator counts as shown while its pane lacks the disabled style.
    auto capsShown = [bar, caps] { return !(bar->GetPaneStyle(caps) & SBPS_DISABLED); };
    // The real keyboard's lock may start either on or off, so the test looks for a change from
    // this state rather than for a fixed one; two presses bring it back to where it began.
    const bool before = capsShown();
    PressKey(frame.GetWidget(), Qt::Key_CapsLock);
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return capsShown() != before; }, std::chrono::seconds(5)));
    PressKey(frame.GetWidget(), Qt::Key_CapsLock);
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return capsShown() == before; }, std::chrono::seconds(5)));
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

// An item of a drop-down of the row as the menu shows it when opened, and
// choosing it with a click.
struct ItemState {
  // Stays false when either the menu or the item is missing; enabled and checked then stay false
  // as well.
  bool found = false;
  bool enabled = false;
  bool checked = false;
};

// Opens the menu, reads the item, and closes it again with Escape, so that the next OpenMenu
// starts with every menu closed.
ItemState InspectItem(QMainWindow* window, const QString& title, const QString& text) {
  ItemState state;
  QMenu* menu = OpenMenu(window, title);
  QAction* item = menu ? ActionNamed(menu, text) : nullptr;
  if (item) state = ItemState{true, item->isEnabled(), item->isChecked()};
  if (menu) PressKey(menu, Qt::Key_Escape);
  return state;
}

// Returns false when the menu or the item is missing; otherwise the click on the item runs its
// command before this returns.
bool ChooseItem(QMainWindow* window, const QString& title, const QString& text) {
  QMenu* menu = OpenMenu(window, title);
  QAction* item = menu ? ActionNamed(menu, text) : nullptr;
  if (!item) return false;
  Click(menu, menu->actionGeometry(item).center());
  return true;
}

// The toolbar hidden here is kept in the workspace file as the window
// closes: a home folder of its own keeps it from the starts of later tests.
TEST(MainWindowMenus, TheViewMenuShowsAndHidesTheStatusBarAndTheToolbars) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir home;
  // A fresh home folder means no workspace file from an earlier start, so every toolbar starts
  // shown.
  corvant::platform::SetEnv("HOME", home.Path().string());
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    QMainWindow* window = frame.GetMainWindow();
    ItemState statusBar = InspectItem(window, "&View", "&Status Bar");
    ASSERT_TRUE(statusBar.found);
    EXPECT_TRUE(statusBar.enabled);
    EXPECT_TRUE(statusBar.checked) << "ticked while the bar shows";
    // Choosing the item toggles the bar; it is chosen a second time below to show the bar again.
    ASSERT_TRUE(ChooseItem(window, "&View", "&Status Bar"));
    EXPECT_FALSE(frame.GetStatusBar()->IsWindowVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());
    statusBar = InspectItem(window, "&View", "&Status Bar");
    EXPECT_TRUE(statusBar.enabled);
    EXPECT_FALSE(statusBar.checked);
    ASSERT_TRUE(ChooseItem(window, "&View", "&Status Bar"));
    EXPECT_TRUE(frame.GetStatusBar()->IsWindowVisible());

    // The customisation: untick the "Zoom" toolbar and press OK.
    EXPECT_TRUE(InspectItem(window, "&View", "&Toolbars...").enabled);
    SECToolBarManager* manager = frame.GetControlBarManager();
    // The dialog lists the toolbars in this same order, so list entry 2 and GetToolBar(2) both
    // refer to Zoom.
    ASSERT_EQ(manager->GetToolBarCount(), 3);
    // The dialog is modal and opens inside the click on Toolbars..., so its answer and the
    // callback that edits the list have to be queued before that click.
    interaction.QueueDialogAnswer(IDOK, [](corvant::platform::ModalDialog& run) {
      auto* sheet = DYNAMIC_DOWNCAST(CPropertySheet, corvant::mfc::ModalWindow(run));
      ASSERT_NE(sheet, nullptr);
      CPropertyPage* page = sheet->GetActivePage();
      ASSERT_NE(page, nullptr);
      auto* list = static_cast<CListBox*>(page->GetDlgItem(IDC_TOOLBAR_LIST));
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetCount(), 3);
      CString name;
      list->GetText(2, name);
      EXPECT_EQ(name, "Zoom");
      // A positive selection state means the entry is ticked.
      EXPECT_GT(list->GetSel(2), 0) << "shown toolbars are ticked";
      list->SetSel(2, FALSE);
    });
    ASSERT_TRUE(ChooseItem(window, "&View", "&Toolbars..."));
    // Exactly one dialog was recorded, and it is the Customize sheet.
    ASSERT_EQ(interaction.Dialogs().size(), 1u);
    EXPECT_EQ(interaction.Dialogs().front().caption, "Customize");
    EXPECT_TRUE(manager->GetToolBar(0)->IsWindowVisible());
    EXPECT_TRUE(manager->GetToolBar(1)->IsWindowVisible());
    // Only the unticked toolbar is hidden after OK; the other two stay shown.
    EXPECT_FALSE(manager->GetToolBar(2)->IsWindowVisible());
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

TEST(MainWindowMenus, TheFirstStartOpensTheWindowInTheMiddleOfTheScreen) {
  corvant::testing::ScriptedInteraction interaction;
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    const std::vector<RECT> areas = corvant::mfc::AvailableScreenAreas();
    ASSERT_FALSE(areas.empty());
    // The expected rectangle is DefaultWindowRect on the first available screen area, with
    // CW_USEDEFAULT for both size arguments; it is compared with the window's normal position, not
    // its current one.
    const RECT expected = corvant::mfc::DefaultWindowRect(areas.front(), CW_USEDEFAULT, CW_USEDEFAULT);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(mainWindow.GetWindowPlacement(&placement));
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(expected));
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

// A new user's first start (a home folder of its own, so no workspace file
// yet) holds nothing up on the window's thread, and the keyboard reaches the
// menus: Alt+F opens File, x chooses Exit, and the program ends.
TEST(MainWindowMenus, AFirstStartWaitsForNothingAndFileExitFromTheKeyboardEndsIt) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  std::uint64_t sleptBeforeShown = 0;
  QString openedMenu;
  bool ended = false;
  const int code = RunProgram([&](CWnd& mainWindow) {
    // Read as soon as the window is shown, so it counts only sleeps made before that point, and
    // none are expected.
    sleptBeforeShown = interaction.SleptMilliseconds();
    const HWND hwnd = mainWindow.GetSafeHwnd();
    QMainWindow* window = dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow();
    window->activateWindow();
    // Key strokes reach the menus only when the window is active; if it never becomes active, the
    // keys are skipped and the menu title stays empty, which fails below.
    if (corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == window; })) {
      QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
      // Alt+F is expected to leave the File menu as the active popup.
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        openedMenu = menu->title();
        // x is the mnemonic of E&xit, so this runs Exit from inside the key event.
        QTest::keyClick(menu, Qt::Key_X);
      }
    }
    // After Exit the native handle no longer names a window.
    ended = !::IsWindow(hwnd);
    // Whatever failed above, the program ends.
    ::PostMessage(hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(sleptBeforeShown, 0u);
  EXPECT_EQ(openedMenu, "&File");
  EXPECT_TRUE(ended);
  EXPECT_EQ(code, 0);
}

// A profile opened once is listed at the end of the File menu, and choosing
// it there opens it again; with no profile opened yet, one grey item says
// where the list goes.
TEST(MainWindowMenus, TheFileMenuListsTheRecentProfilesAndOpensTheOneChosen) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  // The configuration folder is also moved into the fresh home, so the recent-file list starts
  // empty.
  corvant::platform::SetEnv("XDG_CONFIG_HOME", (home / ".config").string());
  const std::filesystem::path design = home / "filter";
  corvant::testing::CopyExample("sallen_key", design);
  const std::string profile = (design / "sallen_key.qxp").string();
  bool chosen = false;
  RunProgram([&](CWnd& mainWindow) {
    QMainWindow* window = dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow();
    QMenu* file = OpenMenu(window, "&File");
    ASSERT_NE(file, nullptr);
    // With no entries, a single disabled Recent File item holds the place of the list.
    QAction* empty = ActionNamed(file, "Recent File");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isEnabled());
    file->close();

    // Opening and then closing every document adds the profile to the list and leaves no document
    // open, so the click below must open it again.
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(profile.c_str()), nullptr);
    AfxGetApp()->CloseAllDocuments(FALSE);
    QCoreApplication::processEvents();
    ASSERT_EQ(GetProfileDocument(), nullptr);
    file = OpenMenu(window, "&File");
    ASSERT_NE(file, nullptr);
    // Entries are numbered from &1 and show the full path when it fits on the line.
    const QString item = QString("&1 ") + QString::fromStdString(profile);
    QAction* recent = ActionNamed(file, item);
    ASSERT_NE(recent, nullptr) << "the menu lacks " << item.toStdString();
    EXPECT_TRUE(recent->isEnabled());
    EXPECT_EQ(ActionNamed(file, "Recent File"), nullptr);
    Click(file, file->actionGeometry(recent).center());
    CCorvantDoc* document = GetProfileDocument();
    ASSERT_NE(document, nullptr);
    // Compared as paths, so differences in how the two strings are spelled do not matter.
    EXPECT_EQ(std::filesystem::path(document->GetPathName().str()), std::filesystem::path(profile));
    chosen = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(chosen);
}

// A recent file of a path a hundred thousand characters long takes a line of
// ordinary width in the File menu, its name's ends still showing, and the
// status bar says the whole path while the mouse is on it.
TEST(MainWindowMenus, AVeryLongRecentFileIsShortInTheMenuAndWholeInTheStatusBar) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  corvant::platform::SetEnv("XDG_CONFIG_HOME", (home / ".config").string());
  // The file is never created; the list is given its path directly below.
  const std::string path = "/data/" + std::string(100000, 'd') + "/design_" + std::string(500, 'n') + "_end.qxp";
  bool checked = false;
  RunProgram([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    ASSERT_NE(AfxGetApp()->m_pRecentFileList, nullptr);
    AfxGetApp()->m_pRecentFileList->Add(path.c_str());
    QMenu* file = OpenMenu(frame.GetMainWindow(), "&File");
    ASSERT_NE(file, nullptr);
    QAction* recent = nullptr;
    // The shortened text is unknown in advance, so the entry is found by its number prefix.
    for (QAction* action : file->actions()) {
      if (action->text().startsWith("&1 ")) recent = action;
    }
    ASSERT_NE(recent, nullptr) << "the File menu lists no recent file";
    const std::string shown = recent->text().toStdString();
    // At most 80 characters follow the three characters of "&1 ".
    EXPECT_LE(shown.size(), 3u + 80u) << shown;
    // The folder part is dropped: the shown text starts with the beginning of the file name and
    // ends with its extension.
    EXPECT_EQ(shown.rfind("&1 design_nnn", 0), 0u) << "a name longer than the line shows its ends: " << shown;
    EXPECT_EQ(shown.substr(shown.size() - 8), "_end.qxp") << shown;
    EXPECT_LT(file->sizeHint().width(), file->screen()->availableGeometry().width())
        << "the menu stays narrower than the screen";
    MoveMouse(file, file->actionGeometry(recent).center());
    // Hovering the entry shows the complete path, not the shortened text.
    EXPECT_EQ(StatusText(frame), path) << "the status bar says the whole path";
    PressKey(file, Qt::Key_Escape);
    checked = true;
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(checked);
}

// The items of a popup of the menu row, once it has been shown.
QStringList ItemsOf(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  return texts;
}

// The popup of the named item, shown as it is when the mouse opens it.
QMenu* ShowSubMenu(QMenu* parent, const QString& text) {
  // Returns null when the item is missing or has no popup; otherwise the popup is placed at the
  // item's top-right corner, mapped to screen coordinates.
  QAction* item = ActionNamed(parent, text);
  if (!item || !item->menu()) return nullptr;
  item->menu()->popup(parent->mapToGlobal(parent->actionGeometry(item).topRight()));
  return item->menu();
}

// MC Graph Dump and Smoke Dump are offered only when the comparison dumps
// are switched on.
TEST(MainWindowMenus, TheDumpItemsShowOnlyWithDumpsForComparison) {
  // Starts the program once without dumps and once with them, each time with its own environment
  // and home folder, so the switch set in one round does not carry into the next.
  for (const bool dumps : {false, true}) {
    corvant::testing::ScriptedInteraction interaction;
    corvant::testing::ScopedEnvironment environment;
    corvant::testing::TempDir home;
    corvant::platform::SetEnv("HOME", home.Path().string());
    // Set before the program starts.
    if (dumps) corvant::platform::SetEnv("ENABLE_DUMP_FOR_COMPARISON", "ON");
    const std::filesystem::path design = home / "filter";
    corvant::testing::CopyExample("sallen_key", design);
    QStringList monteCarlo;
    QStringList smoke;
    RunProgram([&](CWnd& mainWindow) {
      ASSERT_NE(AfxGetApp()->OpenDocumentFile((design / "sallen_key.qxp").string().c_str()), nullptr);
      QCoreApplication::processEvents();
      QMenu* analysis = OpenMenu(dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow(), "&Analysis");
      ASSERT_NE(analysis, nullptr);
      if (QMenu* menu = ShowSubMenu(analysis, "&Monte Carlo")) monteCarlo = ItemsOf(menu);
      if (QMenu* menu = ShowSubMenu(analysis, "Smo&ke")) smoke = ItemsOf(menu);
      analysis->close();
      mainWindow.PostMessage(WM_CLOSE);
    });
    // Both popups have to be found, or the contains checks below would pass for the wrong reason.
    ASSERT_FALSE(monteCarlo.isEmpty());
    ASSERT_FALSE(smoke.isEmpty());
    EXPECT_EQ(monteCarlo.contains("MC Graph &Dump"), dumps) << monteCarlo.join(", ").toStdString();
    EXPECT_EQ(smoke.contains("Smoke &Dump"), dumps) << smoke.join(", ").toStdString();
    // This item is expected whether or not the dumps are switched on.
    EXPECT_TRUE(monteCarlo.contains("MC &Graph Style"));
  }
}

}  // namespace
