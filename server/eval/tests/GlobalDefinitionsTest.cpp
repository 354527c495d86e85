// The shipped global definitions file declares exactly the goal functions the
// server evaluates, and the simulator's installed ini file names it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "server/eval/GoalFunctions.h"

namespace corvant::server::eval {
namespace {

const std::string kInstall = std::string(CORVANT_SOURCE_DIR) + "/install";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The value of [VISTEL] VTLFILE in the installed ini file.
std::string VtlFileValue() {
  bool inSection = false;
  for (const std::string& line : Lines(kInstall + "/tools/tevra/Tevra.ini")) {
    if (!line.empty() && line[0] == '[') inSection = line == "[VISTEL]";
    if (inSection && line.rfind("VTLFILE=", 0) == 0) return line.substr(8);
  }
  return {};
}

struct Declaration {
  std::size_t argumentCount = 0;
  bool described = false;
  std::size_t describedArguments = 0;
  std::size_t decibelArgument = 0;
};

// The goal-function headers of the file with what their comments declare.
std::map<std::string, Declaration> ReadDeclarations(const std::string& path) {
  std::map<std::string, Declaration> declarations;
  bool inSection = false;
  Declaration pending;
  std::string current;
  for (const std::string& line : Lines(path)) {
    if (!line.empty() && line[0] == '[') inSection = line.rfind("[GOAL FUNCTIONS]", 0) == 0;
    if (!inSection || line.empty() || line[0] == ';') continue;
    if (line.rfind("* #Desc# *", 0) == 0) {
      pending = Declaration{};
      pending.described = line.size() > 11;
    } else if (line.rfind("* #Arg", 0) == 0) {
      ++pending.describedArguments;
    } else if (line.rfind("* #ForceDBArg", 0) == 0) {
      pending.decibelArgument = std::stoul(line.substr(13));
    } else if (line[0] == '{') {
      EXPECT_NE(line.find('}'), std::string::npos) << line;
      EXPECT_TRUE(declarations.emplace(current, pending).second) << current << " is declared twice";
    } else if (line.find('=') != std::string::npos) {
      const std::size_t open = line.find('(');
      const std::size_t close = line.find(')');
      EXPECT_TRUE(open != std::string::npos && close > open) << line;
      const std::string args = line.substr(open + 1, close - open - 1);
      pending.argumentCount = static_cast<std::size_t>(std::count(args.begin(), args.end(), ',')) + 1;
      std::string expected;
      for (std::size_t i = 1; i <= pending.argumentCount; ++i) expected += (i > 1 ? "," : "") + std::to_string(i);
      EXPECT_EQ(args, expected) << line;
      current = line.substr(0, open);
    }
  }
  return declarations;
}

TEST(GlobalDefinitionsTest, TheIniFileNamesTheShippedFileBesideIt) {
  // A relative name is found as a setup file: without a user's copy, the
  // installed file beside the installed ini file.
  const std::string value = VtlFileValue();
  EXPECT_EQ(value, "Global.vtl");
  EXPECT_TRUE(std::ifstream(kInstall + "/tools/tevra/" + value).good());
}

TEST(GlobalDefinitionsTest, EveryNativeGoalFunctionIsDeclaredAndNothingElse) {
  auto declarations = ReadDeclarations(kInstall + "/tools/tevra/Global.vtl");
  for (const GoalFunction& function : GoalFunctions()) {
    auto found = declarations.find(function.name);
    ASSERT_NE(found, declarations.end()) << function.name;
    const Declaration& d = found->second;
    EXPECT_EQ(d.argumentCount, function.argumentCount) << function.name;
    EXPECT_TRUE(d.described) << function.name;
    EXPECT_EQ(d.describedArguments, function.argumentCount) << function.name;
    EXPECT_EQ(d.decibelArgument, function.decibelArgument) << function.name;
    declarations.erase(found);
  }
  for (const auto& [name, d] : declarations) ADD_FAILURE() << name << " is declared but not evaluated";
}

}  // namespace
}  // namespace corvant::server::eval
