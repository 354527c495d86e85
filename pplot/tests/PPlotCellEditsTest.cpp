// One cell of the plotter's Sweep Parameters and Measurements edited as a
// person edits it, on the filter example over the real server: Delete on a
// cell, a text typed into a cell already picked. Every row's text and the
// file Ctrl+S saves are compared before and after: a parameter's place in
// the nesting stays, with a message that says why; a measurement's profile
// and expression, which its dialogs set, no key changes.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/tests/GridCellEdits.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PplotmsmtView.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

using corvant::app::testing::CellEdit;
using Json = nlohmann::json;

class PPlotCellEditsTest : public PPlotWindowTest {
 protected:
  PPlotCellEditsTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
  }

  std::string ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

  // A fresh copy of the example opened; its window shown on the tab.
  void OpenExample(int tab) {
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    Frame()->GetTabWnd()->ActivateTab(tab);
    Pump();
  }

  // The plotter's part of what Ctrl+S saves.
  Json Saved(CQXGridView& view) {
    EXPECT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    return Json::parse(corvant::testing::ReadFile(ProfilePath()))["parametricPlot"];
  }
};

TEST_F(PPlotCellEditsTest, ACellEditedByKeysChangesNothingItShouldNot) {
  struct Case {
    const char* name;
    bool parameters;  // else the measurements
    int column;
    CellEdit edit;
    const char* typed;
    // The words of the message that says why; null where nothing is said
    // (a cell the grid's commands fill, which no key changes).
    const char* refusal;
  };
  const Case cases[] = {
      {"Delete on the Sweep Variable", true, CPPlotParameterView::kLevelColumn, CellEdit::Delete, "",
       "Sweep Variable cannot be left empty"},
      {"Delete on a measurement's profile", false, CPplotmsmtView::kProfileColumn, CellEdit::Delete, "", nullptr},
      {"Delete on a measurement", false, CPplotmsmtView::kMeasurementColumn, CellEdit::Delete, "", nullptr},
      {"a measurement typed into the picked cell", false, CPplotmsmtView::kMeasurementColumn,
       CellEdit::TypeIntoPicked, "Overshoot(V(out))", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenExample(kMeasurementsTab));
    CQXGridView& view = c.parameters ? static_cast<CQXGridView&>(Parameters()) : Measurements();
    const Json before = Saved(view);
    const auto rowsBefore = corvant::app::testing::RowTexts(view, 1);
    m_interaction.ClearShown();
    if (c.refusal) m_interaction.QueueMessageBoxAnswer(IDOK);

    ASSERT_TRUE(corvant::app::testing::EditCell(view, 1, static_cast<ROWCOL>(view.FindColumn(c.column)), c.edit,
                                                c.typed));
    Pump();

    EXPECT_EQ(m_interaction.MessageBoxes().size(), c.refusal ? 1U : 0U);
    for (const auto& box : m_interaction.MessageBoxes()) EXPECT_NE(box.text.find(c.refusal), std::string::npos);
    EXPECT_EQ(corvant::app::testing::RowTexts(view, 1), rowsBefore);
    EXPECT_EQ(Saved(view), before);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::pplot::testing
