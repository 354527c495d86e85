/*
 * Builds the benchmark table once from a fixed seed, so every run gets the same texts and keys. It
 * also loads the table into a grid cell by cell and times a plain sort of the keys.
 */
#include "bench/BenchTable.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/grid/GXGridCore.h"

namespace corvant::bench {

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> key(-0.5e6, 0.5e6);
    // Index 0 stays empty, so a column's index matches the grid's 1-based column number.
    t.columns.resize(kTableCols + 1);
    char buffer[64];
    for (int col = 1; col <= kTableCols; ++col) {
      auto& column = t.columns[col];
      column.reserve(kTableRows);
      for (int row = 0; row < kTableRows; ++row) {
        if (col == kKeyCol) {
          double value = key(random);
          // With %.17g the text keeps enough digits to read back as exactly the same double as the
          // stored key.
          std::snprintf(buffer, sizeof buffer, "%.17g", value);
          t.keys.push_back(value);
        } else {
          std::snprintf(buffer, sizeof buffer, "item %llu", static_cast<unsigned long long>(random() % 100000));
        }
        column.emplace_back(buffer);
      }
    }
    return t;
  }();
  return table;
}

void LoadTable(CGXGridCore& grid, int rows) {
  const Table& table = TheTable();
  // Undo and drawing are off during the load; both are set back to their earlier states
  // afterwards.
  const BOOL undo = grid.GetParam()->EnableUndo(FALSE);
  const BOOL locked = grid.LockUpdate(TRUE);
  for (int col = 1; col <= kTableCols; ++col) {
    const auto& column = table.columns[col];
    for (int row = 1; row <= rows; ++row) {
      grid.SetValueRange(CGXRange(static_cast<ROWCOL>(row), static_cast<ROWCOL>(col)), column[row - 1].c_str());
    }
  }
  grid.LockUpdate(locked);
  grid.GetParam()->EnableUndo(undo);
}

void StdSortKeys(benchmark::State& state) {
  const std::vector<double>& keys = TheTable().keys;
  std::vector<double> work;
  for (auto _ : state) {
    // The copy of the unsorted keys is left out of the timing, so only the sort is measured.
    state.PauseTiming();
    work = keys;
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}

}  // namespace corvant::bench
