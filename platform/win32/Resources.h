#pragma once
// Resources keyed by type and id, as the program's code looks them up: string
// tables, dialog templates, menus, bitmaps and the program's own kinds. The
// built-in resources are compiled into the program as one bundle; a localised
// bundle (a file of the same format) can be put in front of them.
//
// Bundle format: the line "CORVANT-RESOURCES 1", then for each entry a line
// "<TYPE> <ID> <LENGTH>", LENGTH bytes of data and a line feed. An ID made of
// digits is numeric; any other ID is a name. A STRINGTABLE entry holds lines
// `<number> "<text>"` with C escapes (\n \t \" \\); "#" starts a comment line.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/win32/WinDef.h"

#define RT_STRING "STRINGTABLE"
#define RT_DIALOG "DIALOG"
#define RT_MENU "MENU"
#define RT_BITMAP "BITMAP"
#define RT_ICON "ICON"
#define RT_ACCELERATOR "ACCELERATOR"
#define RT_RCDATA "RCDATA"

namespace corvant::platform {

class ResourceModule {
 public:
  // Null and an error text when the data is not a well-formed bundle.
  static std::unique_ptr<ResourceModule> FromBytes(std::string_view bytes, std::string* error = nullptr);
  static std::unique_ptr<ResourceModule> FromFile(const std::string& path, std::string* error = nullptr);

  // The data of an entry; the id is a number or a name (numbers and names
  // that spell the same digits are the same id).
  const std::string* Find(std::string_view type, std::string_view id) const;
  const std::string* Find(std::string_view type, UINT id) const;
  std::optional<std::string> String(UINT id) const;
  HMODULE Handle() const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> entries_;
  std::unordered_map<UINT, std::string> strings_;
};

// The program's own resources.
const ResourceModule& BuiltinResources();
// The module that lookups consult first (null: none), for example a
// localised bundle; the caller keeps it alive while it is set.
void SetPreferredResources(const ResourceModule* module);
const ResourceModule* PreferredResources();
// The preferred module's entry, else the built-in one.
const std::string* FindResourceData(std::string_view type, UINT id);
const std::string* FindResourceData(std::string_view type, std::string_view id);
std::optional<std::string> LoadResourceString(UINT id);
// Reads the text of a STRINGTABLE entry into a number-to-text map.
bool ParseStringTable(std::string_view text, std::unordered_map<UINT, std::string>& out, std::string* error);
// The id as a lookup key: "123" for numbers and MAKEINTRESOURCE values, the name otherwise.
std::string ResourceIdKey(LPCSTR id);
const ResourceModule* ModuleFromHandle(HMODULE module);

}  // namespace corvant::platform

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Win32 semantics: copies at most size-1 characters and a terminator;
// returns the count copied, 0 when the id has no text.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);
