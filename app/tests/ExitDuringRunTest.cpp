// File > Exit while an analysis runs is offered, as File > Close and the
// window's close box are, and asks the same question: Cancel keeps the
// program, its profile and the run; OK stops the run and ends the program.
// The program runs in this process on the filter example, over the real
// server, its run held so that it is still going when Exit is chosen.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QWidget>
#include <chrono>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/start/CorvantApp.h"
#include "app/tests/HeldSimulation.h"
#include "app/tests/ProgramRuns.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

constexpr auto kLimit = std::chrono::minutes(2);
constexpr const char* kStopQuestion = "An analysis is currently running.";

// Opens the example in the program and starts a Sensitivity run on it, held
// at its simulation so that it still runs; the run's manager, or null when
// the profile did not open or the run did not start.
CCorvantManager* StartHeldSensitivity(const ExampleProfile& example, HeldSimulation& held) {
  auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
  if (!document) return nullptr;
  CCorvantManager* manager = document->GetManager();
  manager->SetCurrentType(AnalysisSensitivity);
  if (!manager->StartRun() || !corvant::testing::ProcessUntil([&] { return held.IsHeld(); }, kLimit)) return nullptr;
  return manager;
}

TEST(ExitDuringRun, FileExitAsksWhetherToStopTheRunAndCancelKeepsItGoing) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  HeldSimulation held;
  held.Close();
  bool keptAfterCancel = false;
  bool chosenAgain = false;
  const int code = RunInProcess([&](CWnd& mainWindow) {
    CCorvantManager* manager = StartHeldSensitivity(example, held);
    ASSERT_NE(manager, nullptr);
    QMainWindow* window = dynamic_cast<CFrameWnd&>(mainWindow).GetMainWindow();

    interaction.QueueMessageBoxAnswer(IDCANCEL);
    ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", "E&xit")) << "Exit is offered during the run";
    ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
    EXPECT_EQ(interaction.MessageBoxes()[0].text.rfind(kStopQuestion, 0), 0u) << interaction.MessageBoxes()[0].text;
    keptAfterCancel = manager->IsRunning() && ::IsWindow(mainWindow.GetSafeHwnd());

    // OK stops the run, the wait for its end shown while it ends.
    interaction.QueueMessageBoxAnswer(IDOK);
    interaction.QueueDialogAnswer(IDOK, [&held, manager](platform::ModalDialog&) {
      held.Open();
      EXPECT_TRUE(corvant::testing::ProcessUntil([manager] { return !manager->IsRunning(); }, kLimit));
    });
    chosenAgain = corvant::testing::ChooseMenuItem(window, "&File", "E&xit");
  });
  EXPECT_TRUE(keptAfterCancel);
  EXPECT_TRUE(chosenAgain);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(interaction.MessageBoxes().size(), 2u);
  EXPECT_EQ(interaction.MessageBoxes()[1].text.rfind(kStopQuestion, 0), 0u) << interaction.MessageBoxes()[1].text;
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
}

// The run ends while the question is up (File > Close, then File > Exit):
// the question is taken down, whatever would have been pressed on it, and
// the close goes on as for an idle profile, asking only what is current
// (whether to save the run's results). The question belongs to the main
// window, which comes back over a waveform viewer in front of it; the
// question stays above every window, the viewer too when it is raised and
// activated while the question is up.
TEST(ExitDuringRun, ARunThatEndsWhileTheQuestionIsUpTakesItDown) {
  for (const char* command : {"&Close", "E&xit"}) {
    SCOPED_TRACE(command);
    corvant::testing::ScriptedInteraction interaction;
    ExampleProfile example;
    HeldSimulation held;
    held.Close();
    HWND owner = nullptr;
    bool topmost = false;
    bool closed = false;
    const int code = RunInProcess([&](CWnd& mainWindow) {
      CCorvantManager* manager = StartHeldSensitivity(example, held);
      ASSERT_NE(manager, nullptr);
      QMainWindow* window = dynamic_cast<CFrameWnd&>(mainWindow).GetMainWindow();
      // Exit takes the main window down with the profile.
      const HWND main = mainWindow.GetSafeHwnd();
      // Cancel, pressed once the run has ended: it would keep a run that is
      // no longer there.
      interaction.QueueMessageBoxAnswer(IDCANCEL, [&](const platform::MessageBoxRequest& request) {
        owner = request.owner;
        // The viewer raised and activated while the question is up, as a
        // click on it does.
        QWidget viewer;
        viewer.setWindowTitle("Waveform viewer");
        viewer.show();
        viewer.raise();
        viewer.activateWindow();
        corvant::testing::ProcessPending();
        topmost = (request.style & MB_TOPMOST) != 0;
        held.Open();
        EXPECT_TRUE(corvant::testing::ProcessUntil([manager] { return manager->GetFinishedRunCount() > 0; }, kLimit));
      });
      interaction.QueueMessageBoxAnswer(IDNO);
      ASSERT_TRUE(corvant::testing::ChooseMenuItem(window, "&File", command));
      closed = GetProfileDocument() == nullptr;
      if (::IsWindow(main)) ::PostMessage(main, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(closed) << "the profile closed";
    ASSERT_EQ(interaction.MessageBoxes().size(), 2u);
    EXPECT_EQ(interaction.MessageBoxes()[0].text.rfind(kStopQuestion, 0), 0u) << interaction.MessageBoxes()[0].text;
    EXPECT_NE(owner, nullptr) << "the question goes with the main window";
    EXPECT_TRUE(topmost) << "the question stays above the raised viewer";
    EXPECT_EQ(interaction.MessageBoxes()[1].text.find(kStopQuestion), std::string::npos)
        << "then only what is current: " << interaction.MessageBoxes()[1].text;
    EXPECT_EQ(example.Text(), ExampleProfile::kText) << "No to the save";
  }
}

}  // namespace
}  // namespace corvant::app::testing
