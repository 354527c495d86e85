/*
 * Keeps a fresh copy of the sallen_key example in the sandbox directory and drives it through the
 * window as a person would: open it, run Monte Carlo, save by Ctrl+S, and check what message boxes
 * said. OpenAndRun relies on Reopen, then waits up to five minutes for the run to stop and the
 * grid to become editable. It then clears the modified flag and the recorded messages, so a test
 * sees only what its own edit causes. CopyFreshExample deletes the old copy first, so a test that
 * loops over cases starts each one from the shipped files.
 */
#include "montecarlo/tests/MonteCarloExampleTest.h"

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/Environment.h"

namespace corvant::montecarlo::testing {

using View = CMonteCarloStatisticsView;

MonteCarloExampleTest::MonteCarloExampleTest() {
  m_fake.Uninstall();
  platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
  CopyFreshExample();
}

void MonteCarloExampleTest::CopyFreshExample() {
  std::filesystem::remove_all(m_dir / "sallen_key");
  corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
}

std::string MonteCarloExampleTest::ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

void MonteCarloExampleTest::Reopen() {
  m_pDocument = Open(ProfilePath());
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
  Pump();
}

void MonteCarloExampleTest::OpenAndRun() {
  // Reopen's ASSERTs only leave Reopen, so the fatal failure is checked here to stop this run too.
  ASSERT_NO_FATAL_FAILURE(Reopen());
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return !Manager()->IsRunning() && !Statistics().IsReadOnly(); },
                                             std::chrono::minutes(5)));
  Pump();
  // Both measurement rows must be there, and the first must have a mean, before any edit is tried.
  ASSERT_EQ(StatisticsColumn(View::kMeasurementColumn), (std::vector<std::string>{kCorner, kOvershoot}));
  ASSERT_FALSE(Cell(1, View::kMeanColumn).empty());
  m_pDocument->SetModifiedFlag(FALSE);
  m_interaction.ClearShown();
}

void MonteCarloExampleTest::PressOnRow(ROWCOL row, corvant::app::testing::ClipboardKey key) {
  ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Statistics(), row));
  corvant::app::testing::PressClipboardKey(key);
  Pump();
}

// Row 1 is picked by its header first, then Ctrl+S goes to the focused widget. Pump lets the save
// finish before the file is read.
void MonteCarloExampleTest::SaveByKeys() {
  ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(Statistics(), 1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  Pump();
}

// Matches a part of any message box's text, so a refusal can be checked by its leading words
// alone.
bool MonteCarloExampleTest::Shown(const char* text) const {
  for (const auto& box : m_interaction.MessageBoxes()) {
    if (box.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace corvant::montecarlo::testing
