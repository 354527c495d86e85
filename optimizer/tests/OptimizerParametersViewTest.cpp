// The parameters grid: parameters added by records, by the automation
// request's names and from the property map, the rows saved back by their
// names, the Discrete Table column and a past run shown read-only.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <algorithm>

#include "app/document/OptimizerParametersReceiver.h"
#include "app/status/ManagerMessages.h"
#include "model/ConfiguredDiscreteTables.h"
#include "optimizer/PropertyMapDlg.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/testing/GuiApplication.h"
#include "server/datamodel/OptimizerData.h"

namespace corvant::optimizer::testing {
namespace {

using ParamsView = COptimizerParametersView;

class OptimizerParametersViewTest : public OptimizerWindowTest {
 protected:
  OptimizerParametersViewTest() {
    SetParts({{"R1", "R", {{"r", "1k", "500", "2k"}}},
              {"R2", "R", {{"r", "4.7k", "1k", "10k"}}},
              {"C2", "C", {{"c", "10n", "1n", "100n"}, {"cval", "22n", "10n", "47n"}}},
              {"PARAM", "P", {{"gain", "2", "1", "4"}}}});
  }

  // Whether an output row holds the text.
  bool Said(const std::string& text) {
    const auto lines = Output();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
  }
  static double Number(const std::string& text) { return CZWDoubleEx(text.c_str(), 14).GetValue(); }
  // The Discrete engine's window on R1, whose record names the profile's
  // table E12 and the file an earlier program gave it.
  bool OpenWithTableE12() {
    SetEngine(QX_ENGINE_DISCRETE);
    Param r1{"R1", "r", "1k", "500", "2k", ""};
    r1.tableAlias = "E12";
    r1.tableFile = "/t/e12.table";
    SetRuns({{{}, {r1}}});
    if (!OpenWindow()) return false;
    CQXOptimizerDiscreteSettings& tables = Manager()->GetOptimizerSettings().GetDiscreteSettings();
    tables.GetTableAliases().Add("E12");
    tables.GetTableFiles().Add("/t/e12.table");
    tables.GetPartTypes().Add("Resistance");
    m_pDocument->UpdateAllViewsHint(HintSettingsSheetClosed);
    return true;
  }
  // The list of a Discrete Table cell as a person opens it: a click makes
  // the cell current, a second click drops its list down.
  QComboBox* OpenTableList(ROWCOL row) {
    QWidget* grid = Params().GetWidget();
    grid->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    const CPoint centre =
        Params().CalcRectFromRowCol(row, Params().Col(ParamsView::kDiscreteTableColumn)).CenterPoint();
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
      corvant::testing::ProcessPending();
    }
    auto* control = dynamic_cast<CGXComboBoxWnd*>(Params().GetRegisteredControl(GX_IDS_CTRL_CBS_DROPDOWNLIST));
    auto* combo = control ? qobject_cast<QComboBox*>(control->GetWidget()) : nullptr;
    EXPECT_TRUE(combo && combo->view()->isVisible()) << "the list opened";
    return combo;
  }
  static std::vector<std::string> Entries(QComboBox& combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.count(); ++i) entries.push_back(combo.itemText(i).toStdString());
    return entries;
  }
  // Leaves the cell being edited for the On/Off cell of the first row.
  void LeaveCell() {
    const CPoint centre = Params().CalcRectFromRowCol(1, Params().Col(ParamsView::kComponentColumn)).CenterPoint();
    QTest::mouseClick(Params().GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
    corvant::testing::ProcessPending();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(Params().GetDataRowCount()); ++row) {
      names.push_back(Cell(Params(), row, ParamsView::kComponentColumn) + "." +
                      Cell(Params(), row, ParamsView::kParameterColumn));
    }
    return names;
  }
};

TEST_F(OptimizerParametersViewTest, IsTheReceiverOfParametersOtherWindowsSend) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(CQXOptimizerParametersReceiver::Find(m_pDocument, false), static_cast<CQXOptimizerParametersReceiver*>(&Params()));
  CQXOptimizerParams sent;
  sent.SetRefDes("R1");
  sent.SetParamName("r");
  sent.SetValue("1k");
  sent.SetMin("500");
  sent.SetMax("2k");
  CQXOptimizerParametersReceiver::Find(m_pDocument, true)->AddParameters({sent, sent});
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1.r"})) << "the second overwrites the first";
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kOriginalColumn), "1k");
}

TEST_F(OptimizerParametersViewTest, TheAutomationListAddsWhatTheDesignHolds) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
    const char* said;
  };
  const Case cases[] = {
      {"R1||C2|CVAL", {"R1.r", "C2.cval"}, nullptr},
      {"R1|r|", {"R1.r"}, nullptr},
      {"R1||", {"R1.r"}, nullptr},
      {"C2|", {}, "must name a component and a parameter"},
      {"R1|r|R2", {}, "must name a component and a parameter"},
      {"", {}, "The parameter list is empty."},
      {"R9|r", {}, "Parameter r of component R9 was not found in the design."},
      {"R9|", {}, "must name a component and a parameter"},
      {"R9||", {}, "Component R9 was not found in the design."},
      {"C2||", {"C2.c", "C2.cval"}, nullptr},
      {"PARAM|gain?R2*r\n", {"PARAM.gain", "R2.r"}, nullptr},
  };
  ASSERT_TRUE(OpenWindow());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    {
      // A fresh grid for each case.
      auto lock = m_fake.Lock();
      m_fake.Data().profile.optimizer.NextRun().parameters = {};
    }
    Params().Reload();
    ClearOutput();
    const bool added = Params().AddParameterNames(c.text);
    EXPECT_EQ(added, !c.rows.empty());
    EXPECT_EQ(Names(), c.rows);
    if (c.said) {
      EXPECT_TRUE(Said(c.said));
    }
    // Added rows reach the server at once, unlocked and on.
    EXPECT_EQ(ServerParams("refDes").size(), c.rows.size());
  }
}

TEST_F(OptimizerParametersViewTest, NamingAListedParameterAgainOverwritesItsRow) {
  SetRuns({{{}, {{"R1", "r", "1k", "100", "200", "150"}}}});
  ASSERT_TRUE(OpenWindow());
  Params().SetText(1, ParamsView::kLockColumn, "1");
  Params().SetText(1, ParamsView::kOnOffColumn, "0");
  ClearOutput();
  ASSERT_TRUE(Params().AddParameterNames("r1|R"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"R1.r"}));
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kOnOffColumn), "1");
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kLockColumn), "0");
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kMinColumn), "500");
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kCurrentColumn), "150") << "the current value stays";
  EXPECT_TRUE(Said("Parameter r already in list of r1 , values overridden"));
}

TEST_F(OptimizerParametersViewTest, RowsGoBackToTheirOwnRecordsAfterASort) {
  Param r1{"R1", "r", "1k", "500", "2k", ""};
  r1.notes = "first";
  r1.tableAlias = "E12";
  r1.tableFile = "/tables/e12.table";
  Param c2{"C2", "c", "10n", "1n", "100n", ""};
  c2.notes = "second";
  SetRuns({{{}, {r1, c2}}});
  ASSERT_TRUE(OpenWindow());
  // E12 is a table of the simulator's configuration: the record names its file.
  ConfiguredDiscreteTableAliases().Add("E12");
  ConfiguredDiscreteTableFiles().Add("/tables/e12.table");
  ConfiguredDiscreteTableTypes().Add("Resistance");
  Params().SortByColumn(Params().Col(ParamsView::kComponentColumn), 0);
  ASSERT_EQ(Names(), (std::vector<std::string>{"C2.c", "R1.r"}));
  Type(Params(), 1, ParamsView::kMinColumn, "2.2n");
  ASSERT_TRUE(Params().SaveGridData());
  EXPECT_EQ(ServerParams("refDes"), (std::vector<std::string>{"C2", "R1"}));
  EXPECT_EQ(ServerParams("notes"), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(ServerParams("discreteTable"), (std::vector<std::string>{"", "/tables/e12.table"}));
  EXPECT_DOUBLE_EQ(Number(ServerParams("min").at(0)), 2.2e-9);
  EXPECT_DOUBLE_EQ(Number(ServerParams("min").at(1)), 500.0);
  // Reloaded, every row shows its own record.
  Params().Reload();
  EXPECT_EQ(Column(Params(), ParamsView::kDiscreteTableColumn), (std::vector<std::string>{"", "E12"}));
  LoadConfiguredDiscreteTables();
}

TEST_F(OptimizerParametersViewTest, TypedValuesAndTheOnOffCellReachTheRecords) {
  SetRuns({{{}, {{"R1", "r", "1k", "500", "2k", ""}}}});
  ASSERT_TRUE(OpenWindow());
  Type(Params(), 1, ParamsView::kMaxColumn, "10k");
  Type(Params(), 1, ParamsView::kCurrentColumn, "2.2u");
  Params().SetText(1, ParamsView::kOnOffColumn, "yes");
  ASSERT_TRUE(Params().SaveGridData());
  const CQXOptimizerParams& record = Manager()->GetOptimizerData().GetParams().at(0);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), 10e3);
  EXPECT_DOUBLE_EQ(record.GetCurrent().GetValue(), 2.2e-6);
  EXPECT_FALSE(record.GetState()) << "only exactly \"1\" is on";
}

TEST_F(OptimizerParametersViewTest, TheDiscreteTableColumnShowsForTheDiscreteEngineAlone) {
  SetRuns({{{}, {{"R1", "r", "1k", "500", "2k", ""}}}});
  ASSERT_TRUE(OpenWindow());
  const ROWCOL col = Params().Col(ParamsView::kDiscreteTableColumn);
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_MODIFIED_LSQ);
  Params().UpdateEngineColumns();
  EXPECT_TRUE(Params().IsColHidden(col));
  EXPECT_FALSE(Params().OnTrackColWidth(col)) << "it cannot be dragged open";
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_DISCRETE);
  Params().UpdateEngineColumns();
  EXPECT_FALSE(Params().IsColHidden(col));
}

TEST_F(OptimizerParametersViewTest, DiscreteTablesAreOfferedByPartKind) {
  SetRuns({{{}, {{"R1", "r", "1k", "500", "2k", ""}, {"PARAM", "gain", "2", "1", "3", ""}}}});
  ASSERT_TRUE(OpenWindow());
  CQXOptimizerDiscreteSettings& tables = Manager()->GetOptimizerSettings().GetDiscreteSettings();
  tables.GetTableAliases().Add("E12");
  tables.GetTableFiles().Add("/t/e12.table");
  tables.GetPartTypes().Add("Resistance");
  tables.GetTableAliases().Add("CAPS");
  tables.GetTableFiles().Add("/t/caps.table");
  tables.GetPartTypes().Add("capacitance");
  Params().BuildDiscreteTableLists();
  // Each list begins with the blank entry, which takes the table away.
  EXPECT_EQ(Params().GetDiscreteTableChoices(QX_PART_RESISTOR).Left(5), "\nE12\n");
  EXPECT_EQ(Params().GetDiscreteTableChoices(QX_PART_CAPACITOR).Left(6), "\nCAPS\n");
  EXPECT_EQ(Params().GetDiscreteTableChoices(QX_PART_PARAMETER).Left(10), "\nE12\nCAPS\n");
  // A table of the profile is named by its alias alone: the server has its
  // file from the Discrete settings.
  Params().SetText(1, ParamsView::kDiscreteTableColumn, "caps");
  ASSERT_TRUE(Params().SaveGridData());
  EXPECT_EQ(ServerParams("discreteTableAlias").at(0), "caps");
  EXPECT_EQ(ServerParams("discreteTable").at(0), "");
}

// The blank entry of a Discrete Table cell's list, picked with the mouse,
// takes the parameter's table away: neither its alias nor a file stays.
TEST_F(OptimizerParametersViewTest, TheBlankEntryOfTheTablesListClearsTheCell) {
  ASSERT_TRUE(OpenWithTableE12());
  ASSERT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "E12");
  QComboBox* list = OpenTableList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"", "E12"}));
  QAbstractItemView* entries = list->view();
  const QModelIndex blank = entries->model()->index(0, 0);
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, entries->visualRect(blank).center());
  corvant::testing::ProcessPending();
  LeaveCell();
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "");
  ASSERT_TRUE(Params().SaveGridData());
  EXPECT_EQ(ServerParams("discreteTableAlias"), (std::vector<std::string>{""}));
  EXPECT_EQ(ServerParams("discreteTable"), (std::vector<std::string>{""})) << "no file of the table stays";
}

// A table taken out of the settings is no longer any parameter's: the
// next run's cell shows that none is chosen, also when it is shown again,
// and its record names neither the table nor the file an earlier program
// gave it. A past run still shows the table it ran with.
TEST_F(OptimizerParametersViewTest, ATableRemovedFromTheSettingsIsNoLongerShownOrNamed) {
  SetEngine(QX_ENGINE_DISCRETE);
  Param r1{"R1", "r", "1k", "500", "2k", "1k"};
  r1.tableAlias = "E12";
  r1.tableFile = "/t/e12.table";
  SetRuns({{{{"ac", "f0", "1", "2", "10"}}, {r1}}, {{{"ac", "f0", "1", "2", ""}}, {r1}}});
  {
    // The profile's Discrete engine has the table.
    auto lock = m_fake.Lock();
    CDiscreteTable table("E12");
    table.setDiscreteFile("/t/e12.table");
    table.setDiscreteType("Resistance");
    auto discrete = std::make_unique<COptEngineData>("Discrete");
    discrete->setDiscreteTables({&table});
    m_fake.Data().profile.optimizer.engines.Add(std::move(discrete));
  }
  ASSERT_TRUE(OpenWindow());
  ASSERT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "E12");
  // The settings sheet's Discrete list loses the table.
  Manager()->GetOptimizerSettings().GetDiscreteSettings() = CQXOptimizerDiscreteSettings();
  m_pDocument->UpdateAllViewsHint(HintSettingsSheetClosed);
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "");
  QComboBox* list = OpenTableList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{""})) << "E12 is no longer offered";
  LeaveCell();
  EXPECT_EQ(ServerParams("discreteTableAlias"), (std::vector<std::string>{""}));
  EXPECT_EQ(ServerParams("discreteTable"), (std::vector<std::string>{""}));
  Graph().SelectRun(0);
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "E12") << "the table the past run ran with";
  Graph().SelectRun(1);
  EXPECT_EQ(Cell(Params(), 1, ParamsView::kDiscreteTableColumn), "");
}

TEST_F(OptimizerParametersViewTest, APastRunIsShownReadOnlyAndNeverSaved) {
  const Param early{"R1", "r", "1k", "500", "2k", "900"};
  const Param next{"R1", "r", "1k", "500", "2k", "1.2k"};
  SetRuns({{{{"ac", "f0", "1", "2", "10"}}, {early}}, {{{"ac", "f0", "1", "2", ""}}, {next}}});
  ASSERT_TRUE(OpenWindow());
  Graph().SelectRun(0);
  EXPECT_TRUE(Params().IsReadOnly());
  EXPECT_DOUBLE_EQ(Number(Cell(Params(), 1, ParamsView::kCurrentColumn)), 900.0);
  Params().SetReadOnly(FALSE);
  Params().SetText(1, ParamsView::kMinColumn, "1");
  Params().SetReadOnly(TRUE);
  EXPECT_TRUE(Params().SaveGridData());
  EXPECT_DOUBLE_EQ(Number(ServerParams("min").at(0)), 500.0);
  EXPECT_FALSE(Params().AddParameterNames("R2|r"));
  EXPECT_FALSE(Params().OnInstructionsRowClick(2, 1));
  Graph().SelectRun(1);
  EXPECT_FALSE(Params().IsReadOnly());
  EXPECT_DOUBLE_EQ(Number(Cell(Params(), 1, ParamsView::kCurrentColumn)), 1.2e3);
}

TEST_F(OptimizerParametersViewTest, TheChosenPropertyMapEntriesBecomeRows) {
  ASSERT_TRUE(OpenWindow());
  std::vector<std::string> shown;
  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& dialog) {
    auto* chooser = dynamic_cast<CPropertyMapDlg*>(CWnd::FromHandle(dialog.Window()));
    ASSERT_NE(chooser, nullptr);
    CListCtrl& list = chooser->GetList();
    for (int item = 0; item < list.GetItemCount(); ++item) {
      shown.push_back((list.GetItemText(item, 0) + "." + list.GetItemText(item, 1)).str());
    }
    // Take the first, third and last.
    for (int item : {0, 2, 4}) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
  });
  Params().ImportFromPropertyMap();
  ASSERT_EQ(shown, (std::vector<std::string>{"C2.c", "C2.cval", "PARAM.gain", "R1.r", "R2.r"}));
  // In the map's order as the dialog hands it back, last to first.
  EXPECT_EQ(Names(), (std::vector<std::string>{"R2.r", "PARAM.gain", "C2.c"}));
  EXPECT_DOUBLE_EQ(Number(Cell(Params(), 1, ParamsView::kOriginalColumn)), 4.7e3);
}

}  // namespace
}  // namespace corvant::optimizer::testing
