#pragma once
// Analysis grid views for the tests: columns given by their titles (grid
// columns 1 to n, ids 200 + the grid column, id 200 for the row headers),
// laid out headless, and a receiving grid that drops the copied rows it
// already lists, by their "Profile" and "Measurement" texts.

#include <memory>
#include <string>
#include <vector>

#include "core/grid/QXClipboardData.h"
#include "core/grid/QXGridView.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/GridViewTestSupport.h"
#include "platform/testing/CommandState.h"

namespace corvant::core::testing {

class TestQXGridView : public HeadlessGridView<CQXGridView> {
 public:
  static constexpr int kFirstId = 200;

  explicit TestQXGridView(std::vector<std::string> titles, const char* instructions = nullptr)
      : m_titles(std::move(titles)) {
    m_nColCount = static_cast<int>(m_titles.size());
    std::vector<int> ids;
    for (int col = 0; col <= m_nColCount; ++col) ids.push_back(IdOf(static_cast<ROWCOL>(col)));
    SetColumnIds(static_cast<int>(ids.size()), ids.data());
    if (instructions) SetInstructionsText(instructions);
  }

  static int IdOf(ROWCOL col) { return kFirstId + static_cast<int>(col); }

  void InitLayout() override {
    CQXGridView::InitLayout();
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
      SetValueRange(CGXRange(0, static_cast<ROWCOL>(i + 1)), m_titles[i].c_str());
    }
  }

  // Appends data rows with the values of columns 1, 2, ...
  void AppendRows(const std::vector<std::vector<std::string>>& rows) {
    const ROWCOL first = static_cast<ROWCOL>(AddRows(static_cast<int>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = 0; j < rows[i].size(); ++j) {
        SetValueRange(CGXRange(first + static_cast<ROWCOL>(i), static_cast<ROWCOL>(j + 1)), rows[i][j].c_str());
      }
    }
  }
  // The values of the data rows, columns 1 to n.
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
      std::vector<std::string>& values = rows.emplace_back();
      for (ROWCOL col = 1; col <= static_cast<ROWCOL>(m_nColCount); ++col) {
        values.push_back(GetValueRowCol(row, col).str());
      }
    }
    return rows;
  }
  // Whether the view's update handler leaves the command enabled.
  bool IsEnabled(UINT id) { return corvant::testing::UpdateCommand(*this, id, TRUE).enabled; }

  int RowCount() const { return m_nRowCount; }
  int ColCount() const { return m_nColCount; }
  int DataRows() const { return m_nDataRowCount; }
  const CString& ProfileChoices() const { return m_strProfileChoices; }
  bool CellTipShown() const { return m_bCellTipShown; }
  const CZWStringArray& CopyableTitles() const { return m_astrCopyableTitles; }

 private:
  std::vector<std::string> m_titles;
};

// An analysis's measurement grid that receives rows: a copied row whose
// profile and measurement it already lists is dropped, and the target rows
// shrink to match.
class TestReceivingGrid : public TestQXGridView {
 public:
  using TestQXGridView::TestQXGridView;

  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override {
    CQXClipboardData& clipboard = CQXClipboardData::Instance();
    for (int i = clipboard.GetCopiedRowCount() - 1; i >= 0; --i) {
      const UINT row = static_cast<UINT>(i);
      if (Lists(clipboard.GetValue(row, "Profile"), clipboard.GetValue(row, "Measurement")) &&
          clipboard.RemoveRow(i)) {
        aRows.RemoveAt(aRows.GetSize() - 1);
      }
    }
  }

 private:
  CString ValueUnder(ROWCOL row, const char* title) {
    for (ROWCOL col = 1; col <= GetColCount(); ++col) {
      if (GetValueRowCol(0, col) == title) return GetValueRowCol(row, col);
    }
    return CString();
  }
  bool Lists(const CString& profile, const CString& measurement) {
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(DataRows()); ++row) {
      if (ValueUnder(row, "Profile") == profile && ValueUnder(row, "Measurement") == measurement) return true;
    }
    return false;
  }
};

// A headless grid of the titles with the rows (values of columns 1, 2, ...).
template <class View = TestQXGridView>
std::unique_ptr<View> MakeQXGrid(std::vector<std::string> titles,
                                 const std::vector<std::vector<std::string>>& rows = {},
                                 const char* instructions = nullptr) {
  EnsureGui();
  auto view = std::make_unique<View>(std::move(titles), instructions);
  view->LayOutHeadless();
  view->AppendRows(rows);
  view->GetParam()->EmptyUndoList();
  return view;
}

}  // namespace corvant::core::testing
