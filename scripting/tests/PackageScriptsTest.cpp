// The test scripts of tests/tcl, run in this process with the package linked
// in (all.tcl runs the same scripts in a plain tclsh8.6 loading the module).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "scripting/tests/PackageInterp.h"

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CORVANTA_TEST_SCRIPTS))
    if (entry.path().extension() == ".test") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PackageScripts : public ::testing::TestWithParam<std::string> {};

TEST_P(PackageScripts, PassInTheProgramsOwnInterpreter) {
  corvant::testing::TempDir scratch;
  PackageInterp interp;
  const std::string file = (fs::path(CORVANTA_TEST_SCRIPTS) / (GetParam() + ".test")).string();
  interp.Ok("package require tcltest 2; ::tcltest::configure -verbose e -tmpdir {" + scratch.Path().string() + "}");
  const Outcome sourced = interp.Eval("source {" + file + "}");
  ASSERT_EQ(sourced.status, TCL_OK) << sourced.result;
  EXPECT_EQ(interp.Ok("set ::tcltest::numTests(Failed)"), "0");
  EXPECT_NE(interp.Ok("set ::tcltest::numTests(Total)"), "0");
}

INSTANTIATE_TEST_SUITE_P(Scripts, PackageScripts, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace corvanta::testing
