// A batch curve fit whose reference file names its waveform in quotes, with
// a blank and a comma: the fit runs, the saved profile still names the
// waveform whole, and the next batch on the saved profile runs too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/tests/FilterReference.h"
#include "app/tests/ProgramRuns.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "server/profile/JsonDocument.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// R1 fitted to the reference's "gain, flat" by the Random engine's few runs.
constexpr const char* kCurveFitProfileText = R"json({"format": 1, "design": "sallen_key.cir", "simulationProfiles": ["response.sim"],
 "optimizer": {"engine": 1, "runs": [{"engine": 1, "specifications": [
  {"state": true, "graphState": true, "isCurveFit": true, "profileName": "response.sim",
   "name": "DB(V(out))", "specification2": "0.01", "weight": "1", "mdpFileName": "measured/filter.csv",
   "columnName": "gain, flat"}],
  "parameters": [
  {"state": true, "refDes": "R1", "paramName": "r", "min": "1k", "max": "100k", "paramVal": "10k"}]}]}}
)json";

// The waveform names of the profile's curve-fit rows, in every run.
std::vector<std::string> CurveFitColumns(const fs::path& profile) {
  const server::Json document = server::ParseJsonDocument(corvant::testing::ReadFile(profile));
  std::vector<std::string> columns;
  for (const server::Json& run : document.at("optimizer").at("runs"))
    for (const server::Json& specification : run.at("specifications"))
      if (specification.value("isCurveFit", false)) columns.push_back(specification.value("columnName", ""));
  return columns;
}

TEST(CurveFitBatch, AQuotedWaveformNameWithABlankAndACommaIsKeptAndRunsAgain) {
  corvant::testing::TestApplication();
  corvant::testing::TempDir dir;
  corvant::testing::CopyExampleFiles("sallen_key", dir.Path(), {"sallen_key.cir", "response.sim", "response.vtl"});
  std::string reference = FilterReferenceText(15e3, 30e-9);
  const std::size_t heading = reference.find("Frequency,gain\n");
  ASSERT_NE(heading, std::string::npos) << reference;
  reference.replace(heading, 15, "Frequency,\"gain, flat\"\n");
  dir.WriteFile("measured/filter.csv", reference);
  const fs::path profile = dir.WriteFile("filter.qxp", kCurveFitProfileText);

  for (int batch = 1; batch <= 2; ++batch) {
    SCOPED_TRACE(batch);
    const ProgramRun run = RunProgram({QString::fromStdString(profile.string()), "-Run:Optimizer", "-Exit"}, 600000);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("has no waveform"), std::string::npos) << run.errors;
    const std::vector<std::string> columns = CurveFitColumns(profile);
    ASSERT_FALSE(columns.empty());
    for (const std::string& column : columns) EXPECT_EQ(column, "gain, flat");
  }
}

// A reference the fit cannot take as it is written (a number whose exponent
// was cut off, a quote left open, a value at the edge of a number's range)
// fails the run, naming the file and the line, where the fit ran on what it
// made of it and gave an error of its own.
TEST(CurveFitBatch, AReferenceValueOrHeadingThatCannotBeTakenAsWrittenFailsTheRunNamingTheLine) {
  corvant::testing::TestApplication();
  struct Case {
    const char* what;
    int line;  // the line of the reference replaced, from 1
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"an exponent cut off", 5, "11.4815362,4.87e", "line 5: \"4.87e\" is no number: its exponent is cut off"},
      {"a quote left open", 1, "Frequency,\"gain", "line 1: a double quote is not closed"},
      {"a value at the edge of the range", 5, "11.4815362,1e308",
       "line 5: \"1e308\" is out of range: a reference value lies between -1e300 and 1e300"},
      {"a sweep at the edge of the range", 2, "-1e308,0",
       "line 2: \"-1e308\" is out of range: a reference value lies between -1e300 and 1e300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir dir;
    corvant::testing::CopyExampleFiles("sallen_key", dir.Path(), {"sallen_key.cir", "response.sim", "response.vtl"});
    std::string reference = FilterReferenceText(15e3, 30e-9);
    std::size_t start = 0;
    for (int line = 1; line < c.line; ++line) start = reference.find('\n', start) + 1;
    reference.replace(start, reference.find('\n', start) - start, c.text);
    dir.WriteFile("measured/filter.csv", reference);
    std::string profile = kCurveFitProfileText;
    profile.replace(profile.find("gain, flat"), 10, "gain");
    const fs::path path = dir.WriteFile("filter.qxp", profile);
    const ProgramRun run = RunProgram({QString::fromStdString(path.string()), "-Run:Optimizer", "-Exit:NoSave"}, 600000);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    // The file as the row names it, from the folder the program runs in or not.
    EXPECT_NE(run.errors.find("measured/filter.csv\": " + std::string(c.says)), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Error while reading curve-fit data from the file \""), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace corvant::app::testing
