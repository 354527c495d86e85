// One cell of the sensitivity specifications edited as a person edits it,
// on the filter example after a run on the real server: Delete on a cell,
// a text typed into a cell already picked, an entry picked from the Profile
// list. Every row's text and the file Ctrl+S saves are compared before and
// after: the profile and measurement a row's results are of stay with a
// message; a typed measurement replaces the cell's text, and the row shows
// no results it was not measured for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/manager/CorvantManager.h"
#include "app/tests/GridCellEdits.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::app::testing::CellEdit;
using Specs = CSensitivitySpecificationsView;
using Json = nlohmann::json;

class SensitivityCellEditsTest : public corvant::app::testing::AppTest {
 protected:
  SensitivityCellEditsTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
  }

  // A fresh copy of the example opened and run once; the document
  // unmodified after.
  Specs& OpenAndRun() {
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(PathOf("sallen_key/sallen_key.qxp"));
    EXPECT_NE(m_pDocument, nullptr);
    EXPECT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
    Pump();
    auto* window = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
    Specs& view = *window->GetSpecificationsView();
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_START);
    CCorvantManager* manager = Manager();
    EXPECT_TRUE(corvant::testing::ProcessUntil(
        [&] {
          return !manager->IsRunning() && !view.IsReadOnly() && !manager->GetSensitivitySpecs().empty() &&
                 manager->GetSensitivitySpecs()[0].GetHasResults();
        },
        std::chrono::minutes(10)));
    Pump();
    m_pDocument->SetModifiedFlag(FALSE);
    m_interaction.ClearShown();
    return view;
  }

  // What Ctrl+S saves of the analysis.
  Json Saved(Specs& view) {
    EXPECT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    return Json::parse(corvant::testing::ReadFile(PathOf("sallen_key/sallen_key.qxp")))["sensitivity"];
  }

  bool Shown(const char* text) const {
    for (const auto& box : m_interaction.MessageBoxes()) {
      if (box.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  CCorvantDoc* m_pDocument = nullptr;
  corvant::testing::ScopedEnvironment m_environment;
};

TEST_F(SensitivityCellEditsTest, ACellEditedByKeysOrMouseChangesWhatItShouldAndNothingElse) {
  struct Case {
    const char* name;
    int column;
    CellEdit edit;
    const char* typed;
    // Refused: the words the message holds; null when the edit is taken.
    const char* refusal;
    // Taken: the row's profile and measurement after.
    const char* profile = nullptr;
    const char* measurement = nullptr;
  };
  const Case cases[] = {
      {"Delete on the profile", Specs::kProfileColumn, CellEdit::Delete, "", "Profile cannot be left empty"},
      {"Delete on the measurement", Specs::kMeasurementColumn, CellEdit::Delete, "",
       "Measurement cannot be left empty"},
      {"Ctrl+X on the measurement", Specs::kMeasurementColumn, CellEdit::Cut, "", "Measurement cannot be left empty"},
      {"the measurement emptied", Specs::kMeasurementColumn, CellEdit::Empty, "", "Measurement cannot be left empty"},
      {"Foo( typed into the measurement", Specs::kMeasurementColumn, CellEdit::TypeIntoPicked, "Foo(", "Foo("},
      {"a measurement typed into the picked cell", Specs::kMeasurementColumn, CellEdit::TypeIntoPicked,
       "Overshoot(V(out))", nullptr, "response.sim", "Overshoot(V(out))"},
      {"the next profile picked from the list", Specs::kProfileColumn, CellEdit::PickNext, "", nullptr, "step.sim",
       "HighCutoff(V(out),3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Specs& view = OpenAndRun();
    const Json before = Saved(view);
    const auto rowsBefore = corvant::app::testing::RowTexts(view, 2);
    ASSERT_FALSE(Cell(view, 1, Specs::kOriginalColumn).empty()) << "the row has results";
    m_interaction.ClearShown();
    if (c.refusal) m_interaction.QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, static_cast<ROWCOL>(view.FindColumn(c.column)), c.edit, c.typed));
    if (c.refusal) {
      // The refused text is given back, and the profile is as changed as before.
      EXPECT_FALSE(view.IsActiveCurrentCell());
      corvant::app::testing::PressEscape();
      EXPECT_FALSE(m_pDocument->IsModified());
    }
    Pump();

    const auto rowsAfter = corvant::app::testing::RowTexts(view, 2);
    const Json after = Saved(view);
    if (c.refusal) {
      EXPECT_TRUE(Shown(c.refusal));
      EXPECT_EQ(rowsAfter, rowsBefore);
      EXPECT_EQ(after, before);
    } else {
      EXPECT_TRUE(m_interaction.MessageBoxes().empty());
      EXPECT_EQ(Cell(view, 1, Specs::kProfileColumn), c.profile);
      EXPECT_EQ(Cell(view, 1, Specs::kMeasurementColumn), c.measurement) << "typed over, not added to";
      for (int id : {Specs::kOriginalColumn, Specs::kMinColumn, Specs::kMaxColumn}) {
        EXPECT_EQ(Cell(view, 1, id), "") << "no results it was not measured for: " << id;
      }
      EXPECT_EQ(rowsAfter[1], rowsBefore[1]) << "the other row is as it was";
      EXPECT_EQ(after["specifications"][0]["profileName"], c.profile);
      EXPECT_EQ(after["specifications"][0]["name"], c.measurement);
    }
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// A cut row pasted back after a run shows no results, and what Ctrl+S saves
// is what the grid shows: no results of the cut row come back on reopen.
TEST_F(SensitivityCellEditsTest, ARowCutAndPastedBackIsSavedWithoutTheResultsItShowsNone) {
  Specs& view = OpenAndRun();
  ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
  corvant::app::testing::PressClipboardKey(corvant::app::testing::ClipboardKey::Cut);
  Pump();
  ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
  corvant::app::testing::PressClipboardKey(corvant::app::testing::ClipboardKey::Paste);
  Pump();
  ASSERT_EQ(Cell(view, 1, Specs::kMeasurementColumn), "HighCutoff(V(out),3)");
  EXPECT_EQ(Cell(view, 1, Specs::kOriginalColumn), "") << "no results until the next run";
  const Json saved = Saved(view);
  for (const Json& result : saved["results"]) EXPECT_NE(result["name"], "HighCutoff(V(out),3)") << "none saved";
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  m_pDocument = Open(PathOf("sallen_key/sallen_key.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  ASSERT_TRUE(m_pDocument->ShowSensitivityFrame(SW_SHOW));
  Pump();
  auto* window = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
  Specs& reopened = *window->GetSpecificationsView();
  EXPECT_EQ(Cell(reopened, 1, Specs::kMeasurementColumn), "HighCutoff(V(out),3)");
  EXPECT_EQ(Cell(reopened, 1, Specs::kOriginalColumn), "") << "what was shown is what was saved";
}

}  // namespace
}  // namespace corvant::sensitivity::testing
