// Feeds arbitrary bytes to the profile reader. Whatever it accepts must
// write back to a document that reads again to the same text: a profile the
// server opened can always be saved and reopened.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvant::server;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ProfileContents contents;
  std::string error;
  if (!ParseProfile(text, "/profiles", contents, error)) return 0;
  std::string written = FormatProfile(contents, "/profiles");
  ProfileContents reread;
  if (!ParseProfile(written, "/profiles", reread, error)) std::abort();
  if (FormatProfile(reread, "/profiles") != written) std::abort();
  return 0;
}
