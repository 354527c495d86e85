// The end of a run and the window in front: the main window comes forward
// at a run's end only while the program holds the foreground. A run whose
// traces the waveform viewer shows ends with the viewer, another program,
// still in front, as after the user turned to any other program.

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {
namespace {

class RunEndForegroundTest : public AppTest {
 protected:
  RunEndForegroundTest() {
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open((m_dir / "sallen_key" / "sallen_key.qxp").string());
    EXPECT_NE(m_pDocument, nullptr);
  }
  QMainWindow* Window() const { return m_pFrame->GetMainWindow(); }
  // Ctrl+R in the optimizer window with the runs held at their first batch,
  // `meanwhile` done while they are held, then the run served to its end.
  bool RunWhileHeld(const std::function<void()>& meanwhile) {
    const int finished = Manager()->GetFinishedRunCount();
    m_held->Close();
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    const bool held = corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, std::chrono::minutes(2));
    if (held) meanwhile();
    m_held->Open();
    return held && corvant::testing::ProcessUntil(
                       [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); },
                       std::chrono::minutes(5));
  }

  std::optional<HeldSimulation> m_held;
  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(RunEndForegroundTest, ARunEndsWithoutTakingTheForegroundFromAnotherProgram) {
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));

  // The viewer comes to the front while the run goes on: a window that is
  // none of the program's, as another program's is.
  QWidget viewer;
  viewer.resize(200, 100);
  ASSERT_TRUE(RunWhileHeld([&] {
    viewer.show();
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  })) << ::testing::PrintToString(Output());
  ASSERT_TRUE(HasLine("Analysis complete", 0)) << ::testing::PrintToString(Output());
  corvant::testing::ProcessPending();
  EXPECT_EQ(QApplication::activeWindow(), &viewer) << "the main window took the front at the run's end";
}

}  // namespace
}  // namespace corvant::app::testing
