/*
 * Exercises the application object the DocViewTest fixture sets up: its profile kept as an INI
 * file, the recent file list, shell commands and closing the main window. Profile reads and writes
 * go through the app and are compared with the file's text, so the expected strings show key order
 * and format. ProfileFile gives the expected profile path under the fixture's temporary directory.
 * Message boxes are answered from the fixture's queue, and CTestDoc::s_alive counts the live
 * documents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/tests/DocViewFixture.h"

namespace corvant::testing::docview {
namespace {

std::filesystem::path ProfileFile(const TempDir& dir) { return dir / "config" / "corvant" / "DocViewTests.ini"; }

TEST_F(DocViewTest, TheApplicationProfileIsAnIniFileInTheUsersSettingsFolder) {
  EXPECT_EQ(AfxGetApp(), m_app.get());
  EXPECT_STREQ(m_app->m_pszAppName, "DocViewTests");
  // GetProfileInt returns UINT, so a default of -3 comes back as its unsigned wrap.
  EXPECT_EQ(m_app->GetProfileInt("Settings", "Count", -3), static_cast<UINT>(-3));
  EXPECT_EQ(m_app->GetProfileString("Settings", "Name", "none"), "none");
  EXPECT_TRUE(m_app->WriteProfileInt("Settings", "Count", 42));
  EXPECT_TRUE(m_app->WriteProfileString("Settings", "Name", "Corvant"));
  EXPECT_EQ(m_app->GetProfileInt("Settings", "Count", 0), 42u);
  EXPECT_EQ(m_app->GetProfileString("Settings", "Name"), "Corvant");
  // Keys appear in the order they were written, under one section header.
  EXPECT_EQ(ReadFile(ProfileFile(m_dir)), "[Settings]\nCount=42\nName=Corvant\n");
  EXPECT_STREQ(m_app->m_pszProfileName, ProfileFile(m_dir).string().c_str());
  std::string longValue(1000, 'x');
  EXPECT_TRUE(m_app->WriteProfileString("Settings", "Long", longValue.c_str()));
  EXPECT_EQ(m_app->GetProfileString("Settings", "Long").str(), longValue);
  // A null value deletes the key, and a null key deletes the whole section, so Count then reads
  // its default 7.
  EXPECT_TRUE(m_app->WriteProfileString("Settings", "Name", nullptr));
  EXPECT_EQ(m_app->GetProfileString("Settings", "Name", "gone"), "gone");
  EXPECT_TRUE(m_app->WriteProfileString("Settings", nullptr, nullptr));
  EXPECT_EQ(m_app->GetProfileInt("Settings", "Count", 7), 7u);
}

TEST_F(DocViewTest, WithoutXdgConfigHomeTheProfileLivesUnderHome) {
  platform::UnsetEnv("XDG_CONFIG_HOME");
  platform::SetEnv("HOME", (m_dir / "home").string());
  // Clearing the cached profile name makes the next write resolve the path again, now under
  // HOME/.config because XDG_CONFIG_HOME is unset.
  CTestApp::CWinApp* app = m_app.get();
  app->m_pszProfileName = nullptr;
  EXPECT_TRUE(app->WriteProfileInt("S", "K", 1));
  EXPECT_TRUE(std::filesystem::exists(m_dir / "home" / ".config" / "corvant" / "DocViewTests.ini"));
}

TEST_F(DocViewTest, RecentFilesKeepTheNewestFirstWithoutDoubles) {
  // Three slots, all empty until files are added.
  m_app->LoadStdProfileSettings(3);
  CRecentFileList& recent = *m_app->m_pRecentFileList;
  EXPECT_EQ(recent.GetSize(), 3);
  EXPECT_EQ(recent[0], "");
  // Four adds into three slots push /a.tst out.
  for (const char* name : {"/a.tst", "/b.tst", "/c.tst", "/d.tst"}) m_app->AddToRecentFileList(name);
  EXPECT_EQ(recent[0], "/d.tst");
  EXPECT_EQ(recent[1], "/c.tst");
  EXPECT_EQ(recent[2], "/b.tst");
  // The same file under the other separator moves up, in its new spelling.
  m_app->AddToRecentFileList("\\b.tst");
  EXPECT_EQ(recent[0], "\\b.tst");
  EXPECT_EQ(recent[1], "/d.tst");
  EXPECT_EQ(recent[2], "/c.tst");
  EXPECT_EQ(recent[3], "");
  // Removing index 1 shifts /c.tst up and empties the last slot.
  recent.Remove(1);
  EXPECT_EQ(recent[1], "/c.tst");
  EXPECT_EQ(recent[2], "");

  // ExitInstance writes the list, and empty slots are not written, so only File1 and File2 appear.
  m_app->ExitInstance();
  EXPECT_EQ(ReadFile(ProfileFile(m_dir)), "[Recent File List]\nFile1=\\b.tst\nFile2=/c.tst\n");
  // A four-slot list reads the two stored names back and leaves empty strings after them.
  CRecentFileList reread(0, "Recent File List", "File%d", 4);
  reread.ReadList();
  EXPECT_EQ(reread[0], "\\b.tst");
  EXPECT_EQ(reread[1], "/c.tst");
  EXPECT_EQ(reread[2], "");
}

TEST_F(DocViewTest, OpenedFilesJoinTheRecentFileList) {
  m_app->LoadStdProfileSettings(4);
  std::string path = m_dir.WriteFile("recent.tst", "x").string();
  ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ((*m_app->m_pRecentFileList)[0], path);
}

// FileNothing opens nothing, a default CCommandLineInfo opens a new document, and a parsed path
// opens that file as the active document.
TEST_F(DocViewTest, ShellCommandsOpenNewOrNamedDocumentsOrNothing) {
  CCommandLineInfo nothing;
  nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
  EXPECT_TRUE(m_app->ProcessShellCommand(nothing));
  EXPECT_EQ(CTestDoc::s_alive, 0);

  CCommandLineInfo fresh;
  EXPECT_TRUE(m_app->ProcessShellCommand(fresh));
  EXPECT_EQ(CTestDoc::s_alive, 1);

  std::string path = m_dir.WriteFile("shell.tst", "x").string();
  CCommandLineInfo open;
  AfxParseCommandLine(open, {path});
  EXPECT_TRUE(m_app->ProcessShellCommand(open));
  EXPECT_EQ(CTestDoc::s_alive, 2);
  EXPECT_EQ(m_pMainFrame->GetActiveDocument()->GetPathName(), path);

  // A missing file raises a message box, answered OK from the queue, and the command fails.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  CCommandLineInfo missing;
  AfxParseCommandLine(missing, {(m_dir / "none.tst").string()});
  EXPECT_FALSE(m_app->ProcessShellCommand(missing));

  CCommandLineInfo registration;
  // A parsed -RegServer command makes ProcessShellCommand return false.
  AfxParseCommandLine(registration, {"-RegServer"});
  EXPECT_FALSE(m_app->ProcessShellCommand(registration));
}

TEST_F(DocViewTest, ClosingTheMainWindowClosesEveryDocumentAndEndsTheLoop) {
  CDocument* modified = OpenNew();
  OpenNew();
  modified->SetModifiedFlag();
  // Only the modified document asks; Cancel keeps both documents and the main window.
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  m_pMainFrame->SendMessage(WM_CLOSE);
  EXPECT_EQ(CTestDoc::s_alive, 2);
  EXPECT_EQ(m_app->m_pMainWnd, m_pMainFrame);

  // No discards the changes, so both documents and the frame go, m_pMainWnd is cleared and WM_QUIT
  // is posted.
  m_interaction.QueueMessageBoxAnswer(IDNO);
  m_pMainFrame->SendMessage(WM_CLOSE);
  EXPECT_EQ(CTestDoc::s_alive, 0);
  EXPECT_EQ(m_app->m_pMainWnd, nullptr);
  EXPECT_FALSE(IsWindow(m_hMainFrame));
  // The main window's end asked the loop to stop.
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace corvant::testing::docview
