// Help asked for in a dialog never leaves a window without input: the
// program runs in this process on a copy of the filter example; the print
// preview and the program's dialogs are opened from the menus, F1 is
// pressed in them, the help viewer and the dialog go in either order (the
// viewer closed, or minimised out of sight), and then a click and a key
// reach the main window as the window system delivers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>

#include "app/RegisterAnalyses.h"
#include "app/commands/PageSetup.h"
#include "app/frame/MainFrame.h"
#include "app/tests/ProgramRuns.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/testing/WindowInput.h"

namespace corvant::help::testing {
namespace {

using corvant::testing::ClickThroughWindow;
using corvant::testing::PressThroughWindow;
using corvant::testing::ProcessUntil;

// How the viewer goes: closed, or minimised where no task bar brings it back.
enum class ViewerGone { Closed, Minimised };

struct Order {
  const char* name;
  ViewerGone viewer;
  bool viewerFirst;
};
constexpr Order kOrders[] = {
    {"viewer closed, then the dialog", ViewerGone::Closed, true},
    {"viewer minimised, then the dialog", ViewerGone::Minimised, true},
    {"dialog, then the viewer closed", ViewerGone::Closed, false},
    {"dialog, then the viewer minimised", ViewerGone::Minimised, false},
};

// A dialog as a person opens it from the menus.
struct Dialog {
  const char* name;
  const char* menu;
  const char* item;
};
constexpr Dialog kDialogs[] = {
    {"Print Preview", "&File", "Print Pre&view"},
    {"Page Setup", "&File", "Page Set&up..."},
    {"Profile Settings", "&Analysis", "Profile &Settings..."},
    {"About", "&Help", "&About Corvant"},
};

void LeaveViewer(ViewerGone how) {
  QWidget* viewer = corvant::helpsys::HelpViewerWindow();
  if (!viewer || !viewer->isVisible()) return;
  if (how == ViewerGone::Closed) viewer->windowHandle()->close();
  else viewer->showMinimized();
}

class HelpBesideDialogs : public ::testing::Test {
 protected:
  HelpBesideDialogs() {
    RegisterAnalyses();
    corvant::testing::CopyExample("sallen_key", m_dir / "filter");
    // A desktop without a printer, where the page is set all the same.
    corvant::app::SetPrinterSource([] { return corvant::app::PrinterList{}; });
  }
  ~HelpBesideDialogs() override { corvant::app::SetPrinterSource(nullptr); }
  std::string Profile() const { return (m_dir / "filter" / "sallen_key.qxp").string(); }

  // Opens the dialog from its menu; while it is up, F1 is pressed in it and
  // the viewer, when it goes first, goes; then Escape ends the dialog. The
  // page F1 showed.
  std::string HelpInDialog(QMainWindow* window, const Dialog& dialog, const Order& order) {
    std::string page;
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      QTimer::singleShot(0, [&] {
        QWidget* up = nullptr;
        ASSERT_TRUE(ProcessUntil([&] { return (up = QApplication::activeModalWidget()) != nullptr; }));
        up->activateWindow();
        ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == up; }));
        PressThroughWindow(up, Qt::Key_F1);
        QTextBrowser* browser = corvant::helpsys::HelpViewerBrowser();
        if (browser && corvant::helpsys::HelpViewerWindow()->isVisible())
          page = browser->source().fileName().toStdString();
        if (order.viewerFirst) LeaveViewer(order.viewer);
        up->activateWindow();
        ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == up; }));
        PressThroughWindow(up, Qt::Key_Escape);
        // A framework dialog hides once its loop has ended, Qt's own at once.
        if (run.IsEnded() || !up->isVisible()) return;
        ADD_FAILURE() << "Escape does not reach the dialog";
        if (auto* shown = qobject_cast<QDialog*>(up)) shown->reject();
        else run.Press(IDCANCEL);
      });
      run.RunModalLoop();
    });
    EXPECT_TRUE(corvant::testing::ChooseMenuItem(window, dialog.menu, dialog.item));
    if (!order.viewerFirst) LeaveViewer(order.viewer);
    return page;
  }

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
};

TEST_F(HelpBesideDialogs, WhicheverOfTheDialogAndItsHelpGoesFirstTheMainWindowTakesClicksAndKeys) {
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    auto* frame = dynamic_cast<CMainFrame*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    QMainWindow* window = frame->GetMainWindow();
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&View", "&Monte Carlo"));
    QMenuBar* bar = window->menuBar();
    QAction* fileTitle = corvant::testing::ActionNamed(bar, "&File");
    ASSERT_NE(fileTitle, nullptr);
    for (const Dialog& dialog : kDialogs) {
      for (const Order& order : kOrders) {
        SCOPED_TRACE(std::string(dialog.name) + ": " + order.name);
        EXPECT_NE(HelpInDialog(window, dialog, order), "") << "F1 in the dialog shows a page";
        EXPECT_TRUE(::IsWindowEnabled(mainWindow.GetSafeHwnd()));
        // A click on the File menu's title opens it.
        ClickThroughWindow(bar, bar->actionGeometry(fileTitle).center());
        EXPECT_TRUE(fileTitle->menu()->isVisible()) << "the main window takes the click";
        fileTitle->menu()->hide();
        // Ctrl+O asks for a profile.
        const std::size_t asked = m_interaction.FileDialogs().size();
        m_interaction.QueueFileAnswer(std::nullopt);
        window->activateWindow();
        ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == window; }));
        PressThroughWindow(window, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(m_interaction.FileDialogs().size(), asked + 1) << "the main window takes the key";
        corvant::helpsys::CloseHelpViewer();
      }
    }
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace corvant::help::testing
