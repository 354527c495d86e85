/*
 * Tests the About dialog against a temporary registry folder and a recording interaction layer
 * that answers modal dialogs and message boxes and records the programs started. Run queues one
 * press per button and calls inspect only when the first answer fires, while the dialog is open,
 * so every check sees the live window before anything is pressed. The tests cover the title,
 * version, notice and build-date texts, the icon and bitmap, the owner and organisation values
 * read from the CurrentVersion key, and the Version Information button. That button starts a
 * viewer program, from the installation root or relative to the program folder, and shows a
 * warning box if the viewer cannot start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "core/dialogs/ZWAboutDlg.h"
#include "core/tests/FrameworkTestSupport.h"
#include "environment/VersionStrings.h"
#include "foundation/ini/InstallRoot.h"
#include "messages/CatalogMessage.h"
#include "messages/CatalogPrefixes.h"
#include "messages/tests/MessageTestSupport.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/Static.h"
#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Registry.h"

namespace {

using corvant::core::testing::SourceCatalogs;
using corvant::testing::ScopedEnvironment;
using corvant::testing::TempDir;

std::string ItemText(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  // Converts the item's text to std::string so it compares directly with the expected strings.
  return text.str();
}

class AboutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::core::testing::EnsureGui();
    // Each test gets a fresh TempDir for the registry, so values written by one test cannot leak
    // into another. The first check of the owner test relies on this when it expects an empty
    // owner.
    corvant::platform::SetEnv("CORVANT_REGISTRY_DIR", registry_.Path().string());
  }

  // Runs the About box; inspect sees it open, then the buttons are pressed.
  void Run(const std::function<void(CWnd&)>& inspect, std::initializer_list<int> presses = {IDOK}) {
    // The flag is captured by value at queue time, so only the first queued answer runs inspect.
    // Later answers just press their button.
    bool first = true;
    for (int press : presses) {
      interaction_.QueueDialogAnswer(press, [&, first](corvant::platform::ModalDialog& modal) {
        if (!first) return;
        CWnd* dialog = corvant::mfc::ModalWindow(modal);
        ASSERT_NE(dialog, nullptr);
        inspect(*dialog);
      });
      first = false;
    }
    CZWAboutDlg about;
    // DoModal must return IDOK, so the last press in every list has to be one that closes the
    // dialog with IDOK.
    EXPECT_EQ(about.DoModal(), IDOK);
  }

  static void SetCurrentVersionValue(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                             KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size includes the terminating null that REG_SZ data carries.
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }

  ScopedEnvironment environment_;
  TempDir registry_;
  SourceCatalogs catalogs_;
  corvant::testing::ProcessRecordingInteraction interaction_;
};

TEST_F(AboutDlgTest, ShowsTheTitleVersionOwnerNoticesAndBuildDate) {
  SetCurrentVersionValue("RegisteredOwner", "Ada Lovelace");
  SetCurrentVersionValue("RegisteredOrganization", "Analytical Engines Ltd");
  std::string version;
  GetProductVersionText(version);
  Run([&](CWnd& dialog) {
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "About Corvant");
    EXPECT_EQ(ItemText(dialog, 26809), "Corvant");
    EXPECT_EQ(ItemText(dialog, 26810), version);
    // The version text must also contain the build stamp's version, not just match whatever
    // GetProductVersionText produced.
    EXPECT_NE(ItemText(dialog, 26810).find(BuildVersionStamp().version), std::string::npos);
    EXPECT_EQ(ItemText(dialog, 26811), "Copyright (C) the Corvant authors. All rights reserved.");
    EXPECT_EQ(ItemText(dialog, 26815), "Ada Lovelace");
    EXPECT_EQ(ItemText(dialog, 26816), "Analytical Engines Ltd");
    EXPECT_FALSE(ItemText(dialog, 26817).empty());
    // The build date follows the __DATE__ layout, with the day padded by a space, then a tab, then
    // the __TIME__ layout.
    EXPECT_TRUE(std::regex_match(ItemText(dialog, CZWAboutDlg::kBuildDateId),
                                 std::regex("[A-Z][a-z]{2} [ 123][0-9] [0-9]{4}\t[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << ItemText(dialog, CZWAboutDlg::kBuildDateId);
    EXPECT_NE(static_cast<CStatic*>(dialog.GetDlgItem(26808))->GetIcon(), nullptr);
    EXPECT_NE(static_cast<CStatic*>(dialog.GetDlgItem(26844))->GetBitmap(), nullptr);
  });
}

TEST_F(AboutDlgTest, RegisteredValuesThatDoNotFitOrAreMissingAreEmpty) {
  // With no value written yet the owner reads as empty. A 79-character owner is returned whole,
  // but an 80-character organisation reads as empty, so the length limit falls between those two
  // sizes.
  EXPECT_EQ(CZWAboutDlg::GetRegisteredOwner(), "");
  SetCurrentVersionValue("RegisteredOwner", std::string(79, 'o'));
  SetCurrentVersionValue("RegisteredOrganization", std::string(80, 'x'));
  EXPECT_EQ(CZWAboutDlg::GetRegisteredOwner(), std::string(79, 'o'));
  EXPECT_EQ(CZWAboutDlg::GetRegisteredOrganization(), "");
}

class AboutVersionInfoTest : public AboutDlgTest {
 protected:
  void SetUp() override {
    AboutDlgTest::SetUp();
    // The installation library answers only once it is initialised.
    QueryInstallRoot();
  }
  void PressVersionInfo() {
    // Presses the Version Information button first, which must leave the dialog open, then IDOK
    // closes it.
    Run([](CWnd&) {}, {CZWAboutDlg::kVersionInfoId, IDOK});
  }
  TempDir root_;
};

TEST_F(AboutVersionInfoTest, StartsTheViewerOfTheInstallationOnTheProgram) {
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", root_.Path().string());
  PressVersionInfo();
  ASSERT_EQ(interaction_.started.size(), 1u);
  // With a root set, the viewer is root/tools/bin/versionviewer, and its only argument is this
  // module's file name.
  EXPECT_EQ(interaction_.started[0].program, (root_.Path() / "tools" / "bin" / "versionviewer").string());
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{corvant::platform::ModuleFileName()});
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(AboutVersionInfoTest, WithoutAnInstallationRootTheViewerIsLookedForBesideTheProgramsFolder) {
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", "");
  PressVersionInfo();
  ASSERT_EQ(interaction_.started.size(), 1u);
  // With an empty root, the path is built as plain text onto ProgramFolder(), not normalised.
  EXPECT_EQ(interaction_.started[0].program, ProgramFolder() + "../bin/versionviewer");
  EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{corvant::platform::ModuleFileName()});
}

TEST_F(AboutVersionInfoTest, AViewerThatDoesNotStartIsReportedWithTheVersionInformationCaption) {
  interaction_.startSucceeds = false;
  interaction_.QueueMessageBoxAnswer(IDOK);
  PressVersionInfo();
  ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
  const auto& box = interaction_.MessageBoxes()[0];
  // rfind at position 0 checks that the text starts with this prefix. The rest of the text names
  // the viewer and its tools\bin folder.
  EXPECT_EQ(box.text.rfind("Unable to retrieve version information.\n", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("versionviewer"), std::string::npos);
  EXPECT_NE(box.text.find("tools\\bin"), std::string::npos);
  std::string caption;
  // The caption must be catalog message 2176, taken from the catalog rather than written out here.
  GetCatalogMessageText(caption, kCorvantCatalog, 2176);
  EXPECT_EQ(box.caption, caption);
  EXPECT_NE(box.caption.find("Version Information"), std::string::npos);
  EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONWARNING);
}

}  // namespace
