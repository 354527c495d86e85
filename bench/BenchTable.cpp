#include "bench/BenchTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/grid/GXGridCore.h"

namespace corvant::bench {

namespace {

class Random {
 public:
  std::uint64_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return state_ >> 11;
  }
  double Uniform() { return static_cast<double>(Next()) / static_cast<double>(1ull << 53); }

 private:
  std::uint64_t state_ = 42;
};

}  // namespace

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    Random random;
    t.columns.resize(kTableCols + 1);
    char buffer[64];
    for (int col = 1; col <= kTableCols; ++col) {
      auto& column = t.columns[col];
      column.reserve(kTableRows);
      for (int row = 0; row < kTableRows; ++row) {
        if (col == kKeyCol) {
          double value = (random.Uniform() - 0.5) * 1e6;
          std::snprintf(buffer, sizeof buffer, "%.17g", value);
          t.keys.push_back(value);
        } else {
          std::snprintf(buffer, sizeof buffer, "item %llu", static_cast<unsigned long long>(random.Next() % 100000));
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
    state.PauseTiming();
    work = keys;
    state.ResumeTiming();
    std::sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}

}  // namespace corvant::bench
