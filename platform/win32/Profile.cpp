/*
 * Implements the Win32 private-profile calls over IniDocument. Each read loads and parses the
 * whole file named by ProfileFilePath. Each write loads the file, changes the document and
 * replaces the file with ReplaceFileContents under one process-wide mutex. Reads treat an
 * unreadable file as empty, while writes refuse it.
 */
#include "platform/win32/Profile.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/IniDocument.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TextBuffer.h"

namespace corvant::platform {

namespace {

// Serialises this process's read-modify-write cycles, so two threads writing
// the same file do not lose each other's change.
std::mutex writeMutex;

// The file's document, empty when there is no file; nullopt when the file is
// there but cannot be read, so that a write never replaces what it could not see.
std::optional<IniDocument> Load(const std::string& path) {
  auto text = ReadFileContents(path);
  if (text) return IniDocument(*text);
  DWORD error = GetLastError();
  // Only a missing file or folder counts as empty; any other failure, such as a denied read, stops
  // a write.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return IniDocument();
  return std::nullopt;
}

// Readers see an unreadable file as one without keys, so they get their defaults.
IniDocument LoadForReading(const std::string& path) { return Load(path).value_or(IniDocument()); }

// Builds the zero-separated list with a final zero. Names "a" and "bc" make "a\0bc\0", 5
// characters long. A size of 6 or more takes the list whole and returns 5; a size of 4 copies
// "a\0", ends with two zeros and returns 2.
DWORD CopyNameList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  std::string list;
  for (const auto& name : names) {
    list += name;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list still ends with two zeros when there is room.
    if (list.empty() && size >= 2) buffer[1] = '\0';
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A value read, or the default where there was none.
std::string ValueOrDefault(const std::optional<std::string>& value, LPCSTR defaultValue) {
  return value ? *value : std::string(WithoutTrailingBlanks(defaultValue ? defaultValue : ""));
}

bool HoldsLineBreak(LPCSTR text) { return text && std::strpbrk(text, "\r\n"); }

// Names and values that would read back as other lines or other names.
bool IsWritable(LPCSTR section, LPCSTR key, LPCSTR value) {
  // A line break in any name or value would start a new line when the file is written back.
  if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value)) return false;
  // A "]" would end the section header early.
  if (std::strchr(section, ']') || TrimBlanks(section).empty()) return false;
  if (!key) return true;
  std::string_view name = TrimBlanks(key);
  // A key starting with "[" or ";" would read back as a section or a comment, and an "=" would
  // split it into key and value.
  return !name.empty() && name.front() != '[' && name.front() != ';' && name.find('=') == std::string_view::npos;
}

}  // namespace

std::string ProfileFilePath(LPCSTR fileName) {
  std::string_view name = fileName ? fileName : "win.ini";
  // Any drive letter or separator makes a path. Only a bare name goes to the Windows directory,
  // and when that is unknown the bare name stays relative to the current folder.
  bool bare = !HasDriveLetter(name) && name.find_first_of("\\/") == std::string_view::npos;
  if (!bare) return ToNativePath(name);
  std::string folder = WindowsDirectory();
  return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

std::string GetPrivateProfileText(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName) {
  std::optional<std::string> value;
  if (section && key) value = LoadForReading(ProfileFilePath(fileName)).Value(section, key);
  return ValueOrDefault(value, defaultValue);
}

ProfileSections::ProfileSections(LPCSTR fileName, const std::vector<std::string>& sections) {
  // Only a readable file fills the document; otherwise it stays empty and every Text gives the
  // default.
  if (const std::optional<std::string> text = ReadFileContents(ProfileFilePath(fileName)))
    document_ = IniDocument(*text, sections);
}

std::string ProfileSections::Text(LPCSTR section, LPCSTR key, LPCSTR defaultValue) const {
  std::optional<std::string> value;
  if (section && key) value = document_.Value(section, key);
  return ValueOrDefault(value, defaultValue);
}

}  // namespace corvant::platform

using namespace corvant::platform;

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
  if (!buffer || size == 0) return 0;
  if (section && key) {
    return static_cast<DWORD>(CopyTruncated(GetPrivateProfileText(section, key, defaultValue, fileName), buffer, size));
  }
  IniDocument document = LoadForReading(ProfileFilePath(fileName));
  // A null section lists the section names. A section with a null key lists its keys, or nothing
  // when the section is missing.
  if (!section) return CopyNameList(document.SectionNames(), buffer, size);
  return CopyNameList(document.KeyNames(section).value_or(std::vector<std::string>()), buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  auto value = LoadForReading(ProfileFilePath(fileName)).Value(section, key);
  // An empty value counts as missing, so "key=" gives the default rather than 0.
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(LeadingInt(*value));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  // With everything null Windows flushes its cache; there is none here.
  if (!section) return (!key && !value) ? TRUE : FailWith(ERROR_INVALID_PARAMETER);
  if (!IsWritable(section, key, value)) return FailWith(ERROR_INVALID_PARAMETER);
  std::string path = ProfileFilePath(fileName);
  // The lock spans load, change and write, so another thread's change made in between cannot be
  // lost. Other processes are not held off.
  std::lock_guard lock(writeMutex);
  auto document = Load(path);
  if (!document) return FALSE;
  const std::string before = document->Text();
  if (!key)
    document->DeleteSection(section);
  else if (!value)
    document->DeleteKey(section, key);
  else
    document->SetValue(section, key, value);
  // A value written again as it stands costs no write: settings are saved
  // when they change.
  std::string after = document->Text();
  if (after == before) return TRUE;
  // Checked only when the text changed, so rewriting an unchanged value on a read-only file still
  // succeeds.
  if (!IsWritableFile(path)) return FailWith(ERROR_ACCESS_DENIED);
  DWORD error = ReplaceFileContents(path, after);
  return error == ERROR_SUCCESS ? TRUE : FailWith(error);
}
