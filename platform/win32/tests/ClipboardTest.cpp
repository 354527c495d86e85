/*
 * Tests movable global memory blocks and the text clipboard built on them. A block filled by
 * TextBlock is handed over with SetClipboardData between OpenClipboard and CloseClipboard, and
 * ReadClipboardText opens the clipboard again to read it back. Only one thread can hold the
 * clipboard at a time, and it refuses CF_UNICODETEXT.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/win32/Clipboard.h"
#include "platform/win32/GlobalMemory.h"

namespace corvant::testing {
namespace {

HGLOBAL TextBlock(const char* text) {
  // The block is zeroed and longer than the text, so copying the text without its terminator still
  // leaves it ending in NUL.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::strlen(text) + 2);
  std::memcpy(GlobalLock(block), text, std::strlen(text));
  GlobalUnlock(block);
  return block;
}

std::string ReadClipboardText() {
  std::string text;
  // "<closed>" tells a failed open apart from an open clipboard without text, which gives "".
  if (!OpenClipboard(nullptr)) return "<closed>";
  if (HANDLE block = GetClipboardData(CF_TEXT)) text = static_cast<const char*>(GlobalLock(block));
  CloseClipboard();
  return text;
}

TEST(GlobalMemory, BlocksKnowTheirSizeAndStartZeroedWhenAsked) {
  HGLOBAL block = GlobalAlloc(GHND, 10);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 10u);
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
}

TEST(Clipboard, TextPutOnTheClipboardReadsBack) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL block = TextBlock("row 1\r\nrow 2\r\n");
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(ReadClipboardText(), "row 1\r\nrow 2\r\n");
}

TEST(Clipboard, NeedsToBeOpenAndRefusesOtherFormats) {
  HGLOBAL block = TextBlock("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  CloseClipboard();
  // The clipboard refused the block, so freeing it is still the test's job.
  GlobalFree(block);
}

TEST(Clipboard, OneThreadAtATimeHasItOpen) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  BOOL otherOpened = TRUE;
  // The other thread's open fails while this thread holds the clipboard, and succeeds once it is
  // closed.
  std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(otherOpened);
  CloseClipboard();
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);
}

}  // namespace
}  // namespace corvant::testing
