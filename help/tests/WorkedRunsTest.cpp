// The guide's worked runs show the numbers the program gives: each example
// is run in a batch of all five analyses by the program itself, and every
// row of every worked-run table of the guide must be a row of that grid in
// the batch output file: the cells it shows stand in one row of the grid,
// in the same order.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/tests/ProgramRuns.h"
#include "help/tests/HelpPages.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"

namespace corvant::help::testing {
namespace {

namespace fs = std::filesystem;

using Grid = std::vector<std::vector<std::string>>;

// The cells of one line of a grid in the output file: texts that stand
// apart by two blanks or more.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

// The batch output's grids by name ("---name---" opens each); a grid written
// twice (once per run) keeps its last writing.
std::map<std::string, Grid> GridsOf(const std::string& output) {
  std::map<std::string, Grid> grids;
  Grid* current = nullptr;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 6 && line.rfind("---", 0) == 0 && line.substr(line.size() - 3) == "---") {
      current = &grids[line.substr(3, line.size() - 6)];
      current->clear();
    } else if (current && !Cells(line).empty()) {
      current->push_back(Cells(line));
    }
  }
  return grids;
}

// Whether a row of the grid holds the shown row's cells, in their order.
bool HasRow(const Grid& grid, const std::vector<std::string>& shown) {
  for (const std::vector<std::string>& row : grid) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < row.size() && next < shown.size(); ++i)
      if (row[i] == shown[next]) ++next;
    if (next == shown.size()) return true;
  }
  return false;
}

std::string Describe(const Grid& grid) {
  std::string text;
  for (const auto& row : grid) {
    for (const auto& cell : row) text += cell + " | ";
    text += "\n";
  }
  return text;
}

// Runs every analysis of the example's profile in a batch; the output file's text.
std::string BatchOutput(const std::string& example, const fs::path& folder) {
  corvant::testing::CopyExample(example, folder);
  const fs::path output = folder / "batch.txt";
  const QStringList arguments{QString::fromStdString((folder / (example + ".qxp")).string()), "-Run", "-Exit:NoSave",
                              QString::fromStdString("-Output:" + output.string())};
  const corvant::app::testing::ProgramRun run = corvant::app::testing::RunProgram(arguments, 600000);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return corvant::testing::ReadFile(output);
}

TEST(WorkedRuns, TheGuidesNumbersAreThoseTheProgramGivesForTheExamples) {
  std::map<std::string, std::vector<RunTable>> tables;
  for (const std::string& page : PageNames(InstalledHelp()))
    for (RunTable& table : RunTablesOf(page, corvant::testing::ReadFile(InstalledHelp() / page)))
      tables[table.example].push_back(std::move(table));
  ASSERT_EQ(tables.size(), 2u) << "worked runs of both examples";

  corvant::testing::TempDir dir;
  for (const auto& [example, shown] : tables) {
    const std::map<std::string, Grid> grids = GridsOf(BatchOutput(example, dir / example));
    for (const RunTable& table : shown) {
      const auto grid = grids.find(table.grid);
      ASSERT_NE(grid, grids.end()) << table.page << ": no grid " << table.grid << " in the run of " << example;
      EXPECT_FALSE(table.rows.empty()) << table.page << ": " << table.grid;
      for (const auto& row : table.rows)
        EXPECT_TRUE(HasRow(grid->second, row)) << table.page << " shows a row the program does not give, in "
                                               << table.grid << ": " << row[0] << "\n" << Describe(grid->second);
    }
  }
}

}  // namespace
}  // namespace corvant::help::testing
