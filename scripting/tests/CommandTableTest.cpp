// The command table: its families in their order, and what an interpreter
// gets of it, trusted or safe.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scripting/package/CommandTable.h"
#include "scripting/package/Corvanta.h"
#include "scripting/tests/PackageInterp.h"

namespace corvanta::testing {
namespace {

// Fixes the table at 185 rows with unique names, and pins the family boundaries at their indices.
// Rows 0 to 175 are helper types; rows 176 to 184 are the nine application commands.
TEST(CommandTable, HoldsTheFamiliesInOrderThenTheApplicationCommands) {
  const std::vector<CommandRow>& table = CommandTable();
  ASSERT_EQ(table.size(), 185u);
  std::set<std::string> names;
  for (const CommandRow& row : table) EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";

  const std::vector<std::pair<size_t, std::string>> landmarks = {
      {0, "new_wrapInt"},          {6, "wrapInt"},           {7, "new_wrapUInt"},
      {55, "wrapDouble"},          {56, "new_stdVectorStr"}, {60, "stdVectorStr_push"},
      {64, "delete_stdVectorStr"}, {65, "stdVectorStr"},     {145, "stdVectorULong"},
      {146, "new_stdMapStr2Str"},  {153, "stdMapStr2Str_has_key"}, {175, "stdMapStr2Int"},
      {176, "InitProc"},           {184, "tvrQXSaveAsActiveQxp"}};
  for (const auto& [index, name] : landmarks) EXPECT_EQ(table[index].name, name) << index;

  // A class row's record carries the row's name, a constructor named "new_" plus that name, and
  // methods named name_method. Exactly 20 rows have such a record.
  size_t classes = 0;
  for (const CommandRow& row : table) {
    if (!row.classRecord) continue;
    ++classes;
    EXPECT_EQ(row.classRecord->name, row.name);
    EXPECT_EQ(row.classRecord->constructorName, "new_" + row.name);
    for (const MethodEntry& method : row.classRecord->methods)
      EXPECT_EQ(method.commandName, row.name + "_" + method.name);
  }
  EXPECT_EQ(classes, 20u);
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].helperType, i < 176) << table[i].name;
}

// The trusted interpreter has every row's command; the safe one has a command exactly when its row
// is a helper type. A safe interpreter still provides the package, at version 0.0.
TEST(CommandTable, ATrustedInterpreterGetsEveryCommandASafeOneOnlyTheHelperTypes) {
  PackageInterp trusted;
  PackageInterp safe(true);
  for (const CommandRow& row : CommandTable()) {
    Tcl_CmdInfo info;
    EXPECT_TRUE(Tcl_GetCommandInfo(trusted.Get(), row.name.c_str(), &info)) << row.name;
    EXPECT_EQ(Tcl_GetCommandInfo(safe.Get(), row.name.c_str(), &info) != 0, row.helperType) << row.name;
  }
  EXPECT_EQ(safe.Ok("package provide corvanta"), "0.0");
}

// A null interpreter gets TCL_ERROR from both entry points.
TEST(CommandTable, ANullInterpreterIsLeftAlone) {
  EXPECT_EQ(Corvanta_Init(nullptr), TCL_ERROR);
  EXPECT_EQ(Corvanta_SafeInit(nullptr), TCL_ERROR);
}

}  // namespace
}  // namespace corvanta::testing
