// Numbers and choices of the five analyses' settings that a profile holds
// but an analysis cannot take, opened from the file as a user wrote it and
// run as the program runs them: each is refused, naming the setting and
// what it holds (an error: a batch run ends with 1), or read as its
// documented default with a warning that says so (the run goes on).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "server/core/tests/FiveAnalyses.h"

namespace corvant::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// One value planted at a JSON pointer in a fresh profile, and what the analysis must say about it
// when run.
struct OddSetting {
  Analysis analysis;
  const char* pointer;  // into the profile's JSON
  Json value;
  const char* says;
  // True: the text must come as an error, the run fails and nothing is simulated. False: the text
  // is a warning and the run goes on.
  bool refused;
  // Says matches an empty text against any line, so leaving this empty checks nothing beyond the
  // analysis having said something.
  const char* alsoSays = "";  // what shows the default was taken
};

TEST(OddSettings, AreRefusedOrReadAsTheirDefaultWithATextNamingThem) {
  const OddSetting cases[] = {
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfRuns", "3abc",
       "The Monte Carlo setting numOfRuns is \"3abc\", not a whole number from 1 to 1000000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfRuns", "0x10",
       "The Monte Carlo setting numOfRuns is \"0x10\", not a whole number from 1 to 1000000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfRuns", "2.5",
       "The Monte Carlo setting numOfRuns is \"2.5\", not a whole number from 1 to 1000000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfRuns", "3 runs",
       "The Monte Carlo setting numOfRuns is \"3 runs\", not a whole number from 1 to 1000000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/seed", "-3",
       "The Monte Carlo setting seed is \"-3\", not a whole number from 0 to 2147483647.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfBins", "0",
       "The Monte Carlo setting numOfBins is \"0\", not a whole number from 1 to 1000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfBins", "10 bins",
       "The Monte Carlo setting numOfBins is \"10 bins\", not a whole number from 1 to 1000.", true},
      {Analysis::MonteCarlo, "/monteCarlo/settings/startingRunNum", "2x",
       "Incorrect starting run number specified. Starting at run number 1. The Monte Carlo setting startingRunNum is "
       "\"2x\", not a whole number from 1 to 2147483644; its default, 1, is used in its place.",
       false, "Monte Carlo analysis completed."},
      {Analysis::MonteCarlo, "/monteCarlo/dataCollection/saveMode", 7,
       "The Monte Carlo setting dataCollection.saveMode is 7, not one of 0 (every run's data kept) and 1 (no run's "
       "data kept); its default, 0 (every run's data kept), is used in its place.",
       false, "Monte Carlo analysis completed."},
      {Analysis::Sensitivity, "/sensitivity/settings/sensVar", "1abc",
       "The sensitivity setting sensVar is \"1abc\", not a number of per cent from 1u to 100.", true},
      {Analysis::Sensitivity, "/sensitivity/settings/sensVar", "0",
       "The sensitivity setting sensVar is \"0\", not a number of per cent from 1u to 100.", true},
      {Analysis::Sensitivity, "/sensitivity/dataCollection/saveMode", -1,
       "The sensitivity setting dataCollection.saveMode is -1, not one of 0 (every run's data kept) and 1 (no run's "
       "data kept); its default, 0 (every run's data kept), is used in its place.",
       false},
      {Analysis::Optimizer, "/optimizer/engine", -1,
       "The optimizer setting engine is -1, not one of 0 (LSQ), 1 (Random), 2 (Modified LSQ), 3 (Discrete) and 4 "
       "(Simulated Annealing); its default, 0 (LSQ), is used in its place.",
       false, "Loading LSQ engine"},
      {Analysis::Optimizer, "/optimizer/curveFitErrorMode", 99,
       "The optimizer setting curveFitErrorMode is 99, not one of 0 (Reference Only), 1 (Simulation Also), 2 (Weight "
       "Reference) and 3 (Legacy); its default, 0 (Reference Only), is used in its place.",
       false},
      {Analysis::Optimizer, "/optimizer/engines", Json::array({{{"name", "Lsq"}, {"options", {{"NumRuns", "10.5"}}}}}),
       "The Lsq engine's option NumRuns is \"10.5\", not a whole number from 0 to 100000; its default, 0, is used in "
       "its place.",
       false},
      {Analysis::Optimizer, "/optimizer/engines", Json::array({{{"name", "Lsq"}, {"options", {{"delta", "5x"}}}}}),
       "The Lsq engine's option delta is \"5x\", not a number from 1n to 250m; its default, 5m, is used in its place.",
       false},
      {Analysis::Smoke, "/smoke/settings/settings/DerateType", "7",
       "The smoke setting DerateType is \"7\", not one of 0 (No Derating), 1 (Standard Derating) and 2 (Derating "
       "File).",
       true},
      {Analysis::Smoke, "/smoke/settings/settings/DerateType", "1.5",
       "The smoke setting DerateType is \"1.5\", not one of 0 (No Derating), 1 (Standard Derating) and 2 (Derating "
       "File).",
       true},
      {Analysis::ParametricPlot, "/parametricPlot/parameters/0/points", "1k,,2k",
       "R1::r: the list '1k,,2k' has no value in place 2", true},
      {Analysis::ParametricPlot, "/parametricPlot/parameters/0/sweepType", 9,
       "R1::r: The parametric plot setting sweepType is 9, not one of 0 (Discrete), 1 (Linear), 2 (LogarithmicDec) "
       "and 3 (LogarithmicOct).",
       true},
  };
  for (const OddSetting& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    Json profile = FiveAnalysesProfile();
    // Replaces the value at the pointer in this case's own copy, so no case sees another's change;
    // /parametricPlot/parameters/0/points replaces the first plotter parameter's list.
    profile[Json::json_pointer(c.pointer)] = c.value;
    EngineServer server = FiveAnalysesServer(profile);
    const AnalysisEnd end = RunAnalysis(server.Server(), c.analysis);
    ASSERT_TRUE(end.ended) << end.All();
    // The severity of the line must match the outcome: kError for a refused setting, kWarning for
    // one read as its default.
    EXPECT_TRUE(end.SaysAt(c.refused ? status::kError : status::kWarning, c.says)) << end.All();
    // A refused setting must fail the run, and a defaulted one must not, since failed counts any
    // error-group line.
    EXPECT_EQ(end.failed, c.refused) << end.All();
    EXPECT_TRUE(end.Says(c.alsoSays)) << end.All();
    if (c.refused) {
      EXPECT_EQ(server.Simulator().RunCount(), 0u) << "a refused setting runs nothing";
    }
  }
}

// Every numeric setting and code the profile holds, each with the same odd
// values, read by the one rule: taken as written, refused naming it, or read
// as its default with a warning naming it; never another value in silence.
TEST(OddSettings, EveryNumberIsReadByTheOneRule) {
  // Taken means the value is used as written with no text. Refused is an error naming it. Default
  // is a warning naming it and saying the default is used.
  enum class Read { Taken, Refused, Default };
  struct Field {
    Analysis analysis;
    const char* pointer;
    const char* name;  // as the texts name it
    std::vector<std::pair<Json, Read>> values;
  };
  // Whole-number settings share these values: "9" and "1e3" (1000) are taken, while "-1", hex
  // "0x10" and trailing letters are refused.
  const std::vector<std::pair<Json, Read>> counts = {
      {"9", Read::Taken},       {"-1", Read::Refused},      {"1e3", Read::Taken},
      {"0x10", Read::Refused}, {"100abc", Read::Refused}};
  // Integer codes outside their choices, such as 9 and -1, are read as the default with a warning
  // rather than refused.
  const std::vector<std::pair<Json, Read>> codes = {{9, Read::Default}, {-1, Read::Default}};
  // startingRunNum overrides the shared list, reading bad values as its default instead of
  // refusing them. sensVar refuses "1e3" because 1000 per cent is above its range of 1u to 100.
  const Field fields[] = {
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfRuns", "Monte Carlo setting numOfRuns", counts},
      {Analysis::MonteCarlo, "/monteCarlo/settings/seed", "Monte Carlo setting seed", counts},
      {Analysis::MonteCarlo, "/monteCarlo/settings/numOfBins", "Monte Carlo setting numOfBins", counts},
      {Analysis::MonteCarlo, "/monteCarlo/settings/startingRunNum", "Monte Carlo setting startingRunNum",
       {{"9", Read::Taken}, {"-1", Read::Default}, {"1e3", Read::Taken}, {"0x10", Read::Default},
        {"100abc", Read::Default}}},
      {Analysis::Sensitivity, "/sensitivity/settings/sensVar", "sensitivity setting sensVar",
       {{"9", Read::Taken}, {"-1", Read::Refused}, {"1e3", Read::Refused}, {"0x10", Read::Refused},
        {"100abc", Read::Refused}}},
      {Analysis::Optimizer, "/optimizer/engine", "optimizer setting engine", codes},
      {Analysis::Optimizer, "/optimizer/curveFitErrorMode", "optimizer setting curveFitErrorMode", codes},
      {Analysis::MonteCarlo, "/monteCarlo/dataCollection/saveMode", "Monte Carlo setting dataCollection.saveMode",
       codes},
      {Analysis::Optimizer, "/optimizer/runs/0/engine", "optimizer run 1's engine", codes},
      {Analysis::Optimizer, "/optimizer/runs/0/specifications/0/severity",
       "optimizer run 1 specification 1's severity", codes},
      {Analysis::Sensitivity, "/sensitivity/specifications/0/severity", "sensitivity specification 1's severity",
       codes},
      {Analysis::MonteCarlo, "/monteCarlo/specifications/0/severity", "Monte Carlo specification 1's severity", codes},
  };
  for (const Field& field : fields) {
    for (const auto& [value, read] : field.values) {
      SCOPED_TRACE(std::string(field.pointer) + " = " + value.dump());
      Json profile = FiveAnalysesProfile();
      profile[Json::json_pointer(field.pointer)] = value;
      EngineServer server = FiveAnalysesServer(profile);
      const AnalysisEnd end = RunAnalysis(server.Server(), field.analysis);
      ASSERT_TRUE(end.ended) << end.All();
      // String values are shown with their JSON quotes and numbers bare, so "-1" gives `is "-1"`
      // and 9 gives `is 9`, as the texts print them.
      const std::string shown = value.is_string() ? value.dump() : std::to_string(value.get<int>());
      const std::string said = "The " + std::string(field.name) + " is " + shown;
      switch (read) {
        case Read::Taken:
          EXPECT_FALSE(end.failed) << end.All();
          // A taken value leaves no text naming the field at any severity.
          EXPECT_FALSE(end.Says(field.name)) << end.All();
          break;
        case Read::Refused:
          EXPECT_TRUE(end.failed) << end.All();
          EXPECT_TRUE(end.SaysAt(status::kError, said)) << end.All();
          break;
        case Read::Default:
          EXPECT_FALSE(end.failed) << end.All();
          // The ", not " suffix pins the warning to this value, as in "The optimizer setting
          // engine is -1, not ", and not to some other text about the field.
          EXPECT_TRUE(end.SaysAt(status::kWarning, said + ", not ")) << end.All();
          EXPECT_TRUE(end.Says("is used in its place")) << end.All();
          break;
      }
    }
  }
}

// The same settings as a user writes them well run without a word about them.
TEST(OddSettings, SettingsThatReadWellAreTakenWithoutAWord) {
  // Forms a user writes that must read well: " 0.003k " is 3 runs, "1e3" is a seed of 1000, "0.5
  // %" is in range, and an empty startingRunNum or DerateType is taken without a word.
  const std::pair<const char*, Json> written[] = {
      {"/monteCarlo/settings/numOfRuns", "3"},     {"/monteCarlo/settings/numOfRuns", " 0.003k "},
      {"/monteCarlo/settings/seed", "1e3"},       {"/monteCarlo/settings/startingRunNum", ""},
      {"/sensitivity/settings/sensVar", "1%"},    {"/sensitivity/settings/sensVar", "0.5 %"},
      {"/smoke/settings/settings/DerateType", ""}, {"/parametricPlot/parameters/0/points", " 1k , 2k "},
  };
  for (const auto& [pointer, value] : written) {
    SCOPED_TRACE(std::string(pointer) + " = " + value.dump());
    Json profile = FiveAnalysesProfile();
    profile[Json::json_pointer(pointer)] = value;
    EngineServer server = FiveAnalysesServer(profile);
    // The text between the first two slashes names the section: for
    // "/sensitivity/settings/sensVar" the second slash is at 12, giving substr(1, 11) =
    // "sensitivity".
    const std::string section = std::string(pointer).substr(1, std::string(pointer).find('/', 1) - 1);
    // Any other section falls to the plotter; no optimizer setting is in the list.
    const Analysis analysis = section == "monteCarlo"    ? Analysis::MonteCarlo
                              : section == "sensitivity" ? Analysis::Sensitivity
                              : section == "smoke"       ? Analysis::Smoke
                                                         : Analysis::ParametricPlot;
    const AnalysisEnd end = RunAnalysis(server.Server(), analysis);
    ASSERT_TRUE(end.ended) << end.All();
    EXPECT_FALSE(end.failed) << end.All();
    // No text may mention a setting at all, so a silent default taken in place of a well-read
    // value would fail here.
    EXPECT_FALSE(end.Says("setting")) << end.All();
    // The analysis must actually have simulated, not merely ended without error.
    EXPECT_GT(server.Simulator().RunCount(), 0u);
  }
}

// A code the profile held is read as its default once, when the profile is
// read: the program shows the default, the analysis says why at its start,
// and a value the user gives the setting since leaves nothing to say.
TEST(OddSettings, ACodeReadAsItsDefaultIsSaidOnceAndNotAfterTheSettingIsGivenAValue) {
  Json profile = FiveAnalysesProfile();
  profile["optimizer"]["engine"] = -1;
  profile["optimizer"]["curveFitErrorMode"] = 99;
  EngineServer server = FiveAnalysesServer(profile);
  // Set to -2, which neither code can be, so reading 0 proves the getters wrote the value.
  int engine = -2, mode = -2;
  ASSERT_EQ(server.Server().GetCurrentEngine(engine), 0);
  ASSERT_EQ(server.Server().GetCurveFitErrorMode(mode), 0);
  // The -1 and 99 in the file are already read as the default 0 when the profile opens, before any
  // analysis starts.
  EXPECT_EQ(engine, 0);
  EXPECT_EQ(mode, 0);
  // The program sends back the settings it shows before every start.
  ASSERT_EQ(server.Server().SetCurveFitErrorMode(0), 0);
  ASSERT_EQ(server.Server().SetCurrentEngine(1), 0);
  AnalysisEnd first = RunAnalysis(server.Server(), Analysis::Optimizer);
  ASSERT_TRUE(first.ended) << first.All();
  EXPECT_TRUE(first.SaysAt(status::kWarning, "The optimizer setting curveFitErrorMode is 99")) << first.All();
  EXPECT_FALSE(first.Says("setting engine")) << first.All();
  // The engine given after opening is the one the run uses: 1 loads Random.
  EXPECT_TRUE(first.Says("Loading Random engine")) << first.All();
  // A second start must not repeat the note about 99: the code's note is said once, at the first
  // start after the read.
  AnalysisEnd second = RunAnalysis(server.Server(), Analysis::Optimizer);
  ASSERT_TRUE(second.ended) << second.All();
  EXPECT_FALSE(second.Says("setting curveFitErrorMode")) << second.All();
}

}  // namespace
}  // namespace corvant::server::testing
