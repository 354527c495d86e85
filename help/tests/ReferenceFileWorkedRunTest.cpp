// The guide's worked curve fit gives the numbers the program gives: the
// reference file the waveform viewer's page shows is written as shown into
// a copy of the filter example, the optimizer is set up as the page says,
// the program runs it in a batch, and every row of the page's tables of the
// fit stands in that grid of the batch output file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/tests/ProgramRuns.h"
#include "help/tests/HelpPages.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"

namespace corvant::help::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kPage = "tvrug/viewer.html";

// The example's optimizer as the page sets it up: the corner goal and R2
// off, C1 varied from 1n to 100n, and the trace fitted to the file's "gain"
// within 1 % (the numbers do not hang on whether the fit is watched).
void SetUpTheFit(const fs::path& profile, const std::string& reference) {
  Json document = Json::parse(corvant::testing::ReadFile(profile));
  Json& next = document["optimizer"]["runs"].back();
  for (Json& specification : next["specifications"]) specification["state"] = false;
  next["specifications"].push_back({{"state", true},
                                    {"graphState", true},
                                    {"isCurveFit", true},
                                    {"dynamic", false},
                                    {"profileName", "response.sim"},
                                    {"name", "DB(V(out))"},
                                    {"mdpFileName", "./" + reference},
                                    {"columnName", "gain"},
                                    {"specification2", "0.01"},
                                    {"weight", "1"}});
  for (Json& parameter : next["parameters"])
    if (parameter["refDes"] == "R2") parameter["state"] = false;
  next["parameters"].push_back({{"state", true},
                                {"refDes", "C1"},
                                {"paramName", "c"},
                                {"min", "1n"},
                                {"max", "100n"},
                                {"paramVal", "20n"}});
  std::ofstream(profile) << document.dump(1);
}

TEST(ReferenceFileWorkedRun, TheGuidesFitIsTheOneTheProgramMakesOfTheFileItShows) {
  const std::string html = corvant::testing::ReadFile(InstalledHelp() / kPage);
  const std::map<std::string, std::string> files = FilesShownOn(html);
  ASSERT_EQ(files.size(), 1u) << "the page shows its reference file";
  const std::vector<RunTable> tables = RunTablesOf(kPage, html, "fit");
  ASSERT_EQ(tables.size(), 2u) << "the fitted parts and the fit";

  corvant::testing::TempDir dir;
  const fs::path folder = dir / "sallen_key";
  corvant::testing::CopyExample("sallen_key", folder);
  const auto& [name, text] = *files.begin();
  dir.WriteFile(fs::path("sallen_key") / name, text);
  SetUpTheFit(folder / "sallen_key.qxp", name);

  const fs::path output = dir / "batch.txt";
  const corvant::app::testing::ProgramRun run = corvant::app::testing::RunProgram(
      {QString::fromStdString((folder / "sallen_key.qxp").string()), "-Run:Optimizer", "-Exit:NoSave",
       QString::fromStdString("-Output:" + output.string())},
      600000);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::map<std::string, Grid> grids = GridsOf(corvant::testing::ReadFile(output));
  for (const RunTable& table : tables) {
    EXPECT_EQ(table.example, "sallen_key");
    const auto grid = grids.find(table.grid);
    ASSERT_NE(grid, grids.end()) << "no grid " << table.grid;
    EXPECT_FALSE(table.rows.empty()) << table.grid;
    for (const auto& row : table.rows)
      EXPECT_TRUE(HasRow(grid->second, row)) << kPage << " shows a row the program does not give, in " << table.grid
                                             << ": " << row[0] << "\n" << Describe(grid->second);
  }
}

}  // namespace
}  // namespace corvant::help::testing
