#pragma once
// The table the grid benchmarks load: 100,000 data rows of 10 columns,
// numbers in the key column and names elsewhere, the same in every run; and
// loading it into a grid.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

class CGXGridCore;

namespace corvant::bench {

constexpr int kTableRows = 100'000;
constexpr int kTableCols = 10;
constexpr int kKeyCol = 3;

// The cell texts column by column (index 1 to kTableCols), and the numbers
// of the key column in row order.
struct Table {
  std::vector<std::vector<std::string>> columns;
  std::vector<double> keys;
};

// Made on first use.
const Table& TheTable();

// Sets the texts of the grid's rows 1 to rows in columns 1 to kTableCols
// from the table, the way a view loads its records: undo off, drawing locked.
void LoadTable(CGXGridCore& grid, int rows);

// A plain std::sort of the key column's numbers, as the measure for a grid's sort.
void StdSortKeys(benchmark::State& state);

}  // namespace corvant::bench
