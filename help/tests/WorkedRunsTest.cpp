// The guide's worked runs show the numbers the program gives: each example
// is run in a batch of all five analyses by the program itself, and every
// row of every worked-run table of the guide must be a row of that grid in
// the batch output file: the cells it shows stand in one row of the grid,
// in the same order, and its headings in the grid's heading row.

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
      if (!table.headings.empty())
        EXPECT_TRUE(HasRow(grid->second, table.headings))
            << table.page << " heads " << table.grid << " with titles the program does not show: "
            << ::testing::PrintToString(table.headings) << "\n" << Describe(grid->second);
      for (const auto& row : table.rows)
        EXPECT_TRUE(HasRow(grid->second, row)) << table.page << " shows a row the program does not give, in "
                                               << table.grid << ": " << row[0] << "\n" << Describe(grid->second);
    }
  }
}

}  // namespace
}  // namespace corvant::help::testing
