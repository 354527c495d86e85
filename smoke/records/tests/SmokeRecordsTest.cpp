// The smoke result rows and derating choice the manager holds, and the
// wrapper's reading of the controller's records.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/testing/Sandbox.h"
#include "server/datamodel/SmokeData.h"
#include "server/engines/smoke/DerateTypeRule.h"
#include "server/fake/FakeObjects.h"
#include "server/fake/FakeServer.h"
#include "smoke/records/QXSmokeResults.h"
#include "smoke/records/QXSmokeSettings.h"
#include "smoke/records/SmokeCtl.h"

namespace {

// Leading blanks, a tab and upper case do not hide "warning". With both words present, warning
// wins because it is tested first.
TEST(SmokeResultRow, TheStatusTextDecidesTheSeverity) {
  const std::pair<const char*, int> cases[] = {{"  \tWarning: hot", QX_SMOKE_WARNING},
                                               {"FATAL overstress", QX_SMOKE_FATAL},
                                               {"fatal and warning", QX_SMOKE_WARNING},
                                               {"ok", QX_SMOKE_NONE}};
  for (const auto& [text, severity] : cases) {
    CQXSmokeResults row;
    row.SetStatusText(text);
    EXPECT_EQ(row.GetSeverity(), severity) << text;
  }
}

// Lower-case "pdm" matches PDM. "TMAX" is in no table, and setting it clears the power flag that
// the previous keyword set.
TEST(SmokeResultRow, TheKeywordSetsItsCategoryOnly) {
  CQXSmokeResults row;
  row.SetKeyword("pdm");
  EXPECT_EQ(row.IsPower(), 1);
  EXPECT_EQ(row.IsCurrent() + row.IsTemperature() + row.IsVoltage(), 0);
  row.SetKeyword("TMAX");
  EXPECT_EQ(row.IsPower() + row.IsCurrent() + row.IsTemperature() + row.IsVoltage(), 0);
  row.SetKeyword("VCE");
  EXPECT_EQ(row.IsVoltage(), 1);
}

using Keys = std::vector<std::pair<const char*, const char*>>;

// "Derating File" with no file the list can give is refused as the check
// refuses it, naming the setting at fault, and the window shows no file
// chosen rather than no derating or the first file; the keys go back as
// the profile wrote them, for the run to refuse. A list the derating does
// not use refuses nothing.
TEST(SmokeSettings, DeratingFileWithoutAUsableFileIsRefusedAndKeptAsWritten) {
  // Each case stores its keys, then expects the loaded type, the selected index, the file count
  // and a text that the refusal must contain.
  struct Case {
    Keys keys;
    const char* named;  // the setting the refusal names; null when the choice is taken
    int type, index, files;
  };
  // In the "9" case the list stops after CustomFile0, so one file loads and the count is refused.
  // In the last case the same broken list is ignored, because the standard derating uses no file.
  const Case cases[] = {
      {{{"DerateType", "2"}}, "DerateType 2", QX_DERATE_REFUSED, 0, 0},
      {{{"DerateType", "2"}, {"CustomFileCount", "0"}}, "DerateType 2", QX_DERATE_REFUSED, 0, 0},
      {{{"DerateType", "2"}, {"CustomFileCount", "-1"}, {"CustomFile0", "a"}},
       "smoke setting CustomFileCount is \"-1\"", QX_DERATE_REFUSED, 0, 1},
      {{{"DerateType", "2"}, {"CustomFileCount", "1"}, {"CustomFile0", ""}}, "smoke setting CustomFile0 is empty",
       QX_DERATE_REFUSED, 0, 1},
      {{{"DerateType", "2"}, {"CustomFileCount", "9"}, {"CustomFile0", "a"}},
       "smoke setting CustomFileCount is \"9\", and the list has no CustomFile1", QX_DERATE_REFUSED, 0, 1},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "5"}, {"CustomFileCount", "1"}, {"CustomFile0", "a"}},
       "smoke setting SelectedFileIndex is \"5\"", QX_DERATE_REFUSED, 0, 1},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "abc"}, {"CustomFileCount", "2"}, {"CustomFile0", "a"},
        {"CustomFile1", "b"}},
       "smoke setting SelectedFileIndex is \"abc\"", QX_DERATE_REFUSED, 0, 2},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "1"}, {"CustomFileCount", "2"}, {"CustomFile0", "a"},
        {"CustomFile1", "b"}},
       nullptr, QX_DERATE_FILE, 1, 2},
      {{{"DerateType", "1"}, {"CustomFileCount", "9"}, {"CustomFile0", "a"}}, nullptr, QX_DERATE_STANDARD, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    CSmokeSettings stored;
    for (const auto& [key, value] : c.keys) stored.setSmokeSetting(key, value);
    CQXSmokeSettings settings;
    settings.Load(&stored);
    EXPECT_EQ(settings.GetDerateType(), c.type);
    EXPECT_EQ(settings.GetSelectedFileIndex(), c.index);
    EXPECT_EQ(settings.GetCustomFileCount(), c.files);
    // A choice that is taken has no problem text and is not checked for a verbatim write-back.
    if (!c.named) {
      EXPECT_EQ(settings.GetDerateProblem(), "");
      continue;
    }
    EXPECT_NE(settings.GetDerateProblem().find(c.named), std::string::npos) << settings.GetDerateProblem();
    // Saving a refused choice must reproduce every stored key and text exactly, so the run sees
    // what the profile held.
    CSmokeSettings saved;
    settings.Save(&saved);
    for (const auto& [key, value] : c.keys) {
      std::string written;
      EXPECT_EQ(saved.getSmokeSetting(key, written), 0) << key;
      EXPECT_EQ(written, value) << key;
    }
  }
}

// A file choice saved and loaded again: the second file stays selected, and an index past the two
// files reads as empty.
TEST(SmokeSettings, SavedSettingsLoadBackTheSame) {
  CQXSmokeSettings settings;
  settings.SetDerateType(QX_DERATE_FILE);
  settings.AddCustomFile("/lib/a.drt");
  settings.AddCustomFile("/lib/b.drt");
  settings.SetSelectedFileIndex(1);
  CSmokeSettings stored;
  settings.Save(&stored);
  CQXSmokeSettings loaded;
  loaded.Load(&stored);
  EXPECT_EQ(loaded.GetDerateType(), QX_DERATE_FILE);
  EXPECT_EQ(loaded.GetSelectedFileIndex(), 1);
  EXPECT_EQ(loaded.GetCustomFile(1), "/lib/b.drt");
  EXPECT_EQ(loaded.GetCustomFile(2), "");
  // A name not found along the library path, or with no library path at all, comes back as given.
  EXPECT_EQ(CQXSmokeSettings::FindDerateFile("nowhere.drt"), "nowhere.drt");
}

// The derate type is read as the smoke check reads it: a text the check
// refuses is no derating in the window either, but refused, with the
// check's own words, and goes back to the profile as it was, for the run
// to refuse. What the check takes, the window takes alike.
TEST(SmokeSettings, TheDerateTypeIsReadByTheChecksRule) {
  struct Case {
    const char* text;
    int type;
  };
  // Surrounding blanks, a plus sign and an empty text are taken. Fractions, suffixes, hex, two
  // numbers, negatives and 7 are refused.
  const Case cases[] = {
      {"1", QX_DERATE_STANDARD}, {" 0 ", QX_DERATE_NONE}, {"", QX_DERATE_NONE},         {"+1", QX_DERATE_STANDARD},
      {"abc", QX_DERATE_REFUSED}, {"7", QX_DERATE_REFUSED}, {"-1", QX_DERATE_REFUSED}, {"1.5", QX_DERATE_REFUSED},
      {"1abc", QX_DERATE_REFUSED}, {"1k", QX_DERATE_REFUSED}, {"0x1", QX_DERATE_REFUSED}, {"1 2", QX_DERATE_REFUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CSmokeSettings stored;
    stored.setSmokeSetting("DerateType", c.text);
    CQXSmokeSettings settings;
    settings.Load(&stored);
    EXPECT_EQ(settings.GetDerateType(), c.type);
    // The window's problem text must equal what the check's DerateTypeRule reports for the same
    // text, which is empty when the text is taken.
    const corvant::server::SettingValue check =
        corvant::server::ReadSetting(corvant::server::DerateTypeRule(), c.text);
    EXPECT_EQ(settings.GetDerateProblem(), check.problem);
    if (c.type == QX_DERATE_REFUSED) {
      EXPECT_NE(settings.GetDerateProblem().find("The smoke setting DerateType is \"" + std::string(c.text) + "\""),
                std::string::npos)
          << settings.GetDerateProblem();
    }

    CSmokeSettings saved;
    settings.Save(&saved);
    std::string written;
    ASSERT_EQ(saved.getSmokeSetting("DerateType", written), 0);
    // Taken texts are rewritten as numbers on save, so " 0 " is written "0" and "+1" is written
    // "1". Refused texts go back unchanged.
    EXPECT_EQ(written, c.type == QX_DERATE_REFUSED ? std::string(c.text) : std::to_string(c.type));
  }
}

TEST(SmokeSettings, ADerateTypeChosenReplacesARefusedOne) {
  CSmokeSettings stored;
  stored.setSmokeSetting("DerateType", "abc");
  CQXSmokeSettings settings;
  settings.Load(&stored);
  ASSERT_EQ(settings.GetDerateType(), QX_DERATE_REFUSED);
  // Choosing a type drops the refusal, so "abc" is replaced by "1" on save.
  settings.SetDerateType(QX_DERATE_STANDARD);
  EXPECT_EQ(settings.GetDerateProblem(), "");
  CSmokeSettings saved;
  settings.Save(&saved);
  std::string written;
  ASSERT_EQ(saved.getSmokeSetting("DerateType", written), 0);
  EXPECT_EQ(written, "1");
}

// The results' source travels with the settings; settings stored without
// one (every profile saved before it was kept) hold no results.
TEST(SmokeSettings, TheResultsSourceLoadsBackAndIsNoneWhenNotStored) {
  CQXSmokeSettings settings;
  settings.SetResultsSource({"sine.sim", QX_DERATE_STANDARD, "/lib/standard.drt"});
  CSmokeSettings stored;
  settings.Save(&stored);
  CQXSmokeSettings loaded;
  loaded.Load(&stored);
  EXPECT_EQ(loaded.GetResultsSource().profileName, "sine.sim");
  EXPECT_EQ(loaded.GetResultsSource().derating, QX_DERATE_STANDARD);
  EXPECT_EQ(loaded.GetResultsSource().derateFile, "/lib/standard.drt");

  CSmokeSettings older;
  older.setSmokeSetting("DerateType", "1");
  // Loading into the same object again replaces the earlier source with the empty default, since
  // the older settings have no results keys.
  loaded.Load(&older);
  EXPECT_EQ(loaded.GetResultsSource().profileName, "");
  EXPECT_EQ(loaded.GetResultsSource().derating, QX_DERATE_NONE);

  CSmokeSettings none;
  CQXSmokeSettings().Save(&none);
  std::string value;
  // Default settings hold no profile, so the results keys are not written at all.
  EXPECT_NE(none.getSmokeSetting("ResultsProfile", value), 0) << "no results, no source written";
}

}  // namespace

namespace {

TEST(SmokeCtl, EachLimitsDeratingIsItsWholePerCentOfTheRatedMaximum) {
  struct Case {
    double rated;
    double deratedMax;
    double percent;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Traces: 7.5 of 10 is 75. 2.55 of 10 is about 25.5, floored to 25. 12.345 of 1 is about 1234.5,
  // floored to 1234. 42949672.96 of 1 is 4294967296, clamped to 4294967295, and 1e300 of 1e-300
  // overflows and is clamped too. Negative, zero and NaN shares give 0, as does a rated maximum of
  // 0.
  const Case cases[] = {
      {10, 7.5, 75},  {10, 2.55, 25},  {0, 7.5, 0},   {10, -3, 0},         {-10, 3, 0},
      {10, nan, 0},   {nan, 10, 0},    {10, 0, 0},    {1e-300, 1e300, 4294967295.0},
      {1, 42949672.96, 4294967295.0},  {1, 12.345, 1234},
  };
  corvant::server::fake::FakeServer fake;
  std::unique_ptr<IQXSmokeController> controller(corvant::server::fake::MakeFakeSmoke(fake));
  for (const Case& c : cases) {
    auto record = std::make_unique<CSmokeResultsData>();
    record->setMaxOpValue(c.rated);
    // Only the peak limit is set. The 6 comes back as the peak value, which is checked after the
    // loop.
    record->setPeak(c.deratedMax, 6, 80);
    fake.Data().profile.smoke.results.Add(std::move(record));
  }
  CSmokeCtl wrapper;
  std::vector<CQXSmokeResults> rows;
  // Without a controller the wrapper reports 1 and gives no rows.
  EXPECT_EQ(wrapper.GetResults(rows), 1);
  wrapper.SetController(controller.get());
  ASSERT_EQ(wrapper.GetResults(rows), 0);
  // There is one row per record, in the order the records were added.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rows[i].PeakDeratingPercent().GetValue(), cases[i].percent)
        << cases[i].deratedMax << " of " << cases[i].rated;
  }
  EXPECT_DOUBLE_EQ(rows[0].PeakValue().GetValue(), 6);
}

TEST(SmokeCtl, TheDataFileIsOutOfDateWhenTheDesignChangedAfterIt) {
  using Clock = std::filesystem::file_time_type::clock;
  corvant::testing::TempDir folder;
  corvant::server::fake::FakeServer fake;
  fake.Data().dataRoot = folder.Path().string();
  const auto map = folder.WriteFile("design.cir", "* design\n");
  // File number 5 is the one the wrapper asks the profile object for when it looks for the design
  // property map.
  fake.Data().filePaths[5] = map.string();
  std::unique_ptr<IQXServer> server(corvant::server::fake::MakeFakeServer(fake));
  CSmokeCtl wrapper;
  CString dataFile;
  int status = -1;
  // Without a profile object the wrapper cannot name either file, so nothing is compared.
  EXPECT_FALSE(wrapper.CheckDataFile("sine", dataFile, status)) << "no profile object to ask";
  wrapper.SetProfileObject(server->GetProfileObject());
  // A null profile name is refused before anything else, leaving the outputs as they were.
  EXPECT_FALSE(wrapper.CheckDataFile(nullptr, dataFile, status));
  // The data file does not exist yet, so there is nothing that could be out of date.
  EXPECT_FALSE(wrapper.CheckDataFile("sine", dataFile, status)) << "no check has run yet";
  EXPECT_EQ(status, QX_SMOKE_DATA_UNKNOWN);
  // Writes the data file where the wrapper looks for profile "sine", as the path comparison in the
  // loop confirms.
  const auto data = folder.WriteFile("sine/smoke.dat", "data");
  const auto now = Clock::now();
  struct Case {
    std::chrono::seconds dataAge;
    std::chrono::seconds mapAge;
    int status;
  };
  // Equal times count as current, because the data only needs to be at least as new as the map.
  const Case cases[] = {{std::chrono::seconds(10), std::chrono::seconds(10), QX_SMOKE_DATA_CURRENT},
                        {std::chrono::seconds(5), std::chrono::seconds(10), QX_SMOKE_DATA_CURRENT},
                        {std::chrono::seconds(10), std::chrono::seconds(5), QX_SMOKE_DATA_OUTDATED}};
  for (const Case& c : cases) {
    // Both ages are measured from one instant, so each result depends only on its case.
    std::filesystem::last_write_time(data, now - c.dataAge);
    std::filesystem::last_write_time(map, now - c.mapAge);
    ASSERT_TRUE(wrapper.CheckDataFile("sine", dataFile, status));
    EXPECT_EQ(status, c.status) << c.dataAge.count() << " s against " << c.mapAge.count() << " s";
    EXPECT_EQ(dataFile, data.string().c_str());
  }
  // With the map gone its time cannot be read, so the check still succeeds but cannot compare the
  // data against it.
  std::filesystem::remove(map);
  ASSERT_TRUE(wrapper.CheckDataFile("sine", dataFile, status));
  EXPECT_EQ(status, QX_SMOKE_MAP_MISSING);
}

}  // namespace
