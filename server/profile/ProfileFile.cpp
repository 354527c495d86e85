/*
 * Turns a profile's path into its contents, and a text back into the file, by wrapping the
 * platform read and replace calls and the parser. Each failure comes back as one message that
 * names the path. ReadProfileFile is the read followed by the parse, and callers that cache texts
 * call the two steps apart.
 */
#include "server/profile/ProfileFile.h"

#include <cstring>
#include <filesystem>

#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {

std::optional<std::string> ReadProfileText(const std::string& nativePath, std::string& error, const ReadStop& stop) {
  // The read stops at the size cap and when the stop answers true; either way it yields no text.
  std::optional<std::string> text = platform::ReadFileContents(nativePath, kMaxProfileSize, stop);
  if (!text) error = "Cannot read the profile " + nativePath + ": " + platform::FileErrorText(GetLastError());
  return text;
}

bool ParseProfileText(std::string_view text, const std::string& nativePath, ProfileContents& contents,
                      std::string& error, const ReadStop& stop) {
  std::string fault;
  // The parse gets the profile's own folder so that a relative design path in the text resolves
  // against it.
  if (ParseProfile(text, platform::FolderOf(nativePath), contents, fault, stop)) return true;
  error = "Cannot read the profile " + nativePath + ": " + fault;
  return false;
}

bool ReadProfileFile(const std::string& nativePath, ProfileContents& contents, std::string& error) {
  const std::optional<std::string> text = ReadProfileText(nativePath, error);
  return text && ParseProfileText(*text, nativePath, contents, error);
}

bool WriteProfileText(const std::string& nativePath, const std::string& text, platform::ReplaceSteps& steps,
                      std::string& error) {
  // The replace returns a system error code instead of leaving it as the last error; only
  // ERROR_SUCCESS means written.
  DWORD result = platform::ReplaceOwnFile(nativePath, text, steps);
  if (result == ERROR_SUCCESS) return true;
  error = "Cannot write the profile " + nativePath + ": " + platform::FileErrorText(result);
  return false;
}

}  // namespace corvant::server
