/*
 * Checks how message catalogs are registered per prefix. Either the first raise or an explicit
 * LoadCatalogs reads every file for that prefix from the folder chosen by UseCatalogs, and does so
 * once; later calls neither read the files again nor show boxes. A file that cannot be opened,
 * parsed or matched to its prefix gets its own error box, and the other files still register.
 * LoadCatalogs returns false on the call that met such a failure and true afterwards, without
 * retrying the files. The fixture writes six one-message files into a temporary folder.
 */
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "messages/tests/MessageTestSupport.h"
#include "messages/zkErrorManager.h"
#include "platform/install/InstallLibrary.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages::testing {
namespace {

using corvant::testing::TempDir;

constexpr const char* kCorvantFiles[] = {"zkXMRModelData.xml", "zkXMRTevraQX.xml", "zkXMRDiscrete.xml",
                                         "zkXMRCorvCtrlr.xml", "zkXMRMcEngine.xml", "zkXMRSmkCtrl.xml"};

// For example, OneMessage(3002) gives a ZKTVRQX catalog with one information message whose text is
// "message 3002".
std::string OneMessage(unsigned long number) {
  return "<catalog prefix=\"ZKTVRQX\"><message number=\"" + std::to_string(number) +
         "\" type=\"information\"><text>message " + std::to_string(number) + "</text></message></catalog>";
}

class CatalogLoadingTest : public MessageTest {
 protected:
  // Each of the six files defines one message, 3000 + its place.
  void WriteCorvantCatalogs() {
    for (int i = 0; i < 6; ++i) catalogs_.WriteFile(kCorvantFiles[i], OneMessage(3000 + i));
    UseCatalogs(catalogs_.Path());
  }

  TempDir catalogs_;
};

// All three prefixes listed in the coverage table must register from the installed folder without
// raising a box.
TEST_F(CatalogLoadingTest, TheInstalledCatalogsAllRegister) {
  for (const char* prefix : {kCorvantCatalog, kCommonCatalog, kViewerCatalog}) {
    EXPECT_TRUE(zkErrorManager::GetInstance()->LoadCatalogs(prefix)) << prefix;
  }
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(CatalogLoadingTest, APrefixIsLoadedOnceOnItsFirstRaise) {
  WriteCorvantCatalogs();
  std::string text;
  // Fetching 3005 forces the first load of the prefix. After the files are deleted, 3000 still
  // resolves and LoadCatalogs returns true with no box, so the loaded texts stay in memory and the
  // files are not read again.
  ASSERT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 3005), 0);
  for (const char* name : kCorvantFiles) std::filesystem::remove(catalogs_ / name);
  EXPECT_EQ(GetCatalogMessageBody(text, kCorvantCatalog, 3000, 1), 0);
  EXPECT_EQ(text, "message 3000");
  EXPECT_TRUE(zkErrorManager::GetInstance()->LoadCatalogs(kCorvantCatalog));
  EXPECT_TRUE(interaction_.MessageBoxes().empty()) << "nothing is registered again";
}

TEST_F(CatalogLoadingTest, EachFailedFileIsReportedOnceAndTheOthersStillRegister) {
  WriteCorvantCatalogs();
  // The truncated XML breaks file 3001, and the deleted McEngine file takes 3004 away. Two OK
  // answers are queued, one for each box the failures raise.
  catalogs_.WriteFile("zkXMRTevraQX.xml", "<catalog prefix=\"ZKTVRQX\"><message>");
  std::filesystem::remove(catalogs_ / "zkXMRMcEngine.xml");
  interaction_.QueueMessageBoxAnswer(IDOK);
  interaction_.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(zkErrorManager::GetInstance()->LoadCatalogs(kCorvantCatalog));

  const auto& boxes = interaction_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style, MB_OK);
  EXPECT_EQ(boxes[0].helpId, 0u);
  EXPECT_NE(boxes[0].text.find("\"zkXMRTevraQX.xml\" is not valid at line 1"), std::string::npos) << boxes[0].text;
  // A missing file gives one box holding two YBMSG texts, each ending in a blank line.
  EXPECT_EQ(boxes[1].text,
            "ERROR(YBMSG-1):  Cannot open the message catalog file \"zkXMRMcEngine.xml\".\n\n"
            "ERROR(YBMSG-4):  The message catalog file \"zkXMRMcEngine.xml\" was not registered for ZKTVRQX.\n\n");

  std::string text;
  // 3000, 3002, 3003 and 3005 come from the files that still registered, while 3001, from the
  // broken file, is not found.
  for (unsigned long number : {3000ul, 3002ul, 3003ul, 3005ul}) {
    EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, number), 0) << number;
  }
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 3001), -1);
  // The failed load still marks the prefix as loaded, so this call returns true and adds no box.
  EXPECT_TRUE(zkErrorManager::GetInstance()->LoadCatalogs(kCorvantCatalog));
  EXPECT_EQ(boxes.size(), 2u) << "a failed prefix is not tried again";
}

TEST_F(CatalogLoadingTest, ACatalogOfTheWrongPrefixIsRefused) {
  WriteCorvantCatalogs();
  // The replaced file, which held 3005, declares another prefix. It is refused with one box, but
  // the other files register and the raise of 3000 goes on.
  catalogs_.WriteFile("zkXMRSmkCtrl.xml", "<catalog prefix=\"ZKGENRL\"/>");
  interaction_.QueueMessageBoxAnswer(IDOK);
  std::string text;
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 3000), 0) << "the raise goes on";
  ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction_.MessageBoxes()[0].text.find("belongs to the catalog ZKGENRL, not to ZKTVRQX"),
            std::string::npos);
}

TEST_F(CatalogLoadingTest, APrefixWithoutFilesLoadsNothingAndCountsAsLoaded) {
  // A prefix with no files returns true on both calls and shows no box, yet none of its numbers
  // resolve.
  EXPECT_TRUE(zkErrorManager::GetInstance()->LoadCatalogs("ZKNOSUCH"));
  EXPECT_TRUE(zkErrorManager::GetInstance()->LoadCatalogs("ZKNOSUCH"));
  std::string text;
  EXPECT_EQ(GetCatalogMessageText(text, "ZKNOSUCH", 1), -1);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

TEST_F(CatalogLoadingTest, TheDefaultFolderIsTheInstallationsCatalogFolder) {
  // The test program lives in the build tree's bin folder, so the build tree
  // is its installation root.
  char program[] = "corvant";
  char* argv[] = {program, nullptr};
  int argc = 1;
  nvsInit(&argc, argv);
  // An empty folder plus the manager reset make the next lookup use the default folder. That
  // folder is expected two levels above the program file, under share/Kelvo/XMR/ENU.
  SetMessageCatalogFolder("");
  zkErrorManager::ResetForTesting();
  std::filesystem::path root = std::filesystem::path(platform::ModuleFileName()).parent_path().parent_path();
  // equivalent compares the filesystem entries themselves, so differences in how the paths are
  // spelled do not matter.
  EXPECT_TRUE(std::filesystem::equivalent(MessageCatalogFolder(), root / "share" / "Kelvo" / "XMR" / "ENU"));
  std::string text;
  EXPECT_EQ(GetCatalogMessageText(text, kCorvantCatalog, 2006), 0);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

}  // namespace
}  // namespace corvant::messages::testing
