/*
 * Seeds the fake server's data for the sensitivity window tests and reads back what the grids
 * display. The constructor builds a filter design of two simulation profiles, four parameters and
 * two specifications, with results only for the enabled corner. Each Add method takes the fake's
 * lock before it appends to the data the fake answers with. OpenWindow must run before
 * Parameters() or Specifications(), which dereference the window it stores. Cell, Rows and RowOf
 * look columns up by id and scan the data rows from row 1.
 */
#include "sensitivity/tests/SensitivityFixture.h"

#include "sensitivity/RegisterSensitivity.h"

namespace corvant::sensitivity::testing {

SensitivityTest::SensitivityTest() {
  RegisterSensitivity();
  AddSimulationProfile("step.sim", 0);
  AddSimulationProfile("response.sim", 2);
  AddSpecification("response.sim", kCorner, true);
  AddSpecification("step.sim", kOvershoot, false);
  for (const char* component : {"R1", "R2"}) AddParameter(component, "r", "10k");
  AddParameter("C1", "c", "20n");
  AddParameter("C2", "c", "10n");
  // Only the corner gets results, so the disabled overshoot row has none to show; R1 and R2 get
  // identical rows, so their order depends on more than their values.
  AddResults("response.sim", kCorner,
             {{"R1", "r", "1.1310k", "1.1198k", "-56.27m", "-0.5", {"0.5", "0.9", "0.5", "0.9"}},
              {"R2", "r", "1.1310k", "1.1198k", "-56.27m", "-0.5", {"0.5", "0.9", "0.5", "0.9"}},
              {"C1", "c", "1.1254k", "1.1254k", "1.2", "0.00002", {"0.00002", "0", "0.00002", "0"}},
              {"C2", "c", "1.1368k", "1.1142k", "-112.5G", "-1", {"1", "1", "1", "1"}}});
}

void SensitivityTest::AddSpecification(const char* profile, const char* measurement, bool enabled) {
  // The lock is held for the whole method, so the fake never answers from a half-built
  // specification.
  auto lock = m_fake.Lock();
  auto specification = std::make_unique<CSensSpecification>();
  specification->setState(enabled);
  specification->setProfileName(profile);
  specification->setName(measurement);
  specification->setSeverity(1);
  // Every specification gets the same nominal, whatever its measurement.
  specification->setNominal("1.1254k");
  m_fake.Data().profile.sensitivity.specifications.Add(std::move(specification));
}

void SensitivityTest::AddParameter(const char* component, const char* parameter, const char* value) {
  auto lock = m_fake.Lock();
  auto record = std::make_unique<CSensParameter>();
  record->setRefDes(component);
  record->setParamName(parameter);
  record->setParamVal(value);
  m_fake.Data().profile.sensitivity.parameters.Add(std::move(record));
}

void SensitivityTest::AddResults(const char* profile, const char* measurement, const std::vector<ResultRow>& rows) {
  auto lock = m_fake.Lock();
  // Add() hands back the new result, which is filled in place under the same lock.
  corvant::server::SensitivityResult& result = m_fake.Data().profile.sensitivity.results.Add();
  result.profileName = profile;
  result.name = measurement;
  for (const ResultRow& row : rows) {
    auto record = std::make_unique<CSensParameter>();
    record->setRefDes(row.component);
    record->setParamName(row.parameter);
    record->setMin(row.minimum);
    record->setMax(row.maximum);
    record->setAbsSens(row.absolute);
    record->setRelSens(row.relative);
    // The bars map in order: absolute linear, absolute log, relative linear, relative log.
    record->setAbsSensLinearBar(row.bars[0]);
    record->setAbsSensLogBar(row.bars[1]);
    record->setRelSensLinearBar(row.bars[2]);
    record->setRelSensLogBar(row.bars[3]);
    result.parameters.Add(std::move(record));
  }
}

CSensitivitySplitterFrame* SensitivityTest::OpenWindow() {
  // The document is kept even when showing the frame fails; m_pWindow then keeps its earlier
  // value.
  m_pDocument = Open(WriteFile("d.qxp", "saved"));
  if (!m_pDocument || !m_pDocument->ShowSensitivityFrame(SW_SHOW)) return nullptr;
  Pump();
  m_pWindow = dynamic_cast<CSensitivitySplitterFrame*>(m_pDocument->GetSensitivityFrame());
  return m_pWindow;
}

std::string Cell(CQXGridView& view, ROWCOL row, int columnId) {
  const int col = view.FindColumn(columnId);
  // A column id the grid does not show gives an empty string, the same as an empty cell.
  return col < 0 ? std::string() : view.GetCellDisplayText(row, static_cast<ROWCOL>(col)).str();
}

std::vector<std::string> Rows(CQXGridView& view, std::vector<int> columnIds) {
  std::vector<std::string> rows;
  for (ROWCOL row = 1; row < view.GetRowCount(); ++row) {
    // The data rows end where the first column of ids is empty.
    if (Cell(view, row, columnIds.front()).empty()) break;
    std::string text;
    // Cells are joined by one blank, e.g. "On", "response.sim", "X" give "On response.sim X"; an
    // empty later cell leaves a trailing blank.
    for (int id : columnIds) text += (text.empty() ? "" : " ") + Cell(view, row, id);
    rows.push_back(text);
  }
  return rows;
}

ROWCOL RowOf(CSensitivityParametersView& view, const char* component) {
  for (ROWCOL row = 1; row < view.GetRowCount(); ++row) {
    // The first match wins, so a component listed twice yields its earlier row.
    if (Cell(view, row, CSensitivityParametersView::kComponentColumn) == component) return row;
  }
  return 0;
}

void SensitivityTest::SelectSpecifications(std::vector<ROWCOL> rows) {
  CSensitivitySpecificationsView& view = Specifications();
  // Clearing first and then adding each range with TRUE makes the selection exactly these rows; an
  // empty list leaves none selected.
  view.ClearSelection(FALSE);
  for (ROWCOL row : rows) view.SelectRange(CGXRange().SetRows(row), TRUE);
}

}  // namespace corvant::sensitivity::testing
