// The sensitivity records are pulled from the server only when its lists
// changed: the open of a profile of a hundred thousand measurements asked
// five times (the open, the two sensitivity panes, the optimizer's and the
// plotter's property maps) for the same records and every one's results.
// Whatever changed the server's lists after the open shows at the next
// refresh: a run, a push of the rows, another profile opened.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/AppTestSupport.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

class SensitivityRefreshTest : public AppTest {
 protected:
  SensitivityRefreshTest() {
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(Example("sallen_key.qxp"));
    EXPECT_NE(m_pDocument, nullptr);
  }

  std::string Example(const char* name) const { return (m_dir / "sallen_key" / name).string(); }
  std::vector<CQXSensitivitySpecs>& Records() { return Manager()->GetSensitivitySpecs(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const CQXSensitivitySpecs& record : Records()) names.push_back(record.GetName().str());
    return names;
  }
  // A note only the records hold: a refresh that pulls puts the server's in its place.
  void Mark() {
    for (CQXSensitivitySpecs& record : Records()) record.SetNotes("held here");
  }
  bool Marked() {
    for (const CQXSensitivitySpecs& record : Records()) {
      if (record.GetNotes() != "held here") return false;
    }
    return !Records().empty();
  }

  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(SensitivityRefreshTest, ARefreshOfWhatDidNotChangePullsNothingAndAChangeAfterTheOpenShows) {
  ASSERT_EQ(Records().size(), 2u);
  // The panes' refreshes and the property maps after the open find nothing new.
  Mark();
  EXPECT_TRUE(Manager()->RefreshSensitivity());
  Manager()->LoadPropertyMap();
  EXPECT_TRUE(Marked()) << "pulled again though nothing changed";

  // A run changes the measurements and their results: the next refresh shows them.
  Manager()->SetCurrentType(AnalysisSensitivity);
  const int finished = Manager()->GetFinishedRunCount();
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(corvant::testing::ProcessUntil(
      [&] { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }, std::chrono::minutes(5)));
  EXPECT_TRUE(Manager()->RefreshSensitivity());
  EXPECT_FALSE(Marked());
  for (CQXSensitivitySpecs& record : Records()) {
    EXPECT_TRUE(record.GetHasResults()) << record.GetName().str();
    EXPECT_FALSE(record.GetNominalText().IsEmpty()) << record.GetName().str();
  }
  Mark();
  EXPECT_TRUE(Manager()->RefreshSensitivity());
  EXPECT_TRUE(Marked()) << "pulled again though nothing changed since the run";

  // Rows pushed: what the server then holds comes back, the run's values
  // (which a push does not send) with it.
  const CString nominal = Records().front().GetNominalText();
  Records().pop_back();
  Records().front().SetNominal("42");
  EXPECT_TRUE(Manager()->SyncSensitivitySpecs());
  EXPECT_TRUE(Manager()->RefreshSensitivity());
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records().front().GetNominalText(), nominal);

  // Another profile opened by the same server: its measurements, not the last ones.
  nlohmann::json other = nlohmann::json::parse(std::ifstream(Example("sallen_key.qxp")));
  other["sensitivity"]["specifications"][0]["name"] = "Max(V(out))";
  other["sensitivity"]["specifications"].erase(1);
  std::ofstream(Example("other.qxp")) << other.dump(2);
  Mark();
  ASSERT_TRUE(Manager()->OpenDesign(Example("other.qxp").c_str(), nullptr));
  EXPECT_EQ(Names(), std::vector<std::string>{"Max(V(out))"});
  EXPECT_FALSE(Marked());
}

}  // namespace
}  // namespace corvant::app::testing
