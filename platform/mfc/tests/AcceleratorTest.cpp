/*
 * Checks the accelerator-table reader and how key presses become commands in the document-view
 * frames. The reader's test parses a text, inspects the entries it made, and then feeds in texts
 * that must be refused with a given reason. The fixture loads the main window's table while a
 * preferred accelerator resource is in place, and it gives the document template a table built in
 * code. Each test sends Qt key events to a window's widget and compares the log of the handlers
 * that ran.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/tests/DocViewFixture.h"

namespace corvant::testing::docview {
namespace {

// Sizes the vector from the entry count CopyAcceleratorTable gives for a null buffer, then copies
// that many entries into it.
std::vector<ACCEL> EntriesOf(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  return entries;
}

// One 'key' line per entry; the '#' line and the blank line add no entries, and the command may be
// decimal or hex, as 0x9C40 is 40000.
TEST(AcceleratorResource, ReadsOneKeyALineAndRefusesWhatDoesNotRead) {
  std::string error;
  HACCEL table = mfc::ParseAcceleratorText("# keys\nkey Ctrl+O 57601\n\nkey Shift+F5 0x9C40\n", &error);
  ASSERT_NE(table, nullptr) << error;
  const std::vector<ACCEL> entries = EntriesOf(table);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].cmd, 57601);
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[1].key, VK_F5);
  EXPECT_EQ(entries[1].cmd, 40000);
  DestroyAcceleratorTable(table);

  // Only the empty text is refused as a whole; every other reason names its line. A missing
  // command, a command of 0 and an unknown modifier all give the same reason, and keys compare
  // without regard to case, so f1 repeats F1.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "the table has no keys"},
      {"key Ctrl+O\n", "line 1: key needs a key such as Ctrl+O and a command id"},
      {"key Ctrl+Q 0\n", "line 1: key needs a key such as Ctrl+O and a command id"},
      {"key Hyper+O 1\n", "line 1: key needs a key such as Ctrl+O and a command id"},
      {"key F1 1\nkey f1 2\n", "line 2: key f1 given twice"},
      {"button 1\n", "line 1: unknown keyword button"},
  };
  for (const auto& c : cases) {
    // Cleared so each expected reason is compared with what this case alone wrote.
    error.clear();
    EXPECT_EQ(mfc::ParseAcceleratorText(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

// The main window's table and the template's, with a key event coming in
// through a window's widget as the keyboard sends it.
class AcceleratorTest : public DocViewTest {
 protected:
  AcceleratorTest() {
    // The preferred resources live only for the constructor, so the main window's table must be
    // loaded here, and table 1 is not found among them.
    PreferredResources keys({{RT_ACCELERATOR, "7128", "key Ctrl+J 40004\nkey F6 40003\n"}});
    EXPECT_TRUE(m_pMainFrame->LoadAccelTable(MAKEINTRESOURCE(kMainFrameId)));
    EXPECT_FALSE(m_pMainFrame->LoadAccelTable(MAKEINTRESOURCE(1))) << "no such table";
    const ACCEL shared[] = {{FVIRTKEY, VK_F5, kCmdEveryone}, {FVIRTKEY, VK_F6, kCmdDocFrameApp}};
    m_pTemplate->m_hAccelTable = CreateAcceleratorTable(shared, 2);
  }
  ~AcceleratorTest() override { DestroyAcceleratorTable(m_pMainFrame->m_hAccelTable); }

  static void Press(CWnd* wnd, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(wnd->GetWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(wnd->GetWidget(), &release);
  }
};

TEST_F(AcceleratorTest, TheMainWindowsKeysGiveItsCommandsAndOtherKeysNothing) {
  Press(m_pMainFrame, Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(Log(), std::vector<std::string>{"app"});
  Log().clear();
  // Ctrl+J gives a command only with exactly Ctrl held: plain J, Ctrl+Shift+J and the template's
  // F5 give nothing.
  Press(m_pMainFrame, Qt::Key_J);
  Press(m_pMainFrame, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  Press(m_pMainFrame, Qt::Key_F5);
  EXPECT_TRUE(Log().empty()) << "F5 is the documents' key; no document is open";
}

TEST_F(AcceleratorTest, KeysTypedInAnotherTopLevelWindowStayThere) {
  // A window of its own, as a dialog is: its keys are its own (Ctrl+C in
  // its edit copies there), even while a document is open.
  ASSERT_NE(OpenNew(), nullptr);
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CWnd edit;
  ASSERT_TRUE(edit.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &dialog, 1));
  Press(&edit, Qt::Key_J, Qt::ControlModifier);
  Press(&edit, Qt::Key_F5);
  EXPECT_TRUE(Log().empty());
  edit.DestroyWindow();
  dialog.DestroyWindow();
}

TEST_F(AcceleratorTest, ADocumentWindowsKeysComeFirstAndReachItsViewThroughTheMainWindow) {
  CDocument* document = OpenNew();
  ASSERT_NE(document, nullptr);
  CTestView* view = FirstView(document);
  ASSERT_NE(view, nullptr);
  // F5 is only in the template's table, and its command is handled by the view.
  Press(view, Qt::Key_F5);
  EXPECT_EQ(Log(), std::vector<std::string>{"view"});
  Log().clear();
  // F6 is in both tables: the document window's wins, and the command goes
  // the document's way before the frame's.
  Press(view, Qt::Key_F6);
  EXPECT_EQ(Log(), std::vector<std::string>{"doc"});
  Log().clear();
  // With the focus outside the document window its keys still count.
  Press(m_pMainFrame, Qt::Key_F5);
  Press(view, Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(Log(), (std::vector<std::string>{"view", "app"}));
}

TEST_F(AcceleratorTest, AChildFramesOwnTableReplacesItsTemplates) {
  CDocument* document = OpenNew();
  ASSERT_NE(document, nullptr);
  CFrameWnd* child = FrameOf(document);
  ASSERT_NE(child, nullptr);
  const ACCEL own{FVIRTKEY, VK_F5, kCmdFrameApp};
  // The frame's own table maps F5 to kCmdFrameApp, and the log shows the frame's handler instead
  // of the view's.
  child->m_hAccelTable = CreateAcceleratorTable(&own, 1);
  Press(FirstView(document), Qt::Key_F5);
  EXPECT_EQ(Log(), std::vector<std::string>{"frame"});
  // Destroyed and then cleared, so the frame holds no handle to a destroyed table.
  DestroyAcceleratorTable(child->m_hAccelTable);
  child->m_hAccelTable = nullptr;
}

}  // namespace
}  // namespace corvant::testing::docview
