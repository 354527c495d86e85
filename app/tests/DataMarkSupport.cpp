/*
 * Tests that an analysis grid's row shows a warning mark while a simulation profile's results lack
 * their data, and "Okay" again after a run. SaveTwice prepares the example: it sets four Monte
 * Carlo runs, runs and saves, copies the data folder aside to FirstSave, then runs and saves
 * again. ExpectMarkedUntilARun then takes each DataLoss in turn on a fresh CopyOfSaved copy,
 * applies it, and reads the row through the caller's StatusOf. SaveTwice must come first, since
 * the losses read the kept first save and the project's backup file.
 */
#include "app/tests/DataMarkSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/document/CorvantDoc.h"
#include "core/grid/ZWGridView.h"
#include "platform/testing/Examples.h"

namespace corvant::app::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolder = "sallen_key-data";

// The simulation profile's data file in the project's data folder.
fs::path DataOf(const fs::path& folder, const std::string& simulation, const std::string& dataFile) {
  return folder / kDataFolder / simulation / dataFile;
}

std::string WithoutData(const fs::path& folder, const std::string& simulation, const std::string& dataFile,
                        const std::string& why) {
  // For simulation "step" and data file "mc.dat" this gives "...profile step.sim are without their
  // data: the data file <folder>/sallen_key-data/step/mc.dat" followed by why, which therefore
  // starts with a space.
  return "The results of the simulation profile " + simulation + ".sim are without their data: the data file " +
         DataOf(folder, simulation, dataFile).string() + why;
}

}  // namespace

std::pair<std::string, std::string> CellStatus(CZWGridView& view, ROWCOL row, ROWCOL statusColumn) {
  CGXStyle style;
  view.ComposeStyleRowCol(row, statusColumn, &style);
  return {style.GetValue().str(), CString(style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT)).str()};
}

std::pair<std::string, std::string> RowStatus(CZWGridView& view, ROWCOL profileColumn, ROWCOL statusColumn,
                                              const char* profile) {
  // The first matching row wins, and the scan runs to the data row count inclusive.
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
    if (view.GetValueRowCol(row, profileColumn) == profile) return CellStatus(view, row, statusColumn);
  }
  return {};
}

std::vector<DataLoss> DataLosses(const std::string& simulation, const std::string& dataFile) {
  // The reason lambdas capture simulation, dataFile and this text by value, so they stay usable
  // after this call returns.
  const std::string otherSave = " was written by another save than the profile's, and is not read for them.";
  return {
      {"the data folder removed", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder / kDataFolder); },
       [=](const fs::path& folder) { return WithoutData(folder, simulation, dataFile, " they name is missing."); }},
      {"the backup put back after a finished save",
       [](const fs::path& folder, const fs::path&) {
         // The data files stay those of the second save while the profile comes from the backup,
         // so they no longer match.
         fs::copy_file(folder / "sallen_key.qxp.bak", folder / "sallen_key.qxp", fs::copy_options::overwrite_existing);
       },
       [=](const fs::path& folder) { return WithoutData(folder, simulation, dataFile, otherSave); }},
      {"a data file of another save copied in",
       [=](const fs::path& folder, const fs::path& firstSave) {
         // FirstSave holds the data folder's contents, so its paths start at the simulation folder
         // rather than at kDataFolder.
         fs::copy_file(firstSave / simulation / dataFile, DataOf(folder, simulation, dataFile),
                       fs::copy_options::overwrite_existing);
       },
       [=](const fs::path& folder) { return WithoutData(folder, simulation, dataFile, otherSave); }},
  };
}

bool DataMarkTest::SaveTwice(int type) {
  // A few Monte Carlo runs are enough to keep data.
  nlohmann::ordered_json profile = nlohmann::ordered_json::parse(corvant::testing::ReadFile(ProfilePath()));
  profile["monteCarlo"]["settings"]["numOfRuns"] = "4";
  corvant::testing::WriteFile(ProfilePath(), profile.dump(2));
  CCorvantDoc* document = Open(ProfilePath());
  if (!document || !RunToEnd(type, [] { return true; })) return false;
  document = SaveAndReopen(document);
  if (!document) return false;
  const fs::path project = fs::path(ProfilePath()).parent_path();
  // Copied between the two saves, so the kept files come from a different save than the project's
  // final ones.
  fs::copy(project / kDataFolder, FirstSave(), fs::copy_options::recursive);
  if (!RunToEnd(type, [] { return true; }) || !SaveAndReopen(document)) return false;
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  return true;
}

void DataMarkTest::ExpectMarkedUntilARun(int type, const std::string& simulation, const std::string& dataFile,
                                         const StatusOf& status) {
  ASSERT_TRUE(SaveTwice(type)) << ::testing::PrintToString(Output());
  const std::string listed = simulation + ".sim";
  const std::pair<std::string, std::string> okay{kOkayFlag, "Okay"};
  int index = 0;
  for (const DataLoss& loss : DataLosses(simulation, dataFile)) {
    SCOPED_TRACE(loss.what);
    // Each loss gets its own numbered copy, so no case sees the damage of an earlier one.
    const fs::path profile = CopyOfSaved("case" + std::to_string(++index));
    loss.act(profile.parent_path(), FirstSave());
    // The reason is built after the act and from this copy's folder, so the expected path names
    // the copy.
    const std::pair<std::string, std::string> marked{kWarningFlag, loss.reason(profile.parent_path())};

    CCorvantDoc* document = Open(profile.string());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(status(*document, listed.c_str()), marked);

    document = SaveAndReopen(document);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(status(*document, listed.c_str()), marked);
    // The warning text must show in the grid only, never be written into the saved profile.
    EXPECT_EQ(corvant::testing::ReadFile(profile).find("without their data"), std::string::npos)
        << "the mark was saved";

    // A new run writes data for the current save, which clears the mark.
    ASSERT_TRUE(RunToEnd(type, [] { return true; })) << ::testing::PrintToString(Output());
    EXPECT_EQ(status(*document, listed.c_str()), okay);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

fs::path DataMarkTest::CopyOfSaved(const std::string& name) {
  const fs::path folder = m_dir / name;
  fs::copy(fs::path(ProfilePath()).parent_path(), folder, fs::copy_options::recursive);
  return folder / "sallen_key.qxp";
}

}  // namespace corvant::app::testing
