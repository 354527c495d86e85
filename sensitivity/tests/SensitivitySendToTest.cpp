// Send To on the sensitivity measurements as a person uses it, on the
// filter example: rows picked by their headers (one, two with Ctrl, a range
// with Shift), a right-click on a picked row's header and the Monte Carlo or
// Optimizer item of the context menu's Send To, which rows picked by their
// headers alone are offered. The rows the other analysis
// lists already are not sent again, and a message names each of them, as a
// paste names the rows it does not paste; the others arrive, and Ctrl+S
// saves them with the analysis they were sent to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/GridRowDeletion.h"
#include "app/tests/GridSendTo.h"
#include "core/grid/QXGridView.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "optimizer/RegisterOptimizer.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::app::testing::RowPick;
using Specs = CSensitivitySpecificationsView;
using Json = nlohmann::json;

constexpr const char* kCorner = "response.sim HighCutoff(V(out),3)";
constexpr const char* kOvershoot = "step.sim Overshoot(V(out))";

class SensitivitySendToTest : public corvant::app::testing::AppTest {
 protected:
  SensitivitySendToTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    RegisterMonteCarlo();
    RegisterOptimizer();
  }

  // A fresh copy of the example opened, its sensitivity window shown.
  Specs& OpenExample() {
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(PathOf("sallen_key/sallen_key.qxp"));
    EXPECT_NE(m_pDocument, nullptr);
    EXPECT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
    Pump();
    auto* window = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
    m_interaction.ClearShown();
    return *window->GetSpecificationsView();
  }

  // What Ctrl+S saves: the profile as a file.
  Json Saved(Specs& view) {
    EXPECT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    return Json::parse(corvant::testing::ReadFile(PathOf("sallen_key/sallen_key.qxp")));
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : m_interaction.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  CCorvantDoc* m_pDocument = nullptr;
};

// The measurements an analysis's saved specifications hold, "profile name".
std::vector<std::string> Measurements(const Json& specifications) {
  std::vector<std::string> names;
  for (const Json& spec : specifications) {
    names.push_back(spec["profileName"].get<std::string>() + " " + spec["name"].get<std::string>());
  }
  return names;
}

TEST_F(SensitivitySendToTest, RowsTheOtherAnalysisListsAlreadyAreNamedAndNotSentAgain) {
  struct Case {
    const char* name;
    RowPick pick;
    ROWCOL first;
    UINT command;
    std::string notSent;
    std::vector<std::string> monteCarlo;
    std::vector<std::string> optimizer;
  };
  const std::string said = "Rows that are in that grid already were not sent: ";
  const Case cases[] = {
      {"one row to Monte Carlo", RowPick::Header, 1, CQXGridView::kSendToMonteCarlo, said + kCorner + ".",
       {kCorner, kOvershoot}, {kCorner}},
      {"two rows to Monte Carlo", RowPick::CtrlHeaders, 1, CQXGridView::kSendToMonteCarlo,
       said + kCorner + ", " + kOvershoot + ".", {kCorner, kOvershoot}, {kCorner}},
      {"a range to the optimizer", RowPick::ShiftHeaders, 1, CQXGridView::kSendToOptimizer, said + kCorner + ".",
       {kCorner, kOvershoot}, {kCorner, kOvershoot}},
      {"one row to the optimizer, listed there", RowPick::Header, 1, CQXGridView::kSendToOptimizer,
       said + kCorner + ".", {kCorner, kOvershoot}, {kCorner}},
      {"one row to the optimizer, not listed there", RowPick::Header, 2, CQXGridView::kSendToOptimizer, "",
       {kCorner, kOvershoot}, {kCorner, kOvershoot}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Specs& view = OpenExample();
    corvant::app::testing::PickedRows picked;
    ASSERT_TRUE(corvant::app::testing::PickRows(view, c.pick, c.first, 2, picked));
    if (!c.notSent.empty()) m_interaction.QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(corvant::app::testing::SendPickedRows(view, picked, c.command, m_interaction))
        << "Send To is offered for the rows picked";
    EXPECT_EQ(MessageTexts(), c.notSent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notSent});
    const Json saved = Saved(view);
    EXPECT_EQ(Measurements(saved["monteCarlo"]["specifications"]), c.monteCarlo);
    EXPECT_EQ(Measurements(saved["optimizer"]["runs"][0]["specifications"]), c.optimizer);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
