// The smoke result rows and derating choice the manager holds, and the
// wrapper's reading of the controller's records.

#include <gtest/gtest.h>

#include <memory>

#include "server/datamodel/SmokeData.h"
#include "server/fake/FakeObjects.h"
#include "server/fake/FakeServer.h"
#include "smoke/records/QXSmokeResults.h"
#include "smoke/records/QXSmokeSettings.h"
#include "smoke/records/SmokeCtl.h"

namespace {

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

TEST(SmokeSettings, StoredSettingsAreRepairedWhenTheyNameNoUsableFile) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> keys;
    int type, index, files;
  };
  const Case cases[] = {
      {{{"DerateType", "2"}}, QX_DERATE_NONE, 0, 0},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "7"}, {"CustomFileCount", "2"}, {"CustomFile0", "a"},
        {"CustomFile1", "b"}},
       QX_DERATE_FILE, 0, 2},
      {{{"DerateType", "1"}, {"CustomFileCount", "3"}, {"CustomFile0", "a"}, {"CustomFile2", "c"}},
       QX_DERATE_STANDARD, 0, 1},
  };
  for (const Case& c : cases) {
    CSmokeSettings stored;
    for (const auto& [key, value] : c.keys) stored.setSmokeSetting(key, value);
    CQXSmokeSettings settings;
    settings.Load(&stored);
    EXPECT_EQ(settings.GetDerateType(), c.type);
    EXPECT_EQ(settings.GetSelectedFileIndex(), c.index);
    EXPECT_EQ(settings.GetCustomFileCount(), c.files);
  }
}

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
  EXPECT_EQ(CQXSmokeSettings::FindDerateFile("nowhere.drt"), "nowhere.drt");
}

}  // namespace

namespace {

TEST(SmokeCtl, EachLimitsDeratingIsItsWholePerCentOfTheRatedMaximum) {
  corvant::server::fake::FakeServer fake;
  std::unique_ptr<IQXSmokeController> controller(corvant::server::fake::MakeFakeSmoke(fake));
  for (double rated : {10.0, 0.0}) {
    auto record = std::make_unique<CSmokeResultsData>();
    record->setMaxOpValue(rated);
    record->setPeak(7.5, 6, 80);
    record->setRMS(2.55, 1, 40);
    fake.Data().profile.smoke.results.Add(std::move(record));
  }
  CSmokeCtl wrapper;
  std::vector<CQXSmokeResults> rows;
  EXPECT_EQ(wrapper.GetResults(rows), 1);
  wrapper.SetController(controller.get());
  ASSERT_EQ(wrapper.GetResults(rows), 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].PeakDeratingPercent().GetValue(), 75);
  EXPECT_DOUBLE_EQ(rows[0].RmsDeratingPercent().GetValue(), 25);
  EXPECT_DOUBLE_EQ(rows[0].PeakValue().GetValue(), 6);
  EXPECT_DOUBLE_EQ(rows[1].PeakDeratingPercent().GetValue(), 0);
}

}  // namespace
