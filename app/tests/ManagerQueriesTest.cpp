// What the frames and views ask of the manager: analysis names, lookups in
// its records, the transient profile of smoke runs, the engine of a past
// optimizer run; and the link to the server.

#include "app/document/ActiveProfile.h"
#include "app/tests/AppTestSupport.h"
#include "server/datamodel/ProfileData.h"
#include "server/interface/FactoryOverrides.h"

namespace corvant::app::testing {
namespace {

// Tests what frames and views ask of the manager: which analysis a name denotes, which simulation
// profiles an open lists and selects, a bounded number of design queries, the engine shown for a
// past run, lookups by name in Monte Carlo measurements, the property map and parametric-plot
// parameters, the derating description, and a retry of server creation. In most of these lookups
// case and blanks are ignored. The ManagerQueriesTest fixture registers its simulation profiles
// with the fake before it opens a saved d.qxp.
TEST(AnalysisNames, TheCommandLineAndSelectorNamesGiveTheirAnalysis) {
  // Case and blanks do not matter: " monte\tcarlo " and "MonteCarlo" both give 3. The selector's
  // placeholder text and an empty name both give 0.
  const std::pair<const char*, int> names[] = {
      {"Optimizer", 1}, {"sensitivity", 2},     {"Monte Carlo", 3}, {" monte\tcarlo ", 3},  {"MonteCarlo", 3},
      {"SMOKE", 4},     {"Parametric Plot", 5}, {"pplot", 5},       {"Select Analysis", 0}, {"", 0}};
  for (const auto& [name, type] : names) EXPECT_EQ(CCorvantManager::AnalysisTypeFromName(name), type) << name;
  // A null name gives 0 too, the same as an unknown name.
  EXPECT_EQ(CCorvantManager::AnalysisTypeFromName(nullptr), 0);
  EXPECT_EQ(CCorvantManager::GetAnalysisName(5), "Parametric Plot");
  // Index 6 is past the last analysis, so its name is empty.
  EXPECT_EQ(CCorvantManager::GetAnalysisName(6), "");
}

class ManagerQueriesTest : public AppTest {
 protected:
  // Each profile is registered with the fake before d.qxp is written and opened. An ASSERT inside
  // this void helper returns only from the helper, so the calling test goes on after a failed
  // open.
  void OpenWith(std::initializer_list<std::pair<const char*, short>> profiles) {
    for (const auto& [name, kind] : profiles) AddSimulationProfile(name, kind);
    ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  }
};

TEST_F(ManagerQueriesTest, OpeningListsTheTransientDcAndAcProfilesOnly) {
  // Only transient, DC sweep and AC profiles are kept: gone.sim, of kind other, is dropped, and
  // the order of the rest is kept.
  OpenWith({{"Tran.sim", CProfileData::kTransient},
            {"dc.sim", CProfileData::kDcSweep},
            {"gone.sim", CProfileData::kOther},
            {"ac.sim", CProfileData::kAc}});
  const auto& profiles = Manager()->GetSimulationProfiles();
  ASSERT_EQ(profiles.size(), 3u);
  // Names are stored lowercased.
  EXPECT_EQ(profiles[0].GetProfileName(), "tran.sim");
  EXPECT_EQ(profiles[1].GetKind(), QX_PROFILE_DC);
  EXPECT_EQ(profiles[2].GetKind(), QX_PROFILE_AC);
  // An index of -1 gives the first profile's name, and an index past the end gives an empty name.
  EXPECT_EQ(Manager()->GetSimulationProfileName(-1), "tran.sim");
  EXPECT_EQ(Manager()->GetSimulationProfileName(3), "");
  EXPECT_EQ(GetActiveManager(), Manager());
}

TEST_F(ManagerQueriesTest, TheOnlyTransientProfileIsSelectedForSmoke) {
  OpenWith({{"ac.sim", CProfileData::kAc}, {"dc.sim", CProfileData::kDcSweep}, {"tran.sim", CProfileData::kTransient}});
  Manager()->FillProfileSelector();
  // The selection index counts positions in the full list, where tran.sim is third, while the
  // selector shows only the transient name.
  EXPECT_EQ(Manager()->GetSelectedTransientProfile(), 2);
  EXPECT_EQ(m_pFrame->profileSelector, (std::vector<std::string>{"tran.sim"}));
  EXPECT_EQ(m_pFrame->selectedProfile, "tran.sim");
}

TEST_F(ManagerQueriesTest, ATransientProfileIsFoundByEitherNameWithEitherSlash) {
  OpenWith({{"ac.sim", CProfileData::kAc}, {"Sub/Tran.sim", CProfileData::kTransient}});
  // Backslashes and forward slashes match, and so do names in different case.
  EXPECT_TRUE(Manager()->SelectTransientProfile("sub\\TRAN.SIM"));
  EXPECT_EQ(Manager()->GetSelectedTransientProfile(), 1);
  // A profile that is not transient is refused, and the earlier selection stays.
  EXPECT_FALSE(Manager()->SelectTransientProfile("ac.sim"));
  EXPECT_EQ(Manager()->GetSelectedTransientProfile(), 1);
}

// A server that keeps answering 0 for its design must not hold the open.
TEST_F(ManagerQueriesTest, TheServerIsAskedForItsDesignABoundedNumberOfTimes) {
  // A design value of 0 is the answer that would keep the manager asking.
  m_fake.Data().designValue = 0;
  OpenWith({});
  // At most three queries are made, and the document still opens.
  EXPECT_LE(m_fake.CallsOf("Server.QueryDesignValue").size(), 3u);
  EXPECT_NE(OpenDocument(), nullptr);
}

TEST_F(ManagerQueriesTest, APastRunShowsTheEngineThatMadeIt) {
  {
    auto lock = m_fake.Lock();
    auto& runs = m_fake.Data().profile.optimizer.runs;
    // Three runs are made; the third keeps its default engine.
    runs.resize(3);
    runs[0].engine = 3;
    runs[1].engine = 1;
  }
  OpenWith({});
  Manager()->GetOptimizerSettings().SetEngine(0);
  Manager()->CreateManagerWindow();
  // The optimizer message is delivered after the window exists, so the engine selector can be
  // updated.
  Manager()->OnOptimizerMessage(10601, 2);
  // Run 0's stored engine 3 is shown as 3, while run 1's stored engine 1 is shown as 2. The
  // selector therefore shows a translated value, not the raw field, and the displayed engine
  // setting follows it.
  for (const auto& [run, engine] : {std::pair{0, 3}, std::pair{1, 2}}) {
    Manager()->SetSelectedRun(run);
    Manager()->UpdateEngineSelector();
    EXPECT_EQ(m_pFrame->selectedEngine, engine);
    EXPECT_EQ(Manager()->GetOptimizerSettings().GetDisplayedEngine(), engine);
  }
  // Back on the latest run, the selector shows the engine of the current settings again, here 0.
  Manager()->SetSelectedRun(Manager()->GetLatestRun());
  Manager()->UpdateEngineSelector();
  EXPECT_EQ(m_pFrame->selectedEngine, 0);
}

TEST_F(ManagerQueriesTest, MonteCarloMeasurementsAreFoundByTheirFullNameWithoutBlanksOrCase) {
  OpenWith({});
  CQXMonteCarloData record;
  record.SetProfileName("tran.sim");
  record.SetName("max(v(out))");
  Manager()->GetMonteCarloData().push_back(record);
  // Blanks around "::" and inside the measure, and case, are ignored. A different measure name on
  // the same profile is not found.
  EXPECT_EQ(Manager()->FindMonteCarloSpec("TRAN.SIM :: max( v(out) )"), 0);
  EXPECT_EQ(Manager()->FindMonteCarloSpec("tran.sim::min(v(out))"), -1);
  // Setting the current name by its full text makes the matching index current.
  Manager()->SetCurrentMonteCarloName("tran.sim::max(v(out))");
  EXPECT_EQ(Manager()->GetCurrentMonteCarloSpecIndex(), 0);
}

TEST_F(ManagerQueriesTest, PropertyMapEntriesAndPlotParametersAreFoundWithoutCase) {
  OpenWith({});
  CQXPropertyMap entry;
  entry.SetRefDes("R1");
  entry.SetParamName("R");
  entry.SetKind(QX_PART_RESISTOR);
  Manager()->GetPropertyMap().push_back(entry);
  EXPECT_EQ(Manager()->FindPropertyMapEntry("r1", "r"), 0);
  EXPECT_EQ(Manager()->GetPropertyKind("r1", "r"), QX_PART_RESISTOR);
  // An entry that is not in the map reports QX_PART_PARAMETER.
  EXPECT_EQ(Manager()->GetPropertyKind("c1", "c"), QX_PART_PARAMETER);
  // The plot parameter list is still empty at this point.
  EXPECT_EQ(Manager()->FindPPlotParameter("r1::r"), -1);
  CQXPPlotParameterData parameter;
  parameter.SetRefDes("R1");
  parameter.SetParamName("R");
  Manager()->GetPPlotData().AddParameter(parameter);
  EXPECT_EQ(Manager()->FindPPlotParameter("R1::R"), 0);
  // A plot parameter is found only by "refdes::param"; a bare reference designator gives -1.
  EXPECT_EQ(Manager()->FindPPlotParameter("R1"), -1);
}

TEST_F(ManagerQueriesTest, TheSmokeResultsDescribeTheirDerating) {
  OpenWith({});
  CQXSmokeSettings& settings = Manager()->GetSmokeSettings();
  settings.AddCustomFile("/lib/derate/hot.drt");
  const std::pair<int, const char*> cases[] = {
      {0, "No Derating"}, {1, "Standard Derating"}, {2, "Derating File: hot.drt"}, {3, ""}};
  for (const auto& [derating, text] : cases) {
    Manager()->SetResultsDerating(derating);
    EXPECT_EQ(Manager()->GetDeratingDescription(), text);
  }
}

TEST_F(ManagerQueriesTest, AServerThatCannotBeMadeIsTriedAgainAtTheNextCall) {
  OpenWith({});
  // A second manager on the same document has a server of its own to make.
  CCorvantManager manager(OpenDocument());
  m_fake.Uninstall();
  corvant::server::FactoryOverrides none;
  // The server factory is overridden to return null, so no server can be made.
  none.server = [] { return static_cast<IQXServer*>(nullptr); };
  corvant::server::SetFactoryOverrides(none);
  EXPECT_FALSE(manager.EnsureServer());
  EXPECT_FALSE(manager.IsRunning());
  m_fake.Install();
  // Once the fake is installed again, the next call makes the server, so the earlier failure is
  // not kept.
  EXPECT_TRUE(manager.EnsureServer());
}

}  // namespace
}  // namespace corvant::app::testing
