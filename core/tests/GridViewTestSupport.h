#pragma once
// Grid views for the tests, laid out headless in a 600 x 400 rectangle with
// 80-pixel columns and 20-pixel rows. TestGridView is a framework grid view
// of four columns (ids 100 to 104 for columns 0 to 4) that records the hooks
// it is asked.

#include <memory>
#include <string>
#include <vector>

#include "core/grid/ZWGridView.h"
#include "core/tests/FrameworkTestSupport.h"
#include "platform/win32/Message.h"

namespace corvant::core::testing {

// What the tests do with any grid view without a window.
template <class View>
class HeadlessGridView : public View {
 public:
  using View::View;

  // The initial update without a window: the grid lies in a fixed rectangle.
  void LayOutHeadless() {
    this->OnInitialUpdate();
    this->SetDefaultColWidth(80);
    this->SetDefaultRowHeight(20);
    CRect area(0, 0, 600, 400);
    this->SetGridRect(TRUE, &area);
  }
  // The cell values of a column from row 1 to the last data row.
  std::vector<std::string> DataColumn(ROWCOL col) {
    std::vector<std::string> values;
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(this->m_nDataRowCount); ++row) {
      values.push_back(this->GetValueRowCol(row, col).str());
    }
    return values;
  }
  // Fills the data rows of a column.
  void FillColumn(ROWCOL col, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      this->SetValueRange(CGXRange(static_cast<ROWCOL>(i + 1), col), values[i].c_str());
    }
  }
  CPoint Centre(ROWCOL row, ROWCOL col) { return this->CalcRectFromRowCol(row, col).CenterPoint(); }
  void Click(ROWCOL row, ROWCOL col, UINT flags = MK_LBUTTON) {
    CPoint pt = Centre(row, col);
    this->DoLButtonDown(flags, pt);
    this->DoLButtonUp(flags, pt);
  }
  void Command(UINT id) { this->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
};

class TestGridView : public HeadlessGridView<CZWGridView> {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kFirstId = 100;

  explicit TestGridView(const char* name = nullptr, const char* instructions = nullptr)
      : HeadlessGridView<CZWGridView>(name) {
    m_nColCount = kColumns;
    const int ids[kColumns + 1] = {kFirstId, kFirstId + 1, kFirstId + 2, kFirstId + 3, kFirstId + 4};
    SetColumnIds(kColumns + 1, ids);
    if (instructions) SetInstructionsText(instructions);
  }

  void InitLayout() override {
    CZWGridView::InitLayout();
    for (ROWCOL col = 0; col <= kColumns; ++col) SetValueRange(CGXRange(0, col), ("T" + std::to_string(col)).c_str());
  }
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override {
    events.push_back("instructions " + std::to_string(nRow) + "," + std::to_string(nCol));
    return TRUE;
  }
  BOOL ShowCellToolTip(ROWCOL nRow, ROWCOL nCol) override {
    events.push_back("tip " + std::to_string(nRow) + "," + std::to_string(nCol));
    return TRUE;
  }

  // The row model's members, as the derived views see them.
  int RowCount() const { return m_nRowCount; }
  int DataRows() const { return m_nDataRowCount; }
  int InstructionsRow() const { return m_nInstructionsRow; }
  int TitleMargin() const { return m_nTitleMargin; }
  int TitleInset() const { return m_nTitleInset; }
  bool RowSelection() const { return m_bRowSelection; }
  const CArray<_czwColumnInfo, const _czwColumnInfo&>& Columns() const { return m_aColumnInfo; }
  void SetStretchLastRow(BOOL stretch) { m_bStretchLastRow = stretch; }
  void SetStretchLastCol(BOOL stretch) { m_bStretchLastCol = stretch; }
  void SetInstructionsBySpan(bool bySpan) { m_bInstructionsBySpan = bySpan; }
  using CZWGridView::IsListBoxMode;
  using CZWGridView::OnEditClear;
  using CZWGridView::OnDraw;

  std::vector<std::string> events;
};

// A headless view with n data rows whose column 1 holds "r1".."rn".
inline std::unique_ptr<TestGridView> MakeGrid(int dataRows, const char* instructions = nullptr) {
  EnsureGui();
  auto view = std::make_unique<TestGridView>(nullptr, instructions);
  view->LayOutHeadless();
  view->AddRows(dataRows);
  for (int row = 1; row <= dataRows; ++row) {
    view->SetValueRange(CGXRange(static_cast<ROWCOL>(row), 1), ("r" + std::to_string(row)).c_str());
  }
  view->GetParam()->EmptyUndoList();
  return view;
}

}  // namespace corvant::core::testing
