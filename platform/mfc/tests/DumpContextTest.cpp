/*
 * Checks that a context with no stream keeps what is written, a null string adding nothing, and
 * one with a stream writes through.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/mfc/DumpContext.h"

TEST(DumpContext, KeepsTheTextOrWritesItThrough) {
  CDumpContext kept;
  kept << "row " << CString("7") << ": " << -12 << static_cast<const char*>(nullptr) << "\r\n";
  EXPECT_EQ(kept.GetText(), "row 7: -12\r\n");

  std::ostringstream stream;
  CDumpContext through(&stream);
  through << "a" << 5;
  through.Flush();
  EXPECT_EQ(stream.str(), "a5");
  EXPECT_EQ(through.GetText(), "");
}
