/*
 * Tests that macros read from a profile's definitions file expand inside measurement expressions,
 * which then evaluate against a run's waveforms. Texts without macro calls come back exactly as
 * written. Cycles, unreadable files and faulty definitions are reported, while a missing file is
 * not a failure. The fixture writes its files under the EnvironmentSandbox's home and can install
 * the shipped ini and global definitions file there. This lets the global file load with no
 * errors, also from several threads at once. A last test checks that the definitions library's
 * built-in function table and the evaluator's agree on names and argument counts.
 */
#include "server/engines/common/MeasurementMacros.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "measure/defs/BuiltinTraceFunction.h"
#include "measure/defs/VistelFunctions.h"
#include "platform/testing/Sandbox.h"
#include "server/eval/BuiltinFunctions.h"
#include "server/eval/GoalFunctions.h"

namespace corvant::server {
namespace {

using environment::testing::EnvironmentSandbox;

class MeasurementMacrosTest : public EnvironmentSandbox {
 protected:
  // Loads a profile's definitions file with these lines.
  MeasurementMacros Load(const std::string& vtl) {
    MeasurementMacros macros;
    std::string error;
    // A load error fails the expectation, but the macros are still returned so the test goes on.
    EXPECT_TRUE(macros.Load(WriteHome("profile.vtl", vtl), error)) << error;
    return macros;
  }
  // The installed simulator's ini file and the global definitions file it names.
  void InstallShippedFiles() const {
    // Reads the files from the source tree as shipped, so this test checks the real global
    // definitions rather than a copy made for it.
    const std::filesystem::path tevra = corvant::testing::SourceDir() / "install/tools/tevra";
    Install("tools/tevra/Tevra.ini", corvant::testing::ReadFile(tevra / "Tevra.ini"));
    Install("tools/tevra/Global.vtl", corvant::testing::ReadFile(tevra / "Global.vtl"));
  }
};

// Three macros: HALF takes one argument, VOUT takes none, and GAIN takes two, which it passes to
// V() by node name.
const char* const kRun = "[MACROS]\nHALF(x) = x/2\nVOUT = V(out)\nGAIN(a,b) = DB(V(a)/V(b))\n";

// Two time points at which v(out) is half of v(in). The single numbers below come from the last
// point, where v(out) is 4 and v(in) is 8.
WaveformSet DividerRun() {
  WaveformSet run;
  run.scale = {"time", {0, 1e-3}, {}};
  run.vectors = {{"v(out)", {2, 4}, {}}, {"v(in)", {4, 8}, {}}};
  return run;
}

TEST_F(MeasurementMacrosTest, AMacroOfTheProfilesFileExpandsInsideAMeasurementThatThenEvaluates) {
  MeasurementMacros macros = Load(kRun);
  MeasurementExpression expression;
  std::string error;
  // After expansion the text has no spaces, and only the lower-cased "v(out)" is needed from the
  // run. The value is 4/2+1 = 3.
  ASSERT_TRUE(expression.Parse("HALF(VOUT) + 1", error, macros.Expander())) << error;
  EXPECT_EQ(expression.Text(), "V(out)/2+1");
  EXPECT_EQ(expression.NeededVectors(), std::vector<std::string>{"v(out)"});
  double value = 0;
  ASSERT_TRUE(expression.EvaluateNumber(DividerRun(), value, error)) << error;
  EXPECT_DOUBLE_EQ(value, 3.0);
  // Written in lower case, "gain" still finds GAIN, so it expands to DB(V(out)/V(in)). That gives
  // 20·log10(4/8) ≈ −6.0206.
  ASSERT_TRUE(expression.Parse("gain(out, in)", error, macros.Expander())) << error;
  ASSERT_TRUE(expression.EvaluateNumber(DividerRun(), value, error)) << error;
  EXPECT_NEAR(value, -6.0206, 1e-4);
}

TEST_F(MeasurementMacrosTest, TextsWithoutMacroCallsStayAsWritten) {
  MeasurementMacros macros = Load(kRun);
  // "^" and "@" are the evaluator's, unknown to the definitions' tokenizer.
  for (const char* text : {"V(out)^2@1", "Max( V(out) )", "2.2uF*Time"}) {
    std::string expanded, error;
    ASSERT_TRUE(macros.Expand(text, expanded, error)) << text << ": " << error;
    EXPECT_EQ(expanded, text);
  }
  std::string expanded, error;
  // A macro call whose argument holds untokenizable characters still expands. The argument and the
  // trailing "@1" are carried over verbatim, giving "V(out)^2/2@1".
  ASSERT_TRUE(macros.Expand("HALF(V(out)^2)@1", expanded, error)) << error;
  EXPECT_EQ(expanded, "V(out)^2/2@1");
}

TEST_F(MeasurementMacrosTest, WithoutMacrosNothingIsTokenized) {
  // A file with only a [MEASUREMENTS] section defines no macros. Because of that, Expand passes
  // even a text with "#" through untouched.
  MeasurementMacros macros = Load("[MEASUREMENTS]\nTR 1 Max(V(out))\n");
  EXPECT_TRUE(macros.Empty());
  std::string expanded, error;
  ASSERT_TRUE(macros.Expand("V(out) # not a token", expanded, error));
  EXPECT_EQ(expanded, "V(out) # not a token");
}

TEST_F(MeasurementMacrosTest, FailuresGiveTheLibrarysTexts) {
  // A and B call each other, so expanding C(A) fails with the library's text tracing the cycle.
  // When macros do exist, a "#" in the text makes Expand fail instead of passing it through.
  MeasurementMacros macros = Load("[MACROS]\nA = B + 1\nB = 2*A\nC(x) = x\n");
  MeasurementExpression expression;
  std::string error;
  EXPECT_FALSE(expression.Parse("C(A)", error, macros.Expander()));
  EXPECT_EQ(error, "Macro \"A\" calls itself: A -> B -> A.");
  std::string expanded;
  EXPECT_FALSE(macros.Expand("C(1) # 2", expanded, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(MeasurementMacrosTest, AMissingFileIsNoFailureAndAnUnreadableOneIs) {
  MeasurementMacros macros;
  std::string error;
  // A file that does not exist loads as empty without error. A folder in the file's place fails,
  // and its path appears in the error.
  EXPECT_TRUE(macros.Load(Home() + "/none.vtl", error)) << error;
  EXPECT_TRUE(macros.Empty());
  const std::string folder = Home() + "/folder.vtl";
  std::filesystem::create_directories(folder);
  MeasurementMacros unreadable;
  EXPECT_FALSE(unreadable.Load(folder, error));
  EXPECT_NE(error.find(folder), std::string::npos) << error;
}

TEST_F(MeasurementMacrosTest, AFaultyDefinitionIsKeptAsAText) {
  // "PI 3.14" has no "=", so it gives exactly one definition error text. The load itself still
  // succeeds.
  MeasurementMacros macros = Load("[MACROS]\nA = 1\nPI 3.14\n");
  ASSERT_EQ(macros.DefinitionErrors().size(), 1u);
  EXPECT_NE(macros.DefinitionErrors()[0].find("Macro definition invalid."), std::string::npos);
}

TEST_F(MeasurementMacrosTest, TheGlobalDefinitionsTheIniFileNamesLoadWithoutErrors) {
  InstallShippedFiles();
  CVistelFunctions functions;
  // With no profile file the library reports kVtlNoDataFile, yet the global file named by the
  // installed ini loads. It has no definition errors and as many goal functions as the evaluator's
  // GoalFunctions.
  ASSERT_EQ(functions.Load(""), kVtlNoDataFile);
  EXPECT_TRUE(functions.IsGlobalFileLoaded());
  EXPECT_EQ(functions.GetDefinitionErrors(), std::vector<std::string>{});
  EXPECT_EQ(functions.GetGoalFunctions().size(), eval::GoalFunctions().size());
  // The engines' loader does the same.
  MeasurementMacros macros;
  std::string error;
  EXPECT_TRUE(macros.Load("", error)) << error;
  EXPECT_TRUE(macros.DefinitionErrors().empty());
}

TEST_F(MeasurementMacrosTest, LoadsOnSeveralThreadsAtOnce) {
  InstallShippedFiles();
  const std::string file = WriteHome("profile.vtl", kRun);
  std::vector<MeasurementMacros> loaded(4);
  std::vector<std::string> errors(loaded.size());
  {
    // Each jthread joins when this block ends, so every check below runs only after all four loads
    // are done.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      threads.emplace_back([&, i] { loaded[i].Load(file, errors[i]); });
    }
  }
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    EXPECT_EQ(errors[i], "");
    EXPECT_FALSE(loaded[i].Empty());
    EXPECT_TRUE(loaded[i].DefinitionErrors().empty());
  }
}

// The definitions library offers the new-measurement dialog the built-in
// functions the evaluator knows: the same names with the same argument counts.
TEST(BuiltinFunctionTables, TheDefinitionsTableAndTheEvaluatorsAgree) {
  // Keyed by name, so the comparison covers the set of names and each one's argument count. For a
  // name that repeats, emplace keeps the first.
  std::map<std::string, std::size_t> definitions;
  const BuiltinTraceFunctionTable& table = BuiltinTraceFunctionTable::Get();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    definitions.emplace(table.GetAt(i)->name, static_cast<std::size_t>(table.GetAt(i)->argumentCount));
  }
  std::map<std::string, std::size_t> evaluated;
  for (const eval::BuiltinFunction& function : eval::BuiltinFunctions()) {
    evaluated.emplace(function.name, function.argumentCount);
  }
  EXPECT_EQ(definitions, evaluated);
}

}  // namespace
}  // namespace corvant::server
