#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/win32/FileContents.h"

namespace corvant::platform {
namespace {

TEST(WriteAll, DeliversATextLargerThanThePipeHoldsAndRefusesAReadOnlyDescriptor) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text(1u << 20, 'x');
  std::string received;
  std::thread reader([&] {
    char block[4096];
    ssize_t got = 0;
    while ((got = ::read(ends[0], block, sizeof block)) > 0) received.append(block, static_cast<std::size_t>(got));
  });
  EXPECT_TRUE(WriteAll(ends[1], text));
  EXPECT_FALSE(WriteAll(ends[0], "refused")) << "the read end takes no writes";
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(received, text);
}

}  // namespace
}  // namespace corvant::platform
