#pragma once
// Reading a profile file whole and replacing it safely.

#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/FileContents.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/ReadStop.h"

namespace corvant::server {

// Profiles longer than this are refused rather than read: the contents of
// one take several times its size in memory. A run history of a few hundred
// thousand runs fits.
constexpr std::size_t kMaxProfileSize = 256u << 20;

// Reads and parses the profile at the native path; false with a text naming
// the file and the fault. Nothing is changed on disk, and `contents` only on
// success.
bool ReadProfileFile(const std::string& nativePath, ProfileContents& contents, std::string& error);
// The two steps of ReadProfileFile: the file's text, and the profile in the
// text read from that path. Each gives up when the stop answers true.
std::optional<std::string> ReadProfileText(const std::string& nativePath, std::string& error,
                                           const ReadStop& stop = {});
bool ParseProfileText(std::string_view text, const std::string& nativePath, ProfileContents& contents,
                      std::string& error, const ReadStop& stop = {});

// Writes the document by the safe-save steps; false with a text naming the
// file and the fault. The old file stays whole when any step before the
// rename fails. The server writes only the files the program makes for
// itself (the working copy beside the profile, a private copy), so a link in
// the file's place is refused rather than written through.
bool WriteProfileText(const std::string& nativePath, const std::string& text, platform::ReplaceSteps& steps,
                      std::string& error);

}  // namespace corvant::server
