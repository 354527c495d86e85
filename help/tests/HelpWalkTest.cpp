// Every help id the program asks for has its page: the program runs in this
// process on a copy of the filter example with all five analysis windows
// open; every window of it that carries a help id is walked, and F1 pressed
// there shows that id's page. Profile Settings opens on the page of the
// window on top, and every settings page's Help shows its own page,
// every dialog template has a page for F1, and the topics that commands ask
// for by number have theirs. Documentation, What's New and Known Problems
// open their documents without a box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/RegisterAnalyses.h"
#include "app/commands/ContextHelpId.h"
#include "app/frame/MainFrame.h"
#include "app/settings/CorvSheet.h"
#include "app/tests/ProgramRuns.h"
#include "core/help/ZWWebBrowserPopupDlg.h"
#include "help/tests/HelpPages.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "optimizer/settings/OptimizerDeviceRangeDlg.h"
#include "montecarlo/MonteCarloPage.h"
#include "optimizer/settings/OptimizerPage.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Window.h"
#include "pplot/PPlotParamSelectDlg.h"
#include "pplot/SweepParamPage.h"
#include "sensitivity/SensitivityPage.h"
#include "smoke/derating/SmokePage.h"
#include "smoke/editor/EditDerateFileDlg.h"

namespace corvant::help::testing {
namespace {

namespace fs = std::filesystem;

constexpr UINT kOptimizerView = 306;
constexpr UINT kSmokeView = 325;
constexpr UINT kParametricPlotView = 32886;
constexpr UINT kViewCommands[] = {kOptimizerView, 307, 308, kSmokeView, kParametricPlotView};
constexpr UINT kProfileSettings = 324;
// The optimizer window's tabs: "Standard", "Curve Fit".
constexpr int kCurveFitTab = 1;
constexpr UINT kImportSweepParameters = 40013;
// The engine selector in the toolbar.
constexpr int kEngineSelector = CMainFrame::kSecondComboId;

BOOL CollectWindow(HWND hwnd, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
  return TRUE;
}

// The child window of that control id, anywhere below the window.
CWnd* FindChild(CWnd& window, int id) {
  std::vector<HWND> windows;
  ::EnumChildWindows(window.GetSafeHwnd(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows)
    if (::GetDlgCtrlID(hwnd) == id) return CWnd::FromHandle(hwnd);
  return nullptr;
}

// A page and its place, relative to the help folder.
std::string PageOf(const QUrl& url) {
  std::string page = fs::relative(fs::path(url.toLocalFile().toStdString()), InstalledHelp()).generic_string();
  if (!url.fragment().isEmpty()) page += "#" + url.fragment().toStdString();
  return page;
}

// The page and place the help viewer shows.
std::string ShownPage() {
  QTextBrowser* browser = corvant::helpsys::HelpViewerBrowser();
  return browser ? PageOf(browser->source()) : std::string();
}

std::string PageOf(const Topic& topic) { return topic.anchor.empty() ? topic.page : topic.page + "#" + topic.anchor; }

class HelpWalk : public ::testing::Test {
 protected:
  HelpWalk() {
    RegisterAnalyses();
    corvant::testing::CopyExample("sallen_key", m_dir / "filter");
  }
  std::string Profile() const { return (m_dir / "filter" / "sallen_key.qxp").string(); }

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
  const std::map<int, Topic> m_topics = ReadTopicMap(InstalledHelp());
};

TEST_F(HelpWalk, EveryWindowOfTheFiveAnalysesAsksForATopicOfItsOwnAndF1ShowsIt) {
  std::set<int> asked;
  std::set<int> pressed;
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    // Each analysis window in turn on top, walked while it shows.
    for (UINT command : kViewCommands) {
      mainWindow.SendMessage(WM_COMMAND, command);
      QCoreApplication::processEvents();
      std::vector<HWND> windows;
      ::EnumChildWindows(mainWindow.GetSafeHwnd(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
      for (HWND hwnd : windows) {
        const int id = static_cast<int>(::GetWindowContextHelpId(hwnd));
        if (id == 0 || !asked.insert(id).second) continue;
        const auto topic = m_topics.find(id);
        ASSERT_NE(topic, m_topics.end()) << "help id " << id << " has no topic";
        EXPECT_FALSE(topic->second.popup) << id << ": a window's topic is shown in the viewer";
        // A view on a tab that is not shown cannot have the focus.
        if (!::IsWindowVisible(hwnd)) continue;
        pressed.insert(id);
        // F1 where a person presses it: in the window with the focus (a
        // frame hands the focus on to its view).
        CWnd* window = CWnd::FromHandle(hwnd);
        window->SetFocus();
        const auto focused = m_topics.find(corvant::app::HelpIdOfWindow(::GetFocus()));
        ASSERT_NE(focused, m_topics.end()) << "the focus in the window of help id " << id;
        QWidget* widget = window->GetWidget();
        ASSERT_NE(widget, nullptr);
        QTest::keyClick(widget, Qt::Key_F1);
        EXPECT_EQ(ShownPage(), PageOf(focused->second)) << "F1 in the window of help id " << id;
      }
    }
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  // The frames, grids and graphs of the five windows.
  for (int id : {109, 103, 104, 112, 400, 401, 402, 301, 302, 303, 304, 200, 202, 505, 506, 507, 508, 509})
    EXPECT_TRUE(asked.count(id)) << "no window asked for help id " << id;
  EXPECT_GE(pressed.size(), 10u) << "F1 pressed in the windows that show";
}

TEST_F(HelpWalk, TheSettingsSheetsHelpShowsThePageOnTopsOwnTopic) {
  bool shown = false;
  std::vector<std::string> pages;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    mainWindow.SendMessage(WM_COMMAND, 307);
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
      ASSERT_NE(sheet, nullptr);
      for (int page = 0; page < sheet->GetPageCount(); ++page) {
        ASSERT_TRUE(sheet->SetActivePage(page));
        mfc::PressButton(*sheet, IDHELP);
        const int id = corvant::app::HelpIdOfWindow(sheet->GetActivePage()->GetSafeHwnd());
        const auto topic = m_topics.find(id);
        ASSERT_NE(topic, m_topics.end()) << "page " << page << " asks for help id " << id;
        EXPECT_EQ(ShownPage(), PageOf(topic->second)) << page;
        pages.push_back(ShownPage());
      }
    });
    mainWindow.SendMessage(WM_COMMAND, kProfileSettings);
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  // Simulation and the five analyses, each its own page.
  EXPECT_EQ(std::set<std::string>(pages.begin(), pages.end()).size(), 6u);
}

// Profile Settings chosen with an analysis window on top opens the sheet on
// that analysis's page, whichever page was on top when it last closed.
TEST_F(HelpWalk, ProfileSettingsOpensOnThePageOfTheAnalysisWindowOnTop) {
  struct Case {
    UINT view;
    const char* page;
    std::function<bool(CPropertyPage*)> isPage;
  };
  const Case cases[] = {
      {CMainFrame::ID_VIEW_OPTIMIZER, "Optimizer", [](CPropertyPage* p) { return dynamic_cast<COptimizerPage*>(p); }},
      {CMainFrame::ID_VIEW_SENSITIVITY, "Sensitivity",
       [](CPropertyPage* p) { return dynamic_cast<CSensitivityPage*>(p); }},
      {CMainFrame::ID_VIEW_MONTE_CARLO, "Monte Carlo", [](CPropertyPage* p) { return dynamic_cast<CMonteCarloPage*>(p); }},
      {CMainFrame::ID_VIEW_SMOKE, "Smoke", [](CPropertyPage* p) { return dynamic_cast<CSmokePage*>(p); }},
      {CMainFrame::ID_VIEW_PPLOT, "Parametric Plot", [](CPropertyPage* p) { return dynamic_cast<CSweepParamPage*>(p); }},
  };
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.page);
      mainWindow.SendMessage(WM_COMMAND, c.view);
      QCoreApplication::processEvents();
      bool onItsPage = false;
      m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
        auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
        ASSERT_NE(sheet, nullptr);
        onItsPage = c.isPage(sheet->GetActivePage());
        // The next window's sheet does not open here by chance.
        ASSERT_TRUE(sheet->SetActivePage(sheet->GetPageCount() - 1));
      });
      mainWindow.SendMessage(WM_COMMAND, kProfileSettings);
      EXPECT_TRUE(onItsPage);
    }
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

TEST_F(HelpWalk, DocumentationWhatsNewAndKnownProblemsOpenTheirDocuments) {
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    const struct {
      UINT command;
      const char* page;
    } items[] = {{32878, "tvrug/tvr_firstpage.html"}, {32872, "whatsnew.html"}, {32873, "knownproblems.html"}};
    for (const auto& item : items) {
      mainWindow.SendMessage(WM_COMMAND, item.command);
      EXPECT_EQ(ShownPage(), item.page) << item.command;
    }
    // F1 where nothing has a topic of its own: the guide's contents.
    corvant::helpsys::CloseHelpViewer();
    mainWindow.SetFocus();
    QTest::keyClick(mainWindow.GetWidget(), Qt::Key_F1);
    EXPECT_EQ(ShownPage(), "tvrug/tvr_firstpage.html");
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

// Help > About Help, chosen with the mouse, opens the guide's page on the
// help itself, with and without a profile open.
TEST_F(HelpWalk, AboutHelpOnTheHelpMenuOpensTheHelpsOwnPage) {
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    QMainWindow* window = dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow();
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&Help", "About &Help"));
    EXPECT_EQ(ShownPage(), "tvrug/start.html#help");
    corvant::helpsys::CloseHelpViewer();
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&Help", "About &Help"));
    EXPECT_EQ(ShownPage(), "tvrug/start.html#help");
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

// The topics shown before printing an optimizer or smoke window open their
// pages in the help viewer, while the print dialog still comes. The engine
// list's topic goes to a help bar only, which the main window does not hold:
// the list drops down, and no window comes over the work, however often.
TEST_F(HelpWalk, PrintingShowsItsTopicsAndTheEngineListOpensNoHelpWindow) {
  bool shown = false;
  std::vector<std::string> beforePrinting;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    for (UINT view : {kOptimizerView, kSmokeView}) {
      mainWindow.SendMessage(WM_COMMAND, view);
      corvant::helpsys::CloseHelpViewer();
      m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog&) { beforePrinting.push_back(ShownPage()); });
      mainWindow.SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }

    mainWindow.SendMessage(WM_COMMAND, kOptimizerView);
    corvant::helpsys::CloseHelpViewer();
    CWnd* engines = FindChild(mainWindow, kEngineSelector);
    ASSERT_NE(engines, nullptr);
    auto* list = qobject_cast<QComboBox*>(engines->GetWidget());
    ASSERT_NE(list, nullptr);
    // The toolbar follows the window on top when the program is idle.
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return list->isEnabled(); }));
    ASSERT_TRUE(m_topics.count(111)) << "the engines' topic is there to show";
    for (int opened = 0; opened < 2; ++opened) {
      QTest::mouseClick(list, Qt::LeftButton);
      EXPECT_EQ(ShownPage(), "");
      EXPECT_TRUE(engines->SendMessage(CB_GETDROPPEDSTATE)) << "the list dropped down";
      list->hidePopup();
    }
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(beforePrinting, (std::vector<std::string>{PageOf(m_topics.at(114)), PageOf(m_topics.at(201))}));
}

// On the optimizer's Curve Fit tab with the keyboard in no window (the cell
// editor that had it was taken down as a live run refreshed the grid), F1
// shows the page of the window on top, not the guide's contents.
TEST_F(HelpWalk, F1WithTheKeyboardInNoWindowShowsThePageOfTheWindowOnTop) {
  bool shown = false;
  std::string page;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    mainWindow.SendMessage(WM_COMMAND, kOptimizerView);
    auto* frame = dynamic_cast<COptimizerSplitterFrame*>(dynamic_cast<CMDIFrameWnd&>(mainWindow).MDIGetActive());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetCurveFitView(), nullptr);
    frame->ActivateTab(kCurveFitTab);
    frame->GetCurveFitView()->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(corvant::app::HelpIdOfWindow(::GetFocus()), static_cast<int>(COptimizerCurveFitView::kHelpId));
    QApplication::focusWidget()->clearFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(::GetFocus(), nullptr);
    corvant::helpsys::CloseHelpViewer();
    QTest::keyClick(dynamic_cast<CFrameWnd&>(mainWindow).GetMainWindow(), Qt::Key_F1);
    page = ShownPage();
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(page, PageOf(m_topics.at(COptimizerCurveFitView::kHelpId)));
  EXPECT_EQ(page, "tvrug/optimizer.html#curvefit");
}

// File > Print Preview shows the pages in a window of its own; F1 there
// shows the printing page, as F1 does in the program's other windows.
TEST_F(HelpWalk, F1InThePrintPreviewShowsThePrintingPage) {
  bool shown = false;
  std::string shownByF1;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    mainWindow.SendMessage(WM_COMMAND, kOptimizerView);
    // The preview as the program shows it, F1 pressed in it once it is up.
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      std::function<void()> press = [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return QTimer::singleShot(10, [&] { press(); });
        corvant::helpsys::CloseHelpViewer();
        // The keys go to the window a person works in.
        preview->activateWindow();
        EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == preview; }));
        QTest::keyClick(preview, Qt::Key_F1);
        shownByF1 = ShownPage();
        preview->reject();
      };
      QTimer::singleShot(0, [&] { press(); });
      run.RunModalLoop();
    });
    mainWindow.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  ASSERT_TRUE(m_topics.count(corvant::app::kCommandHelpBase + ID_FILE_PRINT_PREVIEW));
  EXPECT_EQ(shownByF1, PageOf(m_topics.at(corvant::app::kCommandHelpBase + ID_FILE_PRINT_PREVIEW)));
  EXPECT_EQ(shownByF1, "tvrug/start.html#printing");
}

// The dialogs with a Help button, each opened as a person opens it; answer
// is what runs while it is up.
struct HelpDialog {
  const char* name;
  UINT templateId;
  // The topic its Help button and F1 show.
  int topic;
  std::function<void(CWnd& mainWindow, corvant::testing::ScriptedInteraction&, corvant::testing::ScriptedInteraction::DialogAction)> open;
};

// The templates of the program's dialogs that have a Help button.
std::set<UINT> TemplatesWithAHelpButton() {
  std::set<UINT> templates;
  for (const auto& entry : fs::directory_iterator(corvant::testing::SourceDir() / "resources" / "dialog")) {
    const std::string text = corvant::testing::ReadFile(entry.path());
    if (text.find("\ncontrol " + std::to_string(ID_HELP) + " BUTTON") != std::string::npos)
      templates.insert(static_cast<UINT>(std::stoul(entry.path().stem().string())));
  }
  return templates;
}

// Presses the dialog's Help button twice and F1 in it once, the help viewer
// closed before each, and gives what each showed: the viewer's page, or
// "popup " and the popup's page.
std::vector<std::string> AskForHelp(CWnd& dialog, corvant::testing::ScriptedInteraction& interaction, bool popup) {
  std::vector<std::string> seen;
  CWnd* help = dialog.GetDlgItem(ID_HELP);
  if (!help) return {"no Help button"};
  const auto ask = [&](const std::function<void()>& press) {
    corvant::helpsys::CloseHelpViewer();
    if (popup) {
      interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
        auto* shown = DYNAMIC_DOWNCAST(CZWWebBrowserPopupDlg, mfc::ModalWindow(run));
        seen.push_back(shown ? "popup " + PageOf(QUrl(shown->GetBrowserWnd().GetLocationURL().GetString()))
                             : "another dialog");
      });
    }
    press();
    if (!popup) seen.push_back(ShownPage());
  };
  for (int press = 0; press < 2; ++press) ask([&] { QTest::mouseClick(help->GetWidget(), Qt::LeftButton); });
  // F1 where the focus is, on the dialog's first button.
  ask([&] {
    CWnd* ok = dialog.GetDlgItem(IDOK);
    ok->SetFocus();
    QTest::keyClick(ok->GetWidget(), Qt::Key_F1);
  });
  return seen;
}

// Every dialog's Help button, and F1 in it, shows the dialog's page each
// time: a popup topic in the popup, any other in the help viewer.
TEST_F(HelpWalk, EveryDialogsHelpButtonAndF1ShowItsPageEveryTime) {
  const auto command = [](UINT view, UINT command) {
    return [view, command](CWnd& mainWindow, corvant::testing::ScriptedInteraction& interaction,
                           corvant::testing::ScriptedInteraction::DialogAction answer) {
      mainWindow.SendMessage(WM_COMMAND, view);
      interaction.QueueDialogAnswer(IDCANCEL, std::move(answer));
      mainWindow.SendMessage(WM_COMMAND, command);
    };
  };
  const HelpDialog dialogs[] = {
      {"Select Sweep Parameters", CPPlotParamSelectDlg::kTemplateId,
       corvant::app::kDialogHelpBase + static_cast<int>(CPPlotParamSelectDlg::kTemplateId),
       command(kParametricPlotView, kImportSweepParameters)},
      {"Import Measurement(s)", CImportMeasurementDlg::IDD, 107, command(kOptimizerView, corvant::optimizer::kImportMeasurementsCommand)},
      {"New Measurement", CNewMeasurementDlg::IDD, 108, command(kOptimizerView, corvant::optimizer::kNewMeasurementCommand)},
      {"Device Range", COptimizerDeviceRangeDlg::kTemplateId,
       corvant::app::kDialogHelpBase + static_cast<int>(COptimizerDeviceRangeDlg::kTemplateId),
       [](CWnd& mainWindow, corvant::testing::ScriptedInteraction& interaction, corvant::testing::ScriptedInteraction::DialogAction answer) {
         interaction.QueueDialogAnswer(IDCANCEL, [&interaction, answer](platform::ModalDialog& run) {
           auto* sheet = DYNAMIC_DOWNCAST(CCorvSheet, mfc::ModalWindow(run));
           ASSERT_NE(sheet, nullptr);
           for (int page = 0; page < sheet->GetPageCount(); ++page) {
             if (!dynamic_cast<COptimizerPage*>(sheet->GetPage(page))) continue;
             ASSERT_TRUE(sheet->SetActivePage(page));
             interaction.QueueDialogAnswer(IDCANCEL, answer);
             mfc::PressButton(*sheet->GetActivePage(), COptimizerPage::kDeviceRangeCommand);
           }
         });
         mainWindow.SendMessage(WM_COMMAND, kProfileSettings);
       }},
      {"Edit Derate File", CEditDerateFileDlg::IDD, 203,
       [](CWnd& mainWindow, corvant::testing::ScriptedInteraction& interaction, corvant::testing::ScriptedInteraction::DialogAction answer) {
         interaction.QueueDialogAnswer(IDCANCEL, std::move(answer));
         CEditDerateFileDlg(&mainWindow, CString(), CString(), CString(), 0).DoModal();
       }},
  };
  std::set<UINT> covered;
  for (const HelpDialog& dialog : dialogs) covered.insert(dialog.templateId);
  EXPECT_EQ(covered, TemplatesWithAHelpButton()) << "a dialog with a Help button the test does not open";

  bool shown = false;
  std::map<std::string, std::vector<std::string>> seen;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(Profile().c_str()), nullptr);
    for (const HelpDialog& dialog : dialogs) {
      const bool popup = m_topics.at(dialog.topic).popup;
      dialog.open(mainWindow, m_interaction, [&, popup](platform::ModalDialog& run) {
        CWnd* window = mfc::ModalWindow(run);
        ASSERT_NE(window, nullptr);
        seen[dialog.name] = AskForHelp(*window, m_interaction, popup);
      });
    }
    corvant::helpsys::CloseHelpViewer();
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(PageOf(m_topics.at(corvant::app::kDialogHelpBase + CPPlotParamSelectDlg::kTemplateId)),
            "tvrug/pplot.html#select");
  for (const HelpDialog& dialog : dialogs) {
    const Topic& topic = m_topics.at(dialog.topic);
    const std::string page = (topic.popup ? "popup " : "") + PageOf(topic);
    EXPECT_EQ(seen[dialog.name], std::vector<std::string>(3, page)) << dialog.name;
  }
}

// F1 in a dialog asks for its template's topic: every dialog of the
// program's resources has one.
TEST(HelpTopics, EveryDialogTemplateHasATopic) {
  const std::map<int, Topic> topics = ReadTopicMap(InstalledHelp());
  int dialogs = 0;
  for (const auto& entry : fs::directory_iterator(corvant::testing::SourceDir() / "resources" / "dialog")) {
    const std::string name = entry.path().stem().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    ++dialogs;
    EXPECT_TRUE(topics.count(corvant::app::kDialogHelpBase + std::stoi(name))) << "dialog " << name;
  }
  EXPECT_GT(dialogs, 30);
}

// The topics that commands and dialog buttons ask for by number.
TEST(HelpTopics, TheTopicsCommandsAskForHaveTheirPages) {
  const std::map<int, Topic> topics = ReadTopicMap(InstalledHelp());
  const struct {
    int id;
    const char* asker;
    bool popup;
  } asked[] = {
      {50, "the help browser's home", false},
      {99, "About Help", false},
      {111, "the engine selector's list", false},
      {114, "printing the optimizer window", false},
      {201, "printing the smoke window", false},
      {107, "Import Measurement(s): Help", true},
      {108, "New Measurement: Help", true},
      {125, "New Trace: Help", true},
      {203, "the derate-file editor's Help", true},
      {261, "the New Measurement dialog", false},
      {124, "the New Trace dialog", false},
      {3805, "the Optimizer page with the LSQ engine", false},
      {3808, "the Optimizer page with the Modified LSQ engine", false},
      {3806, "the Optimizer page with the Random engine", false},
      {3809, "the Optimizer page with the Discrete engine", false},
  };
  for (const auto& item : asked) {
    const auto topic = topics.find(item.id);
    ASSERT_NE(topic, topics.end()) << item.id << ", " << item.asker;
    EXPECT_EQ(topic->second.popup, item.popup) << item.id << ", " << item.asker;
  }
}

}  // namespace
}  // namespace corvant::help::testing
