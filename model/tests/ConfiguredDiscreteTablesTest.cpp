// The configured discrete tables come from the simulator's ini file; every
// test writes its own ini file and library folders in a private folder,
// points the program at it and gives the user's working copy of the ini file
// (kept in the test process's private home) the same content.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/ini/SimulatorIni.h"
#include "model/ConfiguredDiscreteTables.h"
#include "model/QXOptimizerSettings.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::testing::ScopedEnvironment;
using corvant::testing::TempDir;

// Each test gets a fresh fixture. environment_ is declared before dir_, so the folder member is
// destroyed before the environment member. SetUp points CORVANT_REGISTRY_DIR at a registry folder
// inside the private folder before any test body runs.
class ConfiguredDiscreteTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", (dir_ / "registry").string()); }

  // Writes the ini file with a library path of two folders and the given
  // "TEVRA CORVANT" lines, and points TEVRAINIPATH at it.
  void WriteIni(const std::string& tableLines, const std::string& libraryPath) {
    // Every entry in tableLines must end in a newline, because the text is appended straight after
    // the section header.
    const std::string text = "[TEVRA]\nLIBPATH=" + libraryPath + "\n[TEVRA CORVANT]\n" + tableLines;
    const auto ini = dir_.WriteFile("Tevra.ini", text);
    corvant::platform::SetEnv("TEVRAINIPATH", ini.string());
    // GetSimulatorIniPath is read only after TEVRAINIPATH is set, and the same bytes are written
    // to the path it returns so both copies agree. ASSERT_FALSE here returns from WriteIni only,
    // not from the test.
    const std::string used = GetSimulatorIniPath();
    ASSERT_FALSE(used.empty());
    std::ofstream(used, std::ios::binary | std::ios::trunc) << text;
  }

  // The second folder is wrapped in double quotes and joined with a semicolon, so the tests also
  // check that a quoted entry is found: t2.table in lib2 resolves to the unquoted path.
  std::string LibraryPath() const { return (dir_ / "lib1").string() + ";\"" + (dir_ / "lib2").string() + "\""; }

  void Reload() {
    // A leftover "stale" entry goes in before loading, so the exact sizes checked afterwards show
    // that loading replaces the earlier list rather than appending to it.
    ConfiguredDiscreteTableFiles().Add("stale");
    LoadConfiguredDiscreteTables();
  }

  ScopedEnvironment environment_;
  TempDir dir_;
};

TEST_F(ConfiguredDiscreteTablesTest, ReadsEveryNumberedTable) {
  std::string lines = "DISCRETE_TABLE_COUNT=12\n";
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    // Odd tables go to lib1 and even ones to lib2, so both library folders must be searched; t12
    // ends up as dir/lib2/t12.table.
    dir_.WriteFile((i % 2 ? "lib1/t" : "lib2/t") + n + ".table", "1\n2\n");
    lines += "DISCRETE_TABLE_FILE" + n + "=t" + n + ".table\nDISCRETE_TABLE_ALIAS" + n + "=Alias" + n +
             "\nDISCRETE_TABLE_TYPE" + n + "=Resistance\n";
  }
  // The zero-padded key must not be taken as table 1: alias 0 stays "Alias1".
  lines += "DISCRETE_TABLE_ALIAS01=leading zero\n";
  WriteIni(lines, LibraryPath());
  Reload();
  ASSERT_EQ(ConfiguredDiscreteTableFiles().GetSize(), 12);
  ASSERT_EQ(ConfiguredDiscreteTableAliases().GetSize(), 12);
  ASSERT_EQ(ConfiguredDiscreteTableTypes().GetSize(), 12);
  EXPECT_EQ(ConfiguredDiscreteTableFiles()[0].str(), (dir_ / "lib1/t1.table").string());
  EXPECT_EQ(ConfiguredDiscreteTableFiles()[11].str(), (dir_ / "lib2/t12.table").string());
  EXPECT_EQ(ConfiguredDiscreteTableAliases()[0], "Alias1");
  EXPECT_EQ(ConfiguredDiscreteTableAliases()[11], "Alias12");
  EXPECT_EQ(ConfiguredDiscreteTableTypes()[9], "Resistance");
}

TEST_F(ConfiguredDiscreteTablesTest, AFileOffTheLibraryPathKeepsAliasAndType) {
  // Table 1 names a file in neither folder and table 2 has only an alias. Both get an empty file
  // entry, yet all three lists keep two entries, with alias and type kept where given.
  WriteIni("DISCRETE_TABLE_COUNT=2\nDISCRETE_TABLE_FILE1=missing.table\nDISCRETE_TABLE_ALIAS1=E96\n"
           "DISCRETE_TABLE_TYPE1=Capacitance\nDISCRETE_TABLE_ALIAS2=only an alias\n",
           LibraryPath());
  Reload();
  ASSERT_EQ(ConfiguredDiscreteTableFiles().GetSize(), 2);
  EXPECT_EQ(ConfiguredDiscreteTableFiles()[0], "");
  EXPECT_EQ(ConfiguredDiscreteTableAliases()[0], "E96");
  EXPECT_EQ(ConfiguredDiscreteTableTypes()[0], "Capacitance");
  EXPECT_EQ(ConfiguredDiscreteTableFiles()[1], "");
  EXPECT_EQ(ConfiguredDiscreteTableAliases()[1], "only an alias");
  EXPECT_EQ(ConfiguredDiscreteTableTypes()[1], "");
}

TEST_F(ConfiguredDiscreteTablesTest, NothingWithoutIniFileLibraryPathOrCount) {
  struct Case {
    const char* name;
    const char* tableLines;
    const char* libraryPath;
    bool iniFile;
  };
  const Case cases[] = {
      {"no ini file", "DISCRETE_TABLE_COUNT=1\nDISCRETE_TABLE_ALIAS1=A\n", "", false},
      {"an empty library path", "DISCRETE_TABLE_COUNT=1\nDISCRETE_TABLE_ALIAS1=A\n", "", true},
      {"no count", "DISCRETE_TABLE_ALIAS1=A\n", nullptr, true},
      {"a negative count", "DISCRETE_TABLE_COUNT=-3\nDISCRETE_TABLE_ALIAS1=A\n", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(c.tableLines, c.libraryPath ? c.libraryPath : LibraryPath());
    // For this case the ini is still written, then TEVRAINIPATH is moved to a path inside a folder
    // that was never created.
    if (!c.iniFile) corvant::platform::SetEnv("TEVRAINIPATH", (dir_ / "nowhere/Tevra.ini").string());
    Reload();
    EXPECT_EQ(ConfiguredDiscreteTableFiles().GetSize(), 0);
    EXPECT_EQ(ConfiguredDiscreteTableAliases().GetSize(), 0);
    EXPECT_EQ(ConfiguredDiscreteTableTypes().GetSize(), 0);
  }
}

TEST_F(ConfiguredDiscreteTablesTest, AHugeCountIsCapped) {
  // 2000000000 still fits a 32-bit int and no alias lines are given, yet the alias list is filled
  // up to the cap.
  WriteIni("DISCRETE_TABLE_COUNT=2000000000\n", LibraryPath());
  Reload();
  EXPECT_EQ(ConfiguredDiscreteTableAliases().GetSize(), kMaxConfiguredDiscreteTables);
}

TEST_F(ConfiguredDiscreteTablesTest, EveryNewOptimizerSettingsReloadsButACopiedDiscreteRecordDoesNot) {
  WriteIni("DISCRETE_TABLE_COUNT=1\nDISCRETE_TABLE_ALIAS1=E12\n", LibraryPath());
  // Clearing first makes the settings constructor's reload visible, since the size goes back to 1.
  ConfiguredDiscreteTableAliases().RemoveAll();
  const CQXOptimizerSettings settings;
  ASSERT_EQ(ConfiguredDiscreteTableAliases().GetSize(), 1);

  ConfiguredDiscreteTableAliases().RemoveAll();
  // Copying only the discrete record leaves the cleared list at 0, while copying the whole
  // settings object reloads it again.
  const CQXOptimizerDiscreteSettings copy(settings.GetDiscreteSettings());
  EXPECT_EQ(ConfiguredDiscreteTableAliases().GetSize(), 0);

  const CQXOptimizerSettings copiedSettings(settings);
  EXPECT_EQ(ConfiguredDiscreteTableAliases().GetSize(), 1);
}

}  // namespace
