#pragma once
// Whole-file reads and all-or-nothing replacement, for the small text files
// the layer keeps (ini files, registry hives).

#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

namespace corvant::platform {

// Files beyond this size are refused rather than read into memory.
constexpr std::size_t kMaxTextFileSize = 64u << 20;

// The file's bytes, or nullopt with the last error set (ERROR_FILE_NOT_FOUND
// when there is no file).
std::optional<std::string> ReadFileContents(const std::string& nativePath);

// Writes the whole text to the descriptor, going on after short writes and
// interrupted calls; false when the descriptor refuses the rest.
bool WriteAll(int fd, std::string_view text);

// Replaces the file's contents so that a crash leaves either the old or the
// new file, never a mix: the text goes into a new file beside the target,
// which is then renamed over it, and the folder is synced. An existing target
// keeps its permission bits and owner; a symbolic link keeps pointing at the
// file it names, which is the one replaced. Returns ERROR_SUCCESS or a Win32
// code.
DWORD ReplaceFileContents(const std::string& nativePath, std::string_view contents);

}  // namespace corvant::platform
