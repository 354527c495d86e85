// File > Open of another profile while one is open, in the whole program
// with every analysis window shown: the windows of the profile that closes
// save their rows as they go, and the profile that opens is not open yet to
// take them. That is no error, and the output says none.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <string>
#include <vector>

#include "app/RegisterAnalyses.h"
#include "app/frame/MainFrame.h"
#include "app/tests/ProgramRuns.h"
#include "core/output/ZWOutputWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

// The analysis windows' View commands: the optimizer, sensitivity, Monte
// Carlo, smoke and the parametric plotter.
constexpr UINT kViewCommands[] = {306, 307, 308, 325, 32886};

std::vector<std::string> OutputLines(CMainFrame& frame) {
  std::vector<std::string> lines;
  CZWOutputWnd* output = frame.GetOutputWnd();
  if (!output) return lines;
  for (int i = 0; i < output->GetList().GetItemCount(); ++i) lines.push_back(output->GetList().GetItemText(i, 0).str());
  return lines;
}

TEST(OpenOverOpenProfile, OpeningAnotherProfileSaysNoErrorOfTheWindowsThatClose) {
  RegisterAnalyses();
  corvant::testing::TempDir dir;
  corvant::testing::CopyExample("sallen_key", dir / "filter");
  corvant::testing::CopyExample("ce_amplifier", dir / "amplifier");
  corvant::testing::ScriptedInteraction interaction;
  std::vector<std::string> lines;
  bool shown = false;
  corvant::app::testing::RunInProcess([&](CWnd& mainWindow) {
    shown = true;
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    ASSERT_NE(AfxGetApp()->OpenDocumentFile((dir / "filter" / "sallen_key.qxp").string().c_str()), nullptr);
    for (UINT command : kViewCommands) {
      mainWindow.SendMessage(WM_COMMAND, command);
      QCoreApplication::processEvents();
    }
    interaction.QueueFileAnswer((dir / "amplifier" / "ce_amplifier.qxp").string());
    mainWindow.SendMessage(WM_COMMAND, ID_FILE_OPEN);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.GetMainWindow()->windowTitle().toStdString(), "ce_amplifier - Corvant") << "the new profile is open";
    lines = OutputLines(frame);
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(shown);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Missing profile interface"), std::string::npos) << line;
  }
  EXPECT_TRUE(interaction.MessageBoxes().empty());
}

}  // namespace
