/*
 * Finds the profile files kept beside a design and describes them as JSON. AssociatedFolder turns
 * the design path into native form, drops only the file name's extension and appends the folder
 * suffix. AssociatedProfileNames walks that folder, keeps entries that end in the profile
 * extension in any case and are not folders, and returns their stems sorted.
 * AssociatedProfilesJson nests one object per name, each with an empty Children array, under a
 * root object and wraps the written tree as {"hier":...}.
 */
#include "scripting/package/AssociatedProfiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/tclhost/json/ZkJson.h"
#include "platform/win32/PathName.h"

namespace corvanta {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderSuffix = "-qxpFiles";
constexpr std::string_view kProfileExtension = ".qxp";

bool IsProfileName(const std::string& name) {
  // A bare ".qxp" has no name left once the extension goes, so it is not a profile.
  if (name.size() <= kProfileExtension.size()) return false;
  const std::string_view extension = std::string_view(name).substr(name.size() - kProfileExtension.size());
  // Only the name's side is lowered and then compared with the lowercase extension, so ".QXP" and
  // ".Qxp" both match.
  return std::equal(extension.begin(), extension.end(), kProfileExtension.begin(), kProfileExtension.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

zkjson* NamedArray(const char* name) {
  zkjson* array = zkjson_new(ZKJSON_ARRAY);
  zkjson_set_name(array, name);
  return array;
}

}  // namespace

std::string AssociatedFolder(const std::string& designPath) {
  // Only the file name's extension goes: a dot in a folder's name ("~/.work/amp") is no extension.
  fs::path folder(corvant::platform::ToNativePath(designPath));
  folder.replace_extension();
  folder += kFolderSuffix;
  return folder.string();
}

std::vector<std::string> AssociatedProfileNames(const std::string& designPath) {
  std::vector<std::string> names;
  std::error_code error;
  // An error on opening the folder or on moving to the next entry ends the walk, so a missing
  // folder yields no names.
  for (fs::directory_iterator entry(AssociatedFolder(designPath), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!IsProfileName(name) || entry->is_directory(error)) continue;
    names.push_back(name.substr(0, name.size() - kProfileExtension.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string AssociatedProfilesJson(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  zkjson* root = zkjson_new(ZKJSON_OBJECT);
  zkjson_push_back(root, zkjson_new_a("Name", "Tevra Corvant Associated Profiles"));
  zkjson_push_back(root, zkjson_new_a("Type", "TvrQX AssociatedQxpRoot"));
  zkjson* children = NamedArray("Children");
  zkjson_push_back(root, children);
  for (const std::string& name : names) {
    zkjson* profile = zkjson_new(ZKJSON_OBJECT);
    zkjson_push_back(profile, zkjson_new_a("Name", name.c_str()));
    zkjson_push_back(profile, zkjson_new_a("Type", "TvrQX AssociatedQxp"));
    zkjson_push_back(profile, NamedArray("Children"));
    zkjson_push_back(children, profile);
  }
  std::string text = "{\"hier\":" + zkjson_write(root) + "}";
  zkjson_delete(root);
  return text;
}

}  // namespace corvanta
