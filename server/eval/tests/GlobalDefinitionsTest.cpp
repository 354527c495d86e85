// The shipped global definitions file declares exactly the goal functions the
// server evaluates, and the simulator's installed ini file names it. Both are
// read as the program reads them, with the definitions library.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "measure/defs/VistelFunctions.h"
#include "platform/testing/Sandbox.h"
#include "server/eval/GoalFunctions.h"

namespace corvant::server::eval {
namespace {

class GlobalDefinitionsTest : public environment::testing::EnvironmentSandbox {
 protected:
  // The installation holds the shipped ini and global definitions files.
  GlobalDefinitionsTest() {
    const std::filesystem::path tevra = corvant::testing::SourceDir() / "install/tools/tevra";
    for (const char* file : {"Tevra.ini", "Global.vtl"}) {
      Install(std::string("tools/tevra/") + file, corvant::testing::ReadFile(tevra / file));
    }
  }
};

TEST_F(GlobalDefinitionsTest, TheIniFileNamesTheShippedFileBesideIt) {
  // A relative name is found as a setup file: without a user's copy, the
  // installed file beside the installed ini file.
  EXPECT_EQ(GlobalDefinitionsFiles(), std::vector<std::string>{Root() + "/tools/tevra/Global.vtl"});
}

TEST_F(GlobalDefinitionsTest, EveryNativeGoalFunctionIsDeclaredAndNothingElse) {
  CVistelFunctions functions;
  ASSERT_EQ(functions.Load(""), kVtlNoDataFile) << "only the global file is read";
  ASSERT_TRUE(functions.IsGlobalFileLoaded());
  EXPECT_EQ(functions.GetDefinitionErrors(), std::vector<std::string>{});
  EXPECT_TRUE(functions.GetMacros().empty());

  std::map<std::string, const CGoalFunction*> declarations;
  for (const auto& declared : functions.GetGoalFunctions()) {
    EXPECT_TRUE(declarations.emplace(declared->GetName(), declared.get()).second)
        << declared->GetName() << " is declared twice";
  }
  for (const GoalFunction& function : GoalFunctions()) {
    auto found = declarations.find(function.name);
    ASSERT_NE(found, declarations.end()) << function.name;
    const CGoalFunction& declared = *found->second;
    EXPECT_EQ(declared.GetArgumentCount(), function.argumentCount) << function.name;
    EXPECT_FALSE(declared.GetDescription().empty()) << function.name;
    EXPECT_EQ(declared.GetArgumentDescriptions().size(), function.argumentCount) << function.name;
    const std::vector<unsigned> decibel =
        function.decibelArgument == 0 ? std::vector<unsigned>{} : std::vector<unsigned>{unsigned(function.decibelArgument)};
    EXPECT_EQ(declared.GetForcedDBArguments(), decibel) << function.name;
    declarations.erase(found);
  }
  for (const auto& [name, declared] : declarations) ADD_FAILURE() << name << " is declared but not evaluated";
}

}  // namespace
}  // namespace corvant::server::eval
