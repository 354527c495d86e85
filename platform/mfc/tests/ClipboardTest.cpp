/*
 * Checks that a COleDataSource puts its text on the Qt system clipboard, that OpenClipboard and
 * GetClipboardData read the same text back, and that the clipboard cannot be opened from a thread
 * other than the GUI thread.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>
#include <thread>

#include "platform/mfc/OleDataSource.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/GlobalMemory.h"

namespace corvant::testing {
namespace {

HGLOBAL TextBlock(const char* text) {
  // Two bytes past the text, zero-filled, so the copied characters end with a terminator.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, std::strlen(text) + 2);
  std::memcpy(GlobalLock(block), text, std::strlen(text));
  GlobalUnlock(block);
  return block;
}

TEST(QtClipboard, ADataSourceSetsTheSystemClipboardAndTheWin32FunctionsReadIt) {
  TestApplication();
  auto* source = new COleDataSource;
  source->CacheGlobalData(CF_TEXT, TextBlock("first\r\n"));
  // A second block for the same format replaces the first, so the clipboard gets the later text.
  source->CacheGlobalData(CF_TEXT, TextBlock("a\r\nb\r\n"));
  source->SetClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\n");

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "a\r\nb\r\n");
  CloseClipboard();

  // A second source replaces (and frees) the first.
  auto* next = new COleDataSource;
  next->CacheGlobalData(CF_TEXT, TextBlock("c"));
  next->SetClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "c");
}

TEST(QtClipboard, IsNotAvailableOffTheGuiThread) {
  TestApplication();
  // Starts TRUE so the check sees what OpenClipboard returned on the other thread.
  BOOL opened = TRUE;
  std::thread([&] { opened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace corvant::testing
