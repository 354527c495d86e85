// A run of many measurements in the sensitivity window: its end comes at
// once, its rows are written a slice at a time, and the window takes what
// the user presses meanwhile. Each key is queued behind the run's end, as a
// key pressed while the results arrive is, and what it did is looked at
// when the window takes it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <chrono>
#include <functional>
#include <string>

#include "app/frame/MainFrame.h"
#include "platform/testing/GuiApplication.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;
using Specs = CSensitivitySpecificationsView;

constexpr int kMeasurements = 5000;

std::string Measurement(int k) { return "Max(V(out))+" + std::to_string(k); }
// Each measurement's value: one of nine, so that a row shown with another's
// is seen.
std::string Nominal(int k) { return std::to_string(k % 9 + 1); }

class SensitivityLargeRunTest : public SensitivityTest {
 protected:
  void SetUp() override {
    ASSERT_NE(OpenWindow(), nullptr);
    // A slice writes the least it can, however fast the machine.
    Specifications().SetRowSliceTime(std::chrono::milliseconds(0));
  }

  // The server's measurements once a run starts: many, each with its values.
  void ManyMeasurementsAtTheNextStart() {
    m_fake.OnCall("Sensitivity.Start", [this] {
      auto lock = m_fake.Lock();
      auto& list = m_fake.Data().profile.sensitivity.specifications;
      list = {};
      for (int k = 0; k < kMeasurements; ++k) {
        auto specification = std::make_unique<CSensSpecification>();
        specification->setState(true);
        specification->setProfileName("response.sim");
        specification->setName(Measurement(k).c_str());
        specification->setSeverity(1);
        specification->setNotes("");
        const std::string value = Nominal(k);
        specification->setNominal(value.c_str());
        specification->setMin(value.c_str());
        specification->setMax(value.c_str());
        list.Add(std::move(specification));
      }
    });
  }

  // A key pressed in the main window, queued as the window system queues it.
  void QueueKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* window = m_pFrame->GetWidget();
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
  }
  // Looks at the window as soon as it is ready: the look is queued behind
  // what was queued before, and again until what it waits for has come.
  void When(const std::function<bool()>& ready, const std::function<void()>& look) {
    bool looked = false;
    std::function<void()> check = [&] {
      if (!ready()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), check, Qt::QueuedConnection);
        return;
      }
      look();
      looked = true;
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), check, Qt::QueuedConnection);
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return looked; }, std::chrono::minutes(2)));
  }
  std::size_t Calls(const char* name) { return m_fake.CallsOf(name).size(); }
  // Whether a run has ended since `finished` had.
  std::function<bool()> RunEnded(int finished) {
    return [this, finished] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); };
  }
  // Whether the rows show the run's measurements, first, inner and last.
  void ExpectEveryRowShown() {
    Specs& rows = Specifications();
    EXPECT_FALSE(rows.HasRowsToWrite());
    for (int k : {0, 1, kMeasurements / 2, kMeasurements - 1}) {
      const auto row = static_cast<ROWCOL>(k + 1);
      EXPECT_EQ(Cell(rows, row, Specs::kMeasurementColumn), Measurement(k));
      EXPECT_EQ(Cell(rows, row, Specs::kOriginalColumn), Nominal(k)) << Measurement(k);
    }
  }
};

TEST_F(SensitivityLargeRunTest, TheWindowTakesStopStartAndSaveWhileTheRowsOfALargeRunAreWritten) {
  ManyMeasurementsAtTheNextStart();
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103), Step::Code(10119)});
  const int finished = Manager()->GetFinishedRunCount();
  QueueKey(Qt::Key_R, Qt::ControlModifier);

  // The run ends with its rows still to come: Stop has nothing left to end,
  // and Start is offered again.
  When(RunEnded(finished), [&] {
    EXPECT_TRUE(Specifications().HasRowsToWrite()) << "the end of the run waited for every row";
    EXPECT_FALSE(StateOf(CMainFrame::ID_STOP).enabled);
    EXPECT_TRUE(StateOf(CMainFrame::ID_START).enabled);
  });
  ASSERT_EQ(Manager()->GetSensitivitySpecs().size(), static_cast<std::size_t>(kMeasurements));

  // Ctrl+R while the rows are written: the next run starts with the rows the
  // last one left, written out first; nothing of them is handed back.
  m_fake.OnCall("Sensitivity.Start", nullptr);
  const std::size_t pushes = Calls("Sensitivity.SetSpecifications");
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103)});
  QueueKey(Qt::Key_R, Qt::ControlModifier);
  When([&] { return Calls("Sensitivity.Start") == 2; }, [&] {
    EXPECT_TRUE(Manager()->IsRunning());
    ExpectEveryRowShown();
  });
  EXPECT_EQ(Calls("Sensitivity.SetSpecifications"), pushes);

  // Stop from the toolbar ends that run; its end writes the rows again.
  m_fake.ScriptStop(FakeController::Sensitivity, {Step::Code(10119)});
  m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_STOP);
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Stop"));
  When(RunEnded(finished + 1), [&] { EXPECT_TRUE(Specifications().HasRowsToWrite()); });

  // Ctrl+S while they are written saves what every row holds.
  const std::size_t writes = Calls("Server.WriteProfile");
  QueueKey(Qt::Key_S, Qt::ControlModifier);
  When([&] { return Calls("Server.WriteProfile") > writes; }, [&] {
    EXPECT_FALSE(m_pDocument->IsModified());
    ExpectEveryRowShown();
  });
}

}  // namespace
}  // namespace corvant::sensitivity::testing
