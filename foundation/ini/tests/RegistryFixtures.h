/*
 * Lets tests set up and inspect the registry the code reads. The writers create the key when it is
 * missing and stop the running test through ASSERT_EQ on any error. The readers report a missing
 * key or value as false or nullopt.
 */
#pragma once
// Writing and reading registry values in tests, in a line each.

#include <optional>
#include <string>

#include "platform/win32/Registry.h"

namespace corvant::environment::testing {

inline void WriteRegistryValue(HKEY root, const std::string& key, const char* name, DWORD type,
                               const std::string& data) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(opened, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())),
            ERROR_SUCCESS);
  RegCloseKey(opened);
}

inline void WriteRegistryText(HKEY root, const std::string& key, const char* name, const std::string& text) {
  // REG_SZ data is passed with its terminating zero, so the size given is text.size() + 1.
  WriteRegistryValue(root, key, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

inline bool RegistryKeyExists(HKEY root, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

inline std::optional<std::string> ReadRegistryText(HKEY root, const std::string& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
  char data[1024] = {};
  // One byte less than the buffer is offered, so the zeroed last byte terminates even a text that
  // is stored without a terminator.
  DWORD size = sizeof data - 1;
  // A null name reads the key's default value.
  LSTATUS read = RegQueryValueEx(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(opened);
  if (read != ERROR_SUCCESS) return std::nullopt;
  return std::string(data);
}

}  // namespace corvant::environment::testing
