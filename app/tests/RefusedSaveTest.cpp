// A save the program refuses says why in its box, as the output window
// does: the box of the failed save, then the reason, once. Ctrl+S in the
// window, as a user presses it, on a profile whose runs' data cannot be
// saved with it.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "app/document/CorvantDoc.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RunDataSupport.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/WinThread.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

struct Refusal {
  const char* what;
  // Done to the project once the window's runs wrote their data.
  std::function<void(const ExampleProfile& example)> act;
  // What the output window and the box say of why.
  std::function<std::string(const ExampleProfile& example)> reason;
};

TEST(RefusedSave, CtrlSThatCannotSaveTheRunsDataSaysWhyInTheBox) {
  const Refusal refusals[] = {
      {"a folder where the data file goes",
       [](const ExampleProfile& example) { fs::create_directories(example / "filter-data/response/mc.dat"); },
       [](const ExampleProfile& example) {
         return "The data of the runs cannot be saved as " + (example / "filter-data/response/mc.dat").string() +
                ": it is a folder. The profile was not saved; it and its saved data stay as they were.";
       }},
      {"a link in the data folder's place",
       [](const ExampleProfile& example) {
         fs::create_directory(example / "elsewhere");
         fs::create_directory_symlink("elsewhere", example / "filter-data");
       },
       [](const ExampleProfile& example) {
         return "The data of the runs cannot be saved as " + (example / "filter-data").string() +
                ": it is a symbolic link, which Corvant does not write through. The profile was not saved; it and "
                "its saved data stay as they were.";
       }},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    ExampleProfile example(kFilterRunsProfile);
    corvant::testing::ScriptedInteraction interaction;
    interaction.QueueMessageBoxAnswer(IDOK);
    const int code = RunInProcess([&](CWnd& mainWindow) {
      auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
      ASSERT_NE(document, nullptr);
      RunInTheWindow(*document, AnalysisMonteCarlo);
      refusal.act(example);
      auto* frame = dynamic_cast<CFrameWnd*>(&mainWindow);
      ASSERT_NE(frame, nullptr);
      QTest::keyClick(frame->GetMainWindow(), Qt::Key_S, Qt::ControlModifier);
      while (corvant::mfc::PumpPendingMessages() > 0) {
      }
      EXPECT_TRUE(document->IsModified()) << "nothing was saved";
      document->SetModifiedFlag(FALSE);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
    EXPECT_EQ(interaction.MessageBoxes()[0].text, "ERROR(ZKTVRQX-2145):  The profile " + example.Path() +
                                                      " could not be saved.\n" + refusal.reason(example));
    EXPECT_EQ(example.Text(), kFilterRunsProfile);
  }
}

}  // namespace
}  // namespace corvant::app::testing
