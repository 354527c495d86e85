// The diagnostic trace dump: switched by the registry, written to a private
// file in the user's state folder, never through a link.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/system/ZWRegKey.h"
#include "model/PPlotTraceFile.h"
#include "model/QXPPlotData.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

using corvant::testing::ReadFile;
using corvant::testing::ScopedEnvironment;
using corvant::testing::ScriptedInteraction;
using corvant::testing::TempDir;

// Registry key under HKEY_LOCAL_MACHINE whose TRACE DWORD switches the dump; as the tests below
// show, only the value 1 turns it on.
constexpr const char* kTraceKey = "SOFTWARE\\Norvane\\Tessary\\16.6.0\\ProductConfiguration\\Corvanta";

class TraceDumpTest : public ::testing::Test {
 protected:
  // Both variables point into this test's temporary folder, so the registry and the state folder
  // holding tracedata.txt start empty for every test.
  void SetUp() override {
    corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", (dir_ / "registry").string());
    corvant::platform::SetEnv("CORVANT_WINDOWS_DIR", (dir_ / "state").string());
  }

  // ASSERT inside a void helper returns only from the helper; the failure is still reported, but
  // the test goes on.
  void SetTraceSwitch(DWORD value) {
    CZWRegKey key;
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, kTraceKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(value, "TRACE"), ERROR_SUCCESS);
  }

  std::filesystem::path TraceFile() const { return dir_ / "state" / "tracedata.txt"; }

  // Holds one parameter in use with three run values, one parameter with state 0 and one
  // measurement with state 0. The expected dump shows that parameter as "Not Used" and "No Data",
  // while the measurement is still dumped as used with its value.
  static CQXPPlotData DataWithItems() {
    CQXPPlotData data;
    CQXPPlotParameterData used;
    used.SetRefDes("r1");
    used.SetParamName("r");
    used.SetRunValues({CZWDoubleEx(1.0, 14), CZWDoubleEx(2.0, 14), CZWDoubleEx(3.0, 14)});
    data.AddParameter(used);
    CQXPPlotParameterData unused;
    unused.SetRefDes("c1");
    unused.SetParamName("c");
    unused.GetState() = 0;
    data.AddParameter(unused);
    CQXPPlotMeasurementData measurement;
    measurement.SetProfileName("tran");
    measurement.SetName("m");
    measurement.GetState() = 0;
    measurement.SetRunValues({CZWDoubleEx(0.25, 14)});
    data.AddMeasurement(measurement);
    return data;
  }

  ScopedEnvironment environment_;
  TempDir dir_;
  ScriptedInteraction interaction_;
};

// Both 0 and 2 leave the dump off, and WriteTraceDump still returns 1. A registry without the key
// is off too, and no trace file is ever made.
TEST_F(TraceDumpTest, SwitchedOffWritesNothing) {
  for (DWORD value : {0u, 2u}) {
    SetTraceSwitch(value);
    CQXPPlotData data = DataWithItems();
    EXPECT_FALSE(data.IsTraceDumpOn());
    EXPECT_EQ(data.WriteTraceDump("hello"), 1);
  }
  corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", (dir_ / "empty-registry").string());
  EXPECT_FALSE(CQXPPlotData().IsTraceDumpOn());
  EXPECT_FALSE(std::filesystem::exists(TraceFile()));
}

TEST_F(TraceDumpTest, AppendsTextsAndItemDumps) {
  SetTraceSwitch(1);
  CQXPPlotData data = DataWithItems();
  ASSERT_TRUE(data.IsTraceDumpOn());
  EXPECT_TRUE(CQXPPlotData(data).IsTraceDumpOn());
  // Texts are written with a newline added, while an empty text writes the item dumps in its
  // place; the copy made on the line above keeps the switch on.
  EXPECT_EQ(data.WriteTraceDump("first"), 1);
  EXPECT_EQ(data.WriteTraceDump(""), 1);
  EXPECT_EQ(data.WriteTraceDump("last"), 1);
  EXPECT_EQ(ReadFile(TraceFile()),
            "first\n"
            "\nr1::r \nIs Used \n3 \n1 2 3 "
            "\nc1::c \nNot Used \nNo Data "
            "\ntran::m \nIs Used \n1 \n0.25 "
            "last\n");
  // The file is created readable and writable by its owner only, and no message box appears when
  // writing succeeds.
  EXPECT_EQ(std::filesystem::status(TraceFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(TraceDumpTest, ALinkInTheFilesPlaceIsRefusedAndReported) {
  SetTraceSwitch(1);
  const auto target = dir_.WriteFile("elsewhere.txt", "untouched");
  std::filesystem::create_directories(TraceFile().parent_path());
  std::filesystem::create_symlink(target, TraceFile());
  // An answer is queued for the message box that the refused write raises, so the scripted
  // interaction has a reply ready.
  interaction_.QueueMessageBoxAnswer(1);
  CQXPPlotData data = DataWithItems();
  // The call still returns 1 while the linked file keeps its text, and the single message names
  // tracedata.txt.
  EXPECT_EQ(data.WriteTraceDump("secret"), 1);
  EXPECT_EQ(ReadFile(target), "untouched");
  ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction_.MessageBoxes()[0].text.find("tracedata.txt"), std::string::npos);
}

TEST_F(TraceDumpTest, OnlyRegularFilesAreWritten) {
  const auto folder = dir_ / "a-folder";
  std::filesystem::create_directories(folder);
  // AppendToTraceFile accepts only a regular file, so it returns false for a folder, a FIFO and an
  // empty path.
  EXPECT_FALSE(corvant::model::AppendToTraceFile(folder.string(), "x"));
  const auto fifo = dir_ / "a-fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(corvant::model::AppendToTraceFile(fifo.string(), "x"));  // and does not wait for a reader
  EXPECT_FALSE(corvant::model::AppendToTraceFile("", "x"));
}

}  // namespace
