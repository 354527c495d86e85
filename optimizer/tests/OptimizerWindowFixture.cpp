/*
 * Test fixture for the optimizer window, driven through a scripted fake server. SetRuns, SetParts
 * and SetEngine fill the fake's data under its lock before a test opens a window. OpenWindow then
 * writes and opens a saved profile and shows the optimizer window. Frame and the grid accessors
 * reach the window's panes through the document. The static helpers act on a grid as a user would:
 * typing, picking from a list, clicking a tab or pressing a cell button. ServerParams and
 * ServerSpecs read back what the server holds for the next run.
 */
#include "optimizer/tests/OptimizerWindowFixture.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTest>

#include <cfloat>
#include <string>

#include "app/document/AnalysisWindows.h"
#include "app/print/PrintSections.h"
#include "app/settings/ProfileSettings.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerTabWnd.h"
#include "optimizer/RegisterOptimizer.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/GuiApplication.h"
#include "server/datamodel/OptimizerData.h"

namespace corvant::optimizer::testing {

// The optimizer is registered and the two simulation profiles are added before any test opens a
// window.
OptimizerWindowTest::OptimizerWindowTest() {
  RegisterOptimizer();
  AddSimulationProfile("tran", 0);
  AddSimulationProfile("ac", 1);
}

// Closes every document and pumps so the closes finish, then sets the optimizer's analysis window,
// settings page and print sections to empty, so a later test starts without them.
OptimizerWindowTest::~OptimizerWindowTest() {
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  RegisterAnalysisWindow(AnalysisOptimizer, nullptr, nullptr);
  corvant::app::RegisterSettingsPage(corvant::app::SettingsPageSlot::Optimizer, {});
  corvant::app::RegisterPrintSections(AnalysisOptimizer, {});
}

// Replaces all runs and error curves. Every spec and parameter is switched on, and every spec is a
// graphed goal with weight "1".
void OptimizerWindowTest::SetRuns(const std::vector<HistoryRun>& runs) {
  auto lock = m_fake.Lock();
  auto& optimizer = m_fake.Data().profile.optimizer;
  optimizer.runs.clear();
  optimizer.errors = {};
  for (const HistoryRun& run : runs) {
    auto& entry = optimizer.runs.emplace_back();
    for (const Spec& spec : run.specs) {
      COptSpecification& object = entry.specifications.Add(std::make_unique<COptSpecification>());
      object.setState(true);
      object.setGraphState(true);
      object.setIsGoal(true);
      object.setIsCurveFit(spec.curveFit);
      object.setProfileName(spec.profile.c_str());
      object.setName(spec.name.c_str());
      object.setSpecification(spec.min.c_str());
      // A curve-fit spec gets an empty second specification; its max is ignored.
      object.setSpecification2(spec.curveFit ? "" : spec.max.c_str());
      object.setErrorRel(spec.errorRel.c_str());
      object.setNotes(spec.notes.c_str());
      object.setSeverity(spec.severity);
      object.setMdpFileName(spec.referenceFile.c_str());
      object.setColumnName(spec.columnName.c_str());
      object.setWeight("1");
    }
    for (const Param& param : run.params) {
      COptParameter& object = entry.parameters.Add(std::make_unique<COptParameter>());
      object.setState(true);
      object.setRefDes(param.component.c_str());
      object.setParamName(param.name.c_str());
      object.setParamVal(param.value.c_str());
      object.setMin(param.min.c_str());
      object.setMax(param.max.c_str());
      object.setCurrent(param.current.c_str());
      object.setNotes(param.notes.c_str());
      object.setSeverity(param.severity);
      object.setDiscreteTableAlias(param.tableAlias.c_str());
      object.setDiscreteTable(param.tableFile.c_str());
    }
  }
  // With no runs, one empty run is still added and no error curves are made.
  if (runs.empty()) {
    optimizer.runs.emplace_back();
    return;
  }
  // Makes one error curve per spec of the last run. Point r is |atof(errorRel)| of run r's spec at
  // the same index, or DBL_MAX when that text is empty or the run has fewer specs. For example,
  // errorRel "-0.2", then "", then the last run gives {0.2, DBL_MAX, DBL_MAX}.
  for (std::size_t s = 0; s < runs.back().specs.size(); ++s) {
    const Spec& spec = runs.back().specs[s];
    std::vector<double> errors;
    for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
      // Specs are matched across runs by position, not by name.
      const std::string& text = s < runs[r].specs.size() ? runs[r].specs[s].errorRel : std::string();
      errors.push_back(text.empty() ? DBL_MAX : std::abs(std::atof(text.c_str())));
    }
    errors.push_back(DBL_MAX);
    COptErrors& curve = optimizer.errors.Add(std::make_unique<COptErrors>());
    curve.setProfName(spec.profile.c_str());
    curve.setName(spec.name.c_str());
    curve.setIsCurveFit(spec.curveFit);
    curve.setErrors(errors);
  }
}

// Replaces the design's parts. Each property list gives its name and value, then an optional min
// and max. at() throws std::out_of_range for a property with fewer than two entries.
void OptimizerWindowTest::SetParts(const std::vector<Part>& parts) {
  auto lock = m_fake.Lock();
  auto& design = m_fake.Data().design;
  design.parts.clear();
  for (const Part& part : parts) {
    corvant::server::DesignPartInfo info{part.name, part.kind, {}};
    for (const auto& property : part.properties) {
      corvant::server::DesignPropertyInfo entry;
      entry.name = property.at(0);
      entry.value = property.at(1);
      entry.minimum = property.size() > 2 ? property[2] : "";
      entry.maximum = property.size() > 3 ? property[3] : "";
      info.properties.push_back(entry);
    }
    design.parts.push_back(info);
  }
}

// Sets both the profile's optimizer engine and the current engine, so the two agree.
void OptimizerWindowTest::SetEngine(int engine) {
  auto lock = m_fake.Lock();
  m_fake.Data().profile.optimizer.engine = engine;
  m_fake.Data().currentEngine = engine;
}

// Writes a profile holding "saved" and opens it. Events are processed and pumped after showing, so
// the frame exists before it is looked up; true only when it is found.
bool OptimizerWindowTest::OpenWindow(const std::string& name) {
  m_pDocument = Open(WriteFile(name, "saved"));
  if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW)) return false;
  QCoreApplication::processEvents();
  Pump();
  return Frame() != nullptr;
}

// Null without a document, or when the document's optimizer frame is not a
// COptimizerSplitterFrame.
COptimizerSplitterFrame* OptimizerWindowTest::Frame() {
  return m_pDocument ? dynamic_cast<COptimizerSplitterFrame*>(m_pDocument->GetOptimizerFrame()) : nullptr;
}

// Reads from row 1 through the grid's data row count.
std::vector<std::string> OptimizerWindowTest::Column(COptimizerGridView& view, int id) {
  std::vector<std::string> values;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) values.push_back(Cell(view, row, id));
  return values;
}

std::string OptimizerWindowTest::Cell(COptimizerGridView& view, ROWCOL row, int id) {
  return view.Text(row, id).str();
}

// A failed ASSERT here only returns from this helper, so callers should wrap it in
// ASSERT_NO_FATAL_FAILURE. The text goes straight into the cell control rather than as keys.
void OptimizerWindowTest::Type(COptimizerGridView& view, ROWCOL row, int id, const char* text) {
  ASSERT_TRUE(view.SetCurrentCell(row, view.Col(id)));
  ASSERT_TRUE(view.StartEditing());
  view.GetCurrentCellControl()->SetCurrentText(text);
  ASSERT_TRUE(view.TransferCurrentCell());
}

void OptimizerWindowTest::ExpectNonNegativeNumberCell(COptimizerGridView& view, ROWCOL row, int id) {
  struct Case {
    const char* typed;
    const char* kept;  // null: refused, the cell as it was
  };
  // Eight of the ten texts are refused. Only "2k" and "800m" are taken, scaled and written with
  // six decimals.
  const Case cases[] = {
      {"-5", nullptr},  {"-0.5", nullptr}, {"2x", nullptr},  {"3x", nullptr},       {"1abc", nullptr},
      {"40%", nullptr}, {"abc", nullptr},  {"0,3", nullptr}, {"2k", "2000.000000"}, {"800m", "0.800000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    const std::string before = Cell(view, row, id);
    m_interaction.ClearShown();
    // The OK answer is queued before typing, because the refusal's message box comes up while the
    // keys are typed.
    if (!c.kept) m_interaction.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(corvant::app::testing::ScrollCellIntoView(view, row, view.Col(id)));
    ASSERT_TRUE(corvant::app::testing::TypeIntoCell(view, view.GetWidget(), row, view.Col(id), c.typed));
    // A refused text is given back once its message is closed; Escape
    // changes nothing then.
    view.TransferCurrentCell(FALSE);
    EXPECT_EQ(Cell(view, row, id), c.kept ? c.kept : before);
    // A taken text shows no message; a refused one shows exactly one, and that message names the
    // typed text.
    ASSERT_EQ(m_interaction.MessageBoxes().size(), c.kept ? 0u : 1u);
    if (!c.kept) EXPECT_NE(m_interaction.MessageBoxes()[0].text.find(c.typed), std::string::npos);
  }
}

void OptimizerWindowTest::PickFromList(COptimizerGridView& view, ROWCOL row, int id) {
  ASSERT_TRUE(corvant::app::testing::PickNextFromList(view, row, view.Col(id))) << "the cell's list did not open";
}

// Clicks the centre of the tab's label on the QTabBar inside the tab window and processes pending
// events. It then checks that the frame's active tab changed. A window must be open.
void OptimizerWindowTest::ClickTab(int tab) {
  auto* strip = Frame()->GetTabWnd()->GetWidget()->findChild<QTabBar*>();
  ASSERT_NE(strip, nullptr);
  QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(tab).center());
  corvant::testing::ProcessPending();
  ASSERT_EQ(Frame()->GetActiveTab(), tab);
}

void OptimizerWindowTest::PressCellButton(COptimizerGridView& view, ROWCOL row, int id) {
  ASSERT_TRUE(corvant::app::testing::PressCellButton(view, row, view.Col(id))) << "the cell is not on the screen";
}

// The record is added to an empty grid, so it lands in row 1. The file answer is queued before the
// button is pressed, so the file dialog gets the path.
void OptimizerWindowTest::AddResponseCurveFit(const std::string& reference) {
  CQXOptimizerCurveFitSpecs record;
  record.SetState(true);
  record.SetProfileName("response.sim");
  record.SetName("DB(V(out))");
  record.SetTolerance("1");
  constexpr ROWCOL row = 1;
  ASSERT_TRUE(CurveFit().AddCurveFitSpecifications({record}));
  ASSERT_NO_FATAL_FAILURE(ClickTab(kCurveFitTab));
  m_interaction.QueueFileAnswer(reference);
  ASSERT_NO_FATAL_FAILURE(PressCellButton(CurveFit(), row, COptimizerCurveFitView::kReferenceFileColumn));
  // The file's waveforms are offered.
  CGXStyle style;
  // Composing the cell's style shows the choice list the reference file produced: one waveform,
  // newline-terminated.
  CurveFit().ComposeStyleRowCol(row, CurveFit().Col(COptimizerCurveFitView::kWaveformColumn), &style);
  ASSERT_EQ(style.GetChoiceList(), "gain\n");
  PickFromList(CurveFit(), row, COptimizerCurveFitView::kWaveformColumn);
  ASSERT_EQ(Cell(CurveFit(), row, COptimizerCurveFitView::kWaveformColumn), "gain");
}

// Yields one string per parameter of the next run. An unknown field leaves every string empty.
std::vector<std::string> OptimizerWindowTest::ServerParams(const std::string& field) {
  auto lock = m_fake.Lock();
  std::vector<std::string> values;
  m_fake.Data().profile.optimizer.NextRun().parameters.ForEach([&](const COptParameter& param) {
    std::string value;
    if (field == "refDes") param.refDes(value);
    if (field == "paramName") param.paramName(value);
    if (field == "notes") param.notes(value);
    if (field == "discreteTable") param.discreteTable(value);
    if (field == "discreteTableAlias") param.discreteTableAlias(value);
    if (field == "min") param.min(value);
    values.push_back(value);
  });
  return values;
}

// Same as ServerParams, for the next run's specifications and their own field names.
std::vector<std::string> OptimizerWindowTest::ServerSpecs(const std::string& field) {
  auto lock = m_fake.Lock();
  std::vector<std::string> values;
  m_fake.Data().profile.optimizer.NextRun().specifications.ForEach([&](const COptSpecification& spec) {
    std::string value;
    if (field == "name") spec.name(value);
    if (field == "notes") spec.notes(value);
    if (field == "nominal") spec.nominal(value);
    if (field == "weight") spec.weight(value);
    if (field == "columnName") spec.columnName(value);
    values.push_back(value);
  });
  return values;
}

// Frame() must be non-null, so a window has to be open.
bool OptimizerWindowTest::IsEnabled(UINT command) {
  return corvant::testing::UpdateCommand(*Frame(), command).enabled;
}

namespace {
// The using-declaration makes the protected OnDraw nameable. The member pointer still has
// COptimizerGraphView's type, so it can be applied to the real graph view.
struct GraphDrawing : COptimizerGraphView {
  using COptimizerGraphView::OnDraw;
};
}  // namespace

// The drawing goes to a recording DC, never to the screen.
void OptimizerWindowTest::DrawGraph() {
  CRecordingDC recording;
  (Graph().*(&GraphDrawing::OnDraw))(&recording);
}

}  // namespace corvant::optimizer::testing
