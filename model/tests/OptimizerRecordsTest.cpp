/*
 * Checks the optimizer's record types: specifications, parameters, error curves, name lookups, and
 * the settings object with its per-engine records. Each test builds a record and sets fields
 * through setters or through the references some getters return. It then copies the record by
 * constructor or assignment and reads the fields back, so copy behaviour is checked field by
 * field. Text values are parsed on the way in, as the engineering suffixes and percent units show.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "model/QXOptimizerData.h"
#include "model/QXOptimizerSettings.h"

namespace {

// A new specification is on, shown on the graph and a goal, with every number text empty and
// severity 1024 when asked with true.
TEST(OptimizerSpecs, NewStandardSpecification) {
  CQXOptimizerStdSpecs spec;
  EXPECT_TRUE(spec.GetState());
  EXPECT_TRUE(spec.GetGraphState());
  EXPECT_TRUE(spec.GetIsGoal());
  EXPECT_EQ(spec.GetNotes(), "Okay");
  EXPECT_EQ(spec.GetSeverity(true), 1024);
  for (const CString& text : {spec.GetMinText(), spec.GetMaxText(), spec.GetNominalText(), spec.GetCurrentText(),
                              spec.GetErrorText(), spec.GetErrorRelText()}) {
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(spec.GetWeight(), "");
}

TEST(OptimizerSpecs, CopiesTakeTheCommonPartAndTheirOwn) {
  CQXOptimizerCurveFitSpecs source;
  source.SetProfileName("TRAN");
  source.SetWeight("2");
  source.SetErrorRel("12.5%");
  source.SetGraphState(false);
  source.SetColumnName("V(out)");
  source.SetReferenceFile(std::string("/ref/out.csv"));
  source.SetName("V(Out)");
  source.SetDynamic(true);
  source.SetTolerance("5");
  // The copy keeps the name's case, "V(Out)", while the profile name comes back lowercased as
  // "tran". "12.5%" keeps its percent unit and "5" parses to 5.0.
  const CQXOptimizerCurveFitSpecs copy(source);
  EXPECT_EQ(copy.GetProfileName(), "tran");
  EXPECT_EQ(copy.GetWeight(), "2");
  EXPECT_EQ(copy.GetErrorRel().GetUnit(), "%");
  EXPECT_FALSE(copy.GetGraphState());
  EXPECT_EQ(copy.GetColumnName(), "V(out)");
  EXPECT_EQ(copy.GetReferenceFile(), "/ref/out.csv");
  EXPECT_EQ(copy.GetName(), "V(Out)");
  EXPECT_TRUE(copy.GetDynamic());
  EXPECT_EQ(copy.GetTolerance().GetValue(), 5.0);

  CQXOptimizerStdSpecs std;
  // Engineering suffixes are parsed: "1m" becomes 1e-3 and "2m" becomes 2e-3.
  std.SetMinStdString("1m");
  std.SetMaxStdString("2m");
  EXPECT_DOUBLE_EQ(std.GetMin().GetValue(), 1e-3);
  EXPECT_DOUBLE_EQ(std.GetMax().GetValue(), 2e-3);
}

TEST(OptimizerParams, DefaultsAndACopyIntoAList) {
  CQXOptimizerParams param;
  EXPECT_TRUE(param.GetState());
  EXPECT_FALSE(param.GetLocked());
  // A new parameter is on and unlocked, with property kind -1.
  EXPECT_EQ(param.GetPropertyKind(), -1);
  EXPECT_EQ(param.GetNotes(), "Okay");

  param.SetRefDes("R1");
  param.SetParamName("value");
  param.SetDiscreteTableAlias("E12");
  param.SetDiscreteTable(std::string("/lib/e12.table"));
  param.SetLocked(true);
  // "4.7k" is parsed to 4700 through the k suffix.
  param.SetValue("4.7k");
  CQXOptimizerData data;
  data.GetParams().push_back(param);
  // Copying the data record copies its parameter list, so held reads the copy's own first entry
  // with alias, table path and lock.
  CQXOptimizerData copy = data;
  const CQXOptimizerParams& held = copy.GetParams().front();
  EXPECT_EQ(held.GetDiscreteTableAlias(), "E12");
  EXPECT_EQ(held.GetDiscreteTable(), "/lib/e12.table");
  EXPECT_TRUE(held.GetLocked());
  EXPECT_EQ(held.GetValue().GetValue(), 4700.0);
}

TEST(OptimizerErrors, GraphPointsPairTheValues) {
  CQXOptimizerErrors errors;
  // Points pair x[i] with y[i] up to the shorter list: three x and three y give three points, with
  // point 2 at (2, 1).
  errors.SetGraphPoints({0, 1, 2}, {5.0, 2.5, 1.0});
  ASSERT_EQ(errors.GetPoints().size(), 3u);
  EXPECT_EQ(errors.GetPoints()[2].GetX(), 2.0);
  EXPECT_EQ(errors.GetPoints()[2].GetY(), 1.0);
  // An empty y list gives no points, and four x with two y give two points.
  errors.SetGraphPoints({0, 1, 2}, {});
  EXPECT_TRUE(errors.GetPoints().empty());
  errors.SetGraphPoints({0, 1, 2, 3}, {7.0, 8.0});
  EXPECT_EQ(errors.GetPoints().size(), 2u);
  errors.SetGraphPoints({0}, {7.0, 8.0});  // too few x values: the curve ends with them
  EXPECT_EQ(errors.GetPoints().size(), 1u);
}

TEST(OptimizerNames, EngineNames) {
  struct Case {
    int index;
    bool known;
    const char* name;
  };
  // Unknown indices such as 4 and -1 return false but still overwrite the name with "Discrete", so
  // the caller's "previous" text never survives.
  const Case cases[] = {{0, true, "LSQ"},       {1, true, "Modified LSQ"}, {2, true, "Random"},
                        {3, true, "Discrete"},  {4, false, "Discrete"},    {-1, false, "Discrete"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CString name("previous");
    EXPECT_EQ(GetEngineName(c.index, name), c.known);
    EXPECT_EQ(name, c.name);
  }
}

TEST(OptimizerNames, CurveFitErrorModeNames) {
  struct Case {
    int index;
    bool known;
    const char* name;
  };
  // Likewise, an unknown error mode returns false and writes "Reference Only".
  const Case cases[] = {{0, true, "Reference Only"},   {1, true, "Simulation Also"}, {2, true, "Weight Reference"},
                        {3, true, "Legacy"},           {4, false, "Reference Only"}, {-7, false, "Reference Only"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CString name;
    EXPECT_EQ(GetCurveFitErrorModeName(c.index, name), c.known);
    EXPECT_EQ(name, c.name);
  }
}

TEST(OptimizerSettings, Defaults) {
  CQXOptimizerSettings settings;
  EXPECT_EQ(settings.GetEngine(), QX_ENGINE_MODIFIED_LSQ);
  EXPECT_EQ(settings.GetCurveFitErrorMode(), QX_CURVEFIT_REFERENCE_ONLY);
  EXPECT_EQ(settings.GetDataCollection().GetSaveMode(), 0);
  EXPECT_EQ(settings.GetLSQModifiedSettings().GetOneGoalMode(), 0);
  EXPECT_EQ(settings.GetLSQSettings().GetNumRuns(), "");
  // The LSQ lower bound starts at -DBL_MIN and the random seed upper bound at DBL_MAX, the same
  // bounds the Monte Carlo settings use.
  EXPECT_EQ(settings.GetLSQSettings().GetXFTOLMin(), -2.2250738585072014e-308);
  EXPECT_EQ(settings.GetRandomSettings().GetRandomSeedMax(), DBL_MAX);
  EXPECT_EQ(settings.GetSimAnnealSettings().GetConvergenceFactor(), "");
  EXPECT_EQ(settings.GetDiscreteSettings().GetTableFiles().GetSize(), 0);
}

TEST(OptimizerSettings, CopiesEverythingButTheDisplayedRunEngine) {
  CQXOptimizerSettings source;
  source.SetEngine(QX_ENGINE_RANDOM);
  source.SetDisplayedEngine(QX_ENGINE_LSQ);
  source.SetCurveFitErrorMode(QX_CURVEFIT_LEGACY);
  // Several getters return references that are assigned directly, so these lines change the source
  // in place.
  source.GetLSQSettings().GetDelta() = "1e-3";
  source.GetLSQSettings().GetNumRunsMax() = 500.0;
  source.GetLSQModifiedSettings().SetOneGoalMode(CQXOptimizerLSQModifiedSettings::MINIMIZE);
  source.GetLSQModifiedSettings().GetMaxIters() = "20";
  source.GetRandomSettings().GetReplayBestMin() = 1.0;
  source.GetSimAnnealSettings().SetMovesPerTemperatureFactor(CString("3"));
  source.GetDiscreteSettings().GetTableAliases().Add("E24");
  source.GetDataCollection().SetFilterNodes(1);

  CQXOptimizerSettings target;
  // The target's displayed engine is set to differ from the source's LSQ; keeping SIM_ANNEAL after
  // assignment shows that field is not copied.
  target.SetDisplayedEngine(QX_ENGINE_SIM_ANNEAL);
  target = source;
  const CQXOptimizerSettings constructed(source);
  for (const CQXOptimizerSettings* copy : {static_cast<const CQXOptimizerSettings*>(&target), &constructed}) {
    EXPECT_EQ(copy->GetEngine(), QX_ENGINE_RANDOM);
    EXPECT_EQ(copy->GetCurveFitErrorMode(), QX_CURVEFIT_LEGACY);
    EXPECT_EQ(copy->GetLSQSettings().GetDelta(), "1e-3");
    // The first option text mirrors the delta "1e-3" in both copies.
    EXPECT_EQ(copy->GetLSQSettings().GetOptions().Text(0), "1e-3");
    // MINIMIZE compares equal to 1.
    EXPECT_EQ(copy->GetLSQModifiedSettings().GetOneGoalMode(), 1);
    EXPECT_EQ(copy->GetLSQModifiedSettings().GetMaxIters(), "20");
    EXPECT_EQ(copy->GetSimAnnealSettings().GetMovesPerTemperatureFactor(), "3");
    EXPECT_EQ(copy->GetDiscreteSettings().GetTableAliases().GetSize(), 1);
    EXPECT_EQ(copy->GetDataCollection().GetFilterNodes(), 1);
  }
  // These bounds are checked on the assigned target only.
  EXPECT_EQ(target.GetLSQSettings().GetNumRunsMax(), 500.0);
  EXPECT_EQ(target.GetRandomSettings().GetReplayBestMin(), 1.0);
  EXPECT_EQ(target.GetDisplayedEngine(), QX_ENGINE_SIM_ANNEAL);
}

}  // namespace
