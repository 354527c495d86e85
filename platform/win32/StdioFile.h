#pragma once
// A C stream that closes itself, opened on a path in the program's form
// (either separator, an optional drive letter; see PathName.h).

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace corvant::platform {

struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// The file opened with the fopen mode; null when it cannot be opened. A
// mode that only reads refuses a FIFO, a device or a socket at once (null,
// with the last error ERROR_BAD_FILE_TYPE).
StdioFile OpenStdioFile(const std::string& path, const char* mode);

// Writes the whole text and flushes it to the file at once; false, with
// errno telling why, when the file did not take all of it (a full disk).
bool WriteAndFlush(std::FILE* file, std::string_view text);

}  // namespace corvant::platform
