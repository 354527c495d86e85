#include "server/profile/ProfileFile.h"

#include <cstring>
#include <filesystem>

#include "platform/win32/LastError.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {

namespace {

std::string SystemText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "the file does not exist";
    case ERROR_ACCESS_DENIED:
      return "access is denied";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_INVALID_DATA:
      return "the file is too large";
    default:
      return "system error " + std::to_string(error);
  }
}

}  // namespace

std::string FolderOf(const std::string& nativePath) {
  std::filesystem::path folder = std::filesystem::path(nativePath).parent_path();
  return folder.empty() ? "." : folder.string();
}

bool ReadProfileFile(const std::string& nativePath, ProfileContents& contents, std::string& error) {
  std::optional<std::string> text = platform::ReadFileContents(nativePath);
  if (!text) {
    error = "Cannot read the profile " + nativePath + ": " + SystemText(GetLastError());
    return false;
  }
  std::string fault;
  if (!ParseProfile(*text, FolderOf(nativePath), contents, fault)) {
    error = "Cannot read the profile " + nativePath + ": " + fault;
    return false;
  }
  return true;
}

bool WriteProfileText(const std::string& nativePath, const std::string& text, platform::ReplaceSteps& steps,
                      std::string& error) {
  DWORD result = platform::ReplaceFileContents(nativePath, text, steps);
  if (result == ERROR_SUCCESS) return true;
  error = "Cannot write the profile " + nativePath + ": " + SystemText(result);
  return false;
}

}  // namespace corvant::server
