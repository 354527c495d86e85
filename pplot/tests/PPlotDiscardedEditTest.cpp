// An edit of the plotter's grids that is never saved leaves the saved run as
// it was: the amplifier example with RE and CL swept, run with Ctrl+R and
// saved with Ctrl+S; the CL row deleted with the Delete key, the profile
// closed with File > Close and No. Opened again, the plotter shows the saved
// run's values, the data folder holds its data, and Ctrl+S writes the same
// profile.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>

#include "app/manager/CorvantManager.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

namespace fs = std::filesystem;

class PPlotDiscardedEditTest : public PPlotWindowTest {
 protected:
  PPlotDiscardedEditTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample("ce_amplifier", m_dir / "amp");
    // CL swept beside RE: eight runs.
    std::string text = corvant::testing::ReadFile(Profile());
    const std::string re = "\"points\": \"680,1k,1.5k,2.2k\"\n      }";
    const std::size_t at = text.find(re);
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos) {
      text.insert(at + re.size(),
                  ",\n  {\"state\": 1, \"refDes\": \"CL\", \"paramName\": \"c\", \"sweepVariable\": \"inner1\", "
                  "\"sweepType\": 0, \"points\": \"1n,2.2n\"}");
    }
    corvant::testing::WriteFile(Profile(), text);
  }

  std::string Profile() const { return (m_dir / "amp" / "ce_amplifier.qxp").string(); }
  QWidget* MainWindow() const { return m_pFrame->GetMainWindow(); }

  bool ShowThePlotter() {
    m_pDocument = OpenDocument();
    if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW) || !Frame()) return false;
    corvant::testing::ProcessPending();
    return true;
  }

  // The run values of every parameter and measurement, as the plotter holds them.
  std::map<std::string, std::string> RunValues() const {
    std::map<std::string, std::string> values;
    const auto add = [&](const auto& items) {
      for (const auto& item : items) {
        std::string& text = values[item.GetFullName().str()];
        for (const CZWDoubleEx& value : item.GetRunValues()) text += value.FormatText().str() + " ";
      }
    };
    add(Manager()->GetPPlotData().GetParameters());
    add(Manager()->GetPPlotData().GetMeasurements());
    return values;
  }

  // Every file of the data folder, with its bytes.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(m_dir / "amp" / "ce_amplifier-data", error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (entry->is_regular_file()) files[entry->path().string()] = corvant::testing::ReadFile(entry->path());
    }
    return files;
  }
};

TEST_F(PPlotDiscardedEditTest, ADeletedRowThatIsNotSavedLeavesTheSavedRunAsItWas) {
  ASSERT_NE(Open(Profile()), nullptr);
  ASSERT_TRUE(ShowThePlotter());
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Measurements().IsReadOnly(); },
                                             std::chrono::minutes(5)))
      << ::testing::PrintToString(Output());
  Pump();
  QTest::keyClick(MainWindow(), Qt::Key_S, Qt::ControlModifier);
  corvant::testing::ProcessPending();
  ASSERT_FALSE(m_pDocument->IsModified());
  const std::string saved = corvant::testing::ReadFile(Profile());
  const std::map<std::string, std::string> values = RunValues();
  const std::map<std::string, std::string> data = DataFiles();
  ASSERT_EQ(Manager()->GetPPlotData().GetMeasurements().at(0).GetRunValues().size(), 8u)
      << ::testing::PrintToString(Output());
  ASSERT_FALSE(data.empty()) << "the run kept its data";

  ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Parameters(), 2));
  corvant::app::testing::PressDelete();
  Pump();
  ASSERT_EQ(Manager()->GetPPlotData().GetParameters().size(), 1u) << "the CL row went";
  m_interaction.QueueMessageBoxAnswer(IDNO);
  ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&File", "&Close"));
  Pump();
  ASSERT_EQ(OpenDocument(), nullptr) << "closed without saving";
  EXPECT_EQ(corvant::testing::ReadFile(Profile()), saved);

  ASSERT_NE(Open(Profile()), nullptr);
  ASSERT_TRUE(ShowThePlotter());
  EXPECT_EQ(RunValues(), values);
  EXPECT_EQ(DataFiles(), data);
  QTest::keyClick(MainWindow(), Qt::Key_S, Qt::ControlModifier);
  corvant::testing::ProcessPending();
  EXPECT_EQ(corvant::testing::ReadFile(Profile()), saved);
}

}  // namespace
}  // namespace corvant::pplot::testing
