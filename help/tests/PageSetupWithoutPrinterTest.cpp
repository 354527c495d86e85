// The page of a profile set on a desktop without any printer, in the whole
// program on a copy of the filter example, as a person sets it: in the Page
// Setup dialog of the File menu and in the one the print preview's Page
// setup button opens, by clicks and keys on the dialog itself. The profile
// keeps the page (its save holds it, its next open takes it, whatever the
// program's page was meanwhile), the preview and the printouts use it, and
// F1 in the dialog opens its help beside it, the dialog still taking keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/RegisterAnalyses.h"
#include "app/commands/PageSetup.h"
#include "app/document/CorvantDoc.h"
#include "app/frame/MainFrame.h"
#include "app/print/PrintRun.h"
#include "app/tests/PrintedPages.h"
#include "app/tests/ProgramRuns.h"
#include "core/print/QXPrintInfo.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/testing/WindowInput.h"
#include "server/profile/JsonDocument.h"

namespace corvant::help::testing {
namespace {

using corvant::app::CQXPageSetupDlg;
using corvant::testing::ClickThroughWindow;
using corvant::testing::PressThroughWindow;
using corvant::testing::ProcessUntil;

constexpr int kLandscapeId = 1057;
constexpr UINT kMonteCarloView = 308;
// Left, top, right and bottom, in thousandths of an inch.
using Margins = std::array<int, 4>;
constexpr int kMarginIds[] = {CQXPageSetupDlg::kLeftId, CQXPageSetupDlg::kTopId, CQXPageSetupDlg::kRightId,
                              CQXPageSetupDlg::kBottomId};
const CRect kProgramMargins{500, 1000, 500, 1000};

CRect RectOf(const Margins& margins) { return CRect(margins[0], margins[1], margins[2], margins[3]); }

// The page a person sets: the orientation's button and the margins.
struct Page {
  int orientationId;
  Margins margins;
};

// Types the text over the field's text, as a person does: a click in it, all
// of it picked, the keys one by one.
void TypeOver(QWidget* field, const std::string& text) {
  ClickThroughWindow(field);
  PressThroughWindow(field, Qt::Key_A, Qt::ControlModifier);
  PressThroughWindow(field, Qt::Key_Backspace);
  for (char c : text) PressThroughWindow(field, static_cast<Qt::Key>(Qt::Key_0 + (c - '0')));
}

// The help viewer's page, "start.html#printing"; empty while it is hidden.
std::string ShownHelp() {
  QTextBrowser* browser = corvant::helpsys::HelpViewerBrowser();
  QWidget* viewer = corvant::helpsys::HelpViewerWindow();
  if (!browser || !viewer || !viewer->isVisible()) return {};
  return (browser->source().fileName() + "#" + browser->source().fragment()).toStdString();
}

QAction* PreviewAction(QPrintPreviewDialog& preview, const QString& text) {
  for (QAction* action : preview.findChildren<QAction*>())
    if (action->text() == text) return action;
  ADD_FAILURE() << "the preview has no " << text.toStdString();
  return nullptr;
}

// A click on the button of the preview's toolbar, in a window made wide
// enough for the whole toolbar, as a person widens it to see the buttons
// at its end.
void ClickPreviewButton(QPrintPreviewDialog& preview, const QString& text) {
  QAction* action = PreviewAction(preview, text);
  auto* toolbar = preview.findChild<QToolBar*>();
  QWidget* button = action && toolbar ? toolbar->widgetForAction(action) : nullptr;
  ASSERT_NE(button, nullptr);
  preview.resize(preview.width() + toolbar->sizeHint().width(), preview.height());
  ASSERT_TRUE(ProcessUntil([&] { return button->isVisible(); }));
  ClickThroughWindow(button);
}

// The print preview as the program shows it; once it is up the steps run
// in it, and then Escape closes it.
void InPreview(platform::ModalDialog& run, std::function<void(QPrintPreviewDialog& preview)> steps) {
  QTimer::singleShot(0, [steps] {
    QPrintPreviewDialog* preview = nullptr;
    ASSERT_TRUE(ProcessUntil(
        [&] { return (preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) != nullptr; }));
    steps(*preview);
    PressThroughWindow(preview, Qt::Key_Escape);
  });
  run.RunModalLoop();
}

class PageSetupWithoutPrinter : public ::testing::Test {
 protected:
  PageSetupWithoutPrinter() {
    RegisterAnalyses();
    corvant::testing::CopyExample("sallen_key", m_dir / "filter");
    corvant::app::SetPrinterSource([] { return corvant::app::PrinterList{}; });
    CQXPrintInfo::SetMargins(kProgramMargins);
  }
  ~PageSetupWithoutPrinter() override {
    corvant::app::SetPrinterSource(nullptr);
    CQXPrintInfo::SetMargins(kProgramMargins);
  }
  std::string Profile() const { return (m_dir / "filter" / "sallen_key.qxp").string(); }
  CCorvantDoc* OpenProfile() const {
    return dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(Profile().c_str()));
  }

  // The Page Setup dialog, when it is up, answered as a person answers it on
  // the screen: first (F1, say) runs, then the page is set and OK clicked.
  void AnswerPageSetup(const Page& page, std::function<void(QWidget* dialog)> first = {}) {
    m_interaction.QueueDialogAnswer(IDOK, [this, page, first](platform::ModalDialog& run) {
      QTimer::singleShot(0, [this, &run, page, first] {
        CWnd* dialog = corvant::mfc::ModalWindow(run);
        ASSERT_NE(dialog, nullptr);
        QWidget* window = dialog->GetWidget();
        ASSERT_TRUE(ProcessUntil([&] { return window->isVisible(); }));
        window->activateWindow();
        ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == window; }));
        CString printer;
        dialog->GetDlgItemText(CQXPageSetupDlg::kPrinterId, printer);
        m_printerShown = printer.str();
        if (first) first(window);
        ClickThroughWindow(dialog->GetDlgItem(page.orientationId)->GetWidget());
        for (std::size_t i = 0; i < page.margins.size(); ++i)
          TypeOver(dialog->GetDlgItem(kMarginIds[i])->GetWidget(), std::to_string(page.margins[i]));
        ClickThroughWindow(dialog->GetDlgItem(IDOK)->GetWidget());
      });
      run.RunModalLoop();
    });
  }

  corvant::testing::ScriptedInteraction m_interaction;
  corvant::testing::TempDir m_dir;
  std::string m_printerShown;
};

// The left end of the page's header, in the printout's 600 dots an inch:
// the left margin, less the printer's quarter inch it cannot print on.
int HeaderLeft(CCorvantDoc& document) {
  const std::vector<corvant::app::testing::PrintoutPage> pages = corvant::app::testing::PrintOut(document);
  if (pages.empty()) return -1;
  int left = -1;
  for (const corvant::mfc::DrawOp& op : pages.front().ops) {
    if (op.kind == corvant::mfc::DrawOp::Kind::Text && op.text == "Monte Carlo")
      left = left < 0 ? op.origin.x : std::min(left, static_cast<int>(op.origin.x));
  }
  return left;
}

TEST_F(PageSetupWithoutPrinter, ThePageSetInFilePageSetupIsTheProfilesAndThePreviewsAfterItsSaveAndReopen) {
  const Page landscape{kLandscapeId, {1000, 750, 250, 1250}};
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto* document = OpenProfile();
    ASSERT_NE(document, nullptr);
    QMainWindow* window = dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow();
    mainWindow.SendMessage(WM_COMMAND, kMonteCarloView);

    AnswerPageSetup(landscape);
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "Page Set&up..."));
    EXPECT_EQ(m_printerShown, "None (preview and print to file)");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 2);

    // The preview shows the pages in landscape, within the margins set.
    QPageLayout::Orientation previewed = QPageLayout::Portrait;
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      previewed = dynamic_cast<corvant::app::PrintRun&>(run).Printer().pageLayout().orientation();
    });
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "Print Pre&view"));
    EXPECT_EQ(previewed, QPageLayout::Landscape);
    EXPECT_EQ(HeaderLeft(*document), 1000 * 600 / 1000 - 150);

    window->activateWindow();
    ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == window; }));
    PressThroughWindow(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified()) << "saved";

    // Another page set and not saved is the program's, not the profile's.
    AnswerPageSetup({CQXPageSetupDlg::kPortraitId, {500, 1000, 500, 1000}});
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "Page Set&up..."));
    m_interaction.QueueMessageBoxAnswer(IDNO);
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "&Close"));
    CRect programs;
    CQXPrintInfo::GetMargins(programs);
    EXPECT_EQ(programs, kProgramMargins);

    document = OpenProfile();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 2);
    CRect reopened;
    CQXPrintInfo::GetMargins(reopened);
    EXPECT_EQ(reopened, RectOf(landscape.margins));
    EXPECT_FALSE(document->IsModified());
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  const server::Json saved = server::ParseJsonDocument(corvant::testing::ReadFile(Profile()));
  EXPECT_EQ(saved.at("pageSetup").dump(),
            R"({"orientation":2,"leftMargin":1000,"topMargin":750,"rightMargin":250,"bottomMargin":1250})");
}

// The preview's Page setup button opens the program's Page Setup, whose F1
// shows the printing help beside it; the page set there is the preview's at
// once (its Landscape button checked) and the profile's.
TEST_F(PageSetupWithoutPrinter, ThePreviewsPageSetupIsTheProgramsWithItsHelpAndSetsTheProfilesPage) {
  const Page landscape{kLandscapeId, {750, 500, 750, 500}};
  bool shown = false;
  std::string help;
  bool keptModal = false;
  bool landscapeChecked = false;
  QPageLayout::Orientation previewed = QPageLayout::Portrait;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto* document = OpenProfile();
    ASSERT_NE(document, nullptr);
    QMainWindow* window = dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow();
    mainWindow.SendMessage(WM_COMMAND, kMonteCarloView);
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      InPreview(run, [&](QPrintPreviewDialog& preview) {
        ClickPreviewButton(preview, "Page setup");
        previewed = preview.printer()->pageLayout().orientation();
        landscapeChecked = PreviewAction(preview, "Landscape")->isChecked();
      });
    });
    AnswerPageSetup(landscape, [&](QWidget* dialog) {
      corvant::helpsys::CloseHelpViewer();
      PressThroughWindow(dialog, Qt::Key_F1);
      help = ShownHelp();
      keptModal = QApplication::activeModalWidget() == dialog;
      // The keys that set the page go to the dialog again.
      dialog->activateWindow();
      ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == dialog; }));
    });
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "Print Pre&view"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 2);
    CRect margins;
    CQXPrintInfo::GetMargins(margins);
    EXPECT_EQ(margins, RectOf(landscape.margins));
    corvant::helpsys::CloseHelpViewer();
    m_interaction.QueueMessageBoxAnswer(IDNO);
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(help, "start.html#printing");
  EXPECT_TRUE(keptModal) << "the help opens beside the dialog, which stays up";
  EXPECT_EQ(previewed, QPageLayout::Landscape);
  EXPECT_TRUE(landscapeChecked);
}

// The preview's own Portrait and Landscape buttons turn the pages, and the
// profile keeps the orientation it was last given there.
TEST_F(PageSetupWithoutPrinter, ThePreviewsOrientationButtonsSetTheProfilesOrientation) {
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto* document = OpenProfile();
    ASSERT_NE(document, nullptr);
    mainWindow.SendMessage(WM_COMMAND, kMonteCarloView);
    // The other orientation than the one the pages are shown in.
    int turned = 0;
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      InPreview(run, [&](QPrintPreviewDialog& preview) {
        const bool landscape = PreviewAction(preview, "Landscape")->isChecked();
        turned = landscape ? 1 : 2;
        ClickPreviewButton(preview, landscape ? "Portrait" : "Landscape");
      });
    });
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(dynamic_cast<CMainFrame&>(mainWindow).GetMainWindow(), "&File",
                                                 "Print Pre&view"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), turned);
    m_interaction.QueueMessageBoxAnswer(IDNO);
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace corvant::help::testing
