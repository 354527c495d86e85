#pragma once
// Finding a file along a list of folders, the way the Win32 path search does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

// Looks for fileName (with the extension appended when the name has none) in
// each folder of the ";"-separated path list, or, for a null list, in the
// standard order: the program's folder, the current folder, then each folder
// of $PATH. A name with a folder of its own ("/x/a.txt", "D:\x\a.txt") is only
// tried as it is; one starting with "./" or "../" only below the current
// folder. Answers with the length of the full path copied into the buffer, or
// the size needed (with the terminator) when it does not fit; filePart, when
// given, then points at the file name inside the buffer. 0 with
// ERROR_FILE_NOT_FOUND when the file is nowhere.
DWORD SearchPath(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);

namespace corvant::platform {

// The standard order's folders, in native form.
std::vector<std::string> StandardSearchFolders();
// The full native path of the first match; the folders are program paths.
std::optional<std::string> FindInFolders(const std::vector<std::string>& folders, std::string_view fileName);

}  // namespace corvant::platform
