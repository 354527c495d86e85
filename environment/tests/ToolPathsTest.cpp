/*
 * Checks that SetUpToolPaths puts the installation's Tcl and Java folders at the front of PATH and
 * clears TCL_LIBRARY and TK_LIBRARY. Each test starts from a fixed short PATH with no Tcl
 * override, inside a ScopedEnvironment that restores the real environment afterwards.
 */
#include "environment/ToolPaths.h"

#include <gtest/gtest.h>

#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace {

using corvant::platform::GetEnv;
using corvant::platform::SetEnv;
using corvant::platform::UnsetEnv;

class ToolPathsTest : public ::testing::Test {
 protected:
  ToolPathsTest() {
    // A known PATH keeps the expected strings exact.
    SetEnv("PATH", "/usr/bin:/bin");
    UnsetEnv("NVS_KELVO_TCL_PATH");
  }
  corvant::testing::ScopedEnvironment env_;
};

TEST_F(ToolPathsTest, TheInstallationsTclAndJavaFoldersComeFirst) {
  SetUpToolPaths("/opt/kv");
  EXPECT_EQ(GetEnv("PATH"), "/opt/kv/tools/tcltk/8.4/bin:/opt/kv/tools/jre/bin/client:/usr/bin:/bin");
}

TEST_F(ToolPathsTest, TheTclFolderCanBeNamedByTheEnvironment) {
  // A non-empty override replaces the installation's Tcl folder. An empty value falls back to it,
  // as the second call shows.
  SetEnv("NVS_KELVO_TCL_PATH", "/my/tcl");
  SetUpToolPaths("/opt/kv");
  EXPECT_EQ(GetEnv("PATH"), "/my/tcl:/opt/kv/tools/jre/bin/client:/usr/bin:/bin");
  SetEnv("NVS_KELVO_TCL_PATH", "");
  SetEnv("PATH", "/bin");
  SetUpToolPaths("/opt/kv");
  EXPECT_EQ(GetEnv("PATH"), "/opt/kv/tools/tcltk/8.4/bin:/opt/kv/tools/jre/bin/client:/bin");
}

TEST_F(ToolPathsTest, TheTclAndTkLibrariesAreForgotten) {
  SetEnv("TCL_LIBRARY", "/elsewhere/tcl");
  SetEnv("TK_LIBRARY", "/elsewhere/tk");
  SetUpToolPaths("/opt/kv");
  EXPECT_FALSE(GetEnv("TCL_LIBRARY"));
  EXPECT_FALSE(GetEnv("TK_LIBRARY"));
}

TEST_F(ToolPathsTest, NothingChangesWithoutARootOrASearchPath) {
  SetEnv("TCL_LIBRARY", "/elsewhere/tcl");
  // With a null root nothing changes, not even TCL_LIBRARY.
  SetUpToolPaths(nullptr);
  EXPECT_EQ(GetEnv("PATH"), "/usr/bin:/bin");
  EXPECT_EQ(GetEnv("TCL_LIBRARY"), "/elsewhere/tcl");
  // Without PATH, none is created and the library variables are left alone.
  UnsetEnv("PATH");
  SetUpToolPaths("/opt/kv");
  EXPECT_FALSE(GetEnv("PATH"));
  EXPECT_EQ(GetEnv("TCL_LIBRARY"), "/elsewhere/tcl");
}

}  // namespace
