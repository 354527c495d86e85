// Every analysis that keeps its runs' data (Monte Carlo's mc.dat, the
// optimizer's opt.dat, the plotter's pp.dat, the smoke check's smoke.dat)
// and cannot keep them, whether a link or a FIFO stands where the data go or
// the disk fills while they are written, ends failed (an error: a batch run
// ends with 1) and says why, and its measurements' notes say so rather than
// "Okay".

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "server/core/tests/FiveAnalyses.h"

namespace corvant::server::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A disk that is full whenever a file is written to.
class FullDisk : public platform::ReplaceSteps {
 public:
  bool Write(int, std::string_view) override {
    errno = ENOSPC;
    return false;
  }
};

struct Keeper {
  Analysis analysis;
  const char* dataFile;
  // The notes of the analysis's measurement after the run; empty for an
  // analysis that keeps no notes (the smoke check says its failure).
  std::function<std::string(IQXServer&)> notes;
  // A start removes the data file of runs it does not continue first, so
  // whatever stands in the file's place goes and the runs are kept.
  bool removesOldFile = false;
};

std::string MonteCarloNotes(IQXServer& server) {
  std::vector<CMonteSpecification*> list;
  std::string notes;
  if (server.GetMonteCarloController()->GetSpecifications(list) == 0 && !list.empty()) list[0]->notes(notes);
  return notes;
}

std::string OptimizerNotes(IQXServer& server) {
  std::vector<COptSpecification*> list;
  std::string notes;
  if (server.GetOptimizerController()->GetSpecifications(list, 1 << 30, false) == 0 && !list.empty()) {
    list[0]->notes(notes);
  }
  return notes;
}

std::string PlotterNotes(IQXServer& server) {
  std::vector<CPplotSpecification*> list;
  std::string notes;
  if (server.GetPPlotController()->GetSpecifications(list) == 0 && !list.empty()) list[0]->notes(notes);
  return notes;
}

struct Loss {
  const char* what;
  // Plants what keeps the data from their place in the design folder.
  std::function<void(const fs::path& design, const char* dataFile)> plant;
  bool fullDisk;
  const char* says;
  // Why, as the notes say it.
  const char* reason;
  bool inTheFilesPlace = false;
};

TEST(LostRunData, AnAnalysisWhoseRunDataCannotBeKeptEndsFailedAndItsNotesSaySo) {
  const Keeper keepers[] = {
      {Analysis::MonteCarlo, "mc.dat", MonteCarloNotes},
      {Analysis::Optimizer, "opt.dat", OptimizerNotes, true},
      {Analysis::ParametricPlot, "pp.dat", PlotterNotes},
      {Analysis::Smoke, "smoke.dat", {}},
  };
  const Loss losses[] = {
      {"a link for the data folder",
       [](const fs::path& design, const char*) {
         fs::create_directories(design / "elsewhere");
         fs::create_directory_symlink(design / "elsewhere", design / "analysis.$xp-data");
       },
       false, "analysis.$xp-data: it is a symbolic link, which Corvant does not write through",
       "it is a symbolic link, which Corvant does not write through"},
      {"a FIFO for the data folder",
       [](const fs::path& design, const char*) {
         ASSERT_EQ(::mkfifo((design / "analysis.$xp-data").c_str(), 0600), 0);
       },
       false, "analysis.$xp-data: a file stands where a folder is needed", "a file stands where a folder is needed"},
      {"a FIFO for the data file",
       [](const fs::path& design, const char* dataFile) {
         fs::create_directories(design / "analysis.$xp-data" / "tran");
         ASSERT_EQ(::mkfifo((design / "analysis.$xp-data" / "tran" / dataFile).c_str(), 0600), 0);
       },
       false, "cannot be written: it is no regular file (a FIFO, a device or a socket)",
       "it is no regular file (a FIFO, a device or a socket)", true},
      {"a disk that fills", [](const fs::path&, const char*) {}, true,
       "Error writing data to file.  Check available disk space.", "the disk is full"},
  };
  for (const Keeper& keeper : keepers) {
    for (const Loss& loss : losses) {
      SCOPED_TRACE(std::string(keeper.dataFile) + ", " + loss.what);
      Json profile = FiveAnalysesProfile();
      profile["monteCarlo"]["dataCollection"]["saveMode"] = 0;
      profile["optimizer"]["dataCollection"]["saveMode"] = 0;
      std::shared_ptr<platform::ReplaceSteps> steps =
          loss.fullDisk ? std::make_shared<FullDisk>() : std::make_shared<platform::ReplaceSteps>();
      EngineServer server = FiveAnalysesServer(profile, steps);
      loss.plant(server.Folder(), keeper.dataFile);
      const AnalysisEnd end = RunAnalysis(server.Server(), keeper.analysis);
      ASSERT_TRUE(end.ended) << end.All();
      if (loss.inTheFilesPlace && keeper.removesOldFile) {
        EXPECT_FALSE(end.failed) << end.All();
        EXPECT_TRUE(fs::is_regular_file(server.Folder() / "analysis.$xp-data" / "tran" / keeper.dataFile));
        continue;
      }
      EXPECT_TRUE(end.failed) << end.All();
      EXPECT_TRUE(end.Says(loss.says)) << end.All();
      EXPECT_TRUE(end.SaysAt(status::kError, "Analysis failed")) << end.All();
      if (keeper.notes) {
        const std::string notes = keeper.notes(server.Server());
        EXPECT_NE(notes.find("the runs' data could not be kept: "), std::string::npos) << notes;
        EXPECT_NE(notes.find(loss.reason), std::string::npos) << notes;
        EXPECT_EQ(notes.find("Okay"), std::string::npos) << notes;
        // The notes stay with the saved results: they name the simulation
        // profile and the file's place in the saved data folder, never the
        // working data, which the save removes.
        EXPECT_NE(notes.find("of the simulation profile tran"), std::string::npos) << notes;
        EXPECT_NE(notes.find((server.Folder() / "analysis-data" / "tran" / keeper.dataFile).string()),
                  std::string::npos)
            << notes;
        EXPECT_EQ(notes.find("$xp-data"), std::string::npos) << notes;
      } else {
        EXPECT_TRUE(end.Says("The check's results are not kept without its run's data.")) << end.All();
      }
      EXPECT_TRUE(!fs::exists(server.Folder() / "elsewhere") || fs::is_empty(server.Folder() / "elsewhere"));
    }
  }
}

// Keeping nothing loses nothing: an analysis asked to keep no runs' data
// ends as it ran, whatever stands where the data would go.
TEST(LostRunData, AnAnalysisThatKeepsNoDataIsNotHeldUpByItsDataFolder) {
  for (Analysis analysis : {Analysis::MonteCarlo, Analysis::Optimizer}) {
    EngineServer server = FiveAnalysesServer(FiveAnalysesProfile());
    fs::create_directories(server.Folder() / "elsewhere");
    fs::create_directory_symlink(server.Folder() / "elsewhere", server.Folder() / "analysis.$xp-data");
    const AnalysisEnd end = RunAnalysis(server.Server(), analysis);
    ASSERT_TRUE(end.ended) << end.All();
    EXPECT_FALSE(end.failed) << end.All();
  }
}

}  // namespace
}  // namespace corvant::server::testing
