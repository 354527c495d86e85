/*
 * Loads a derate file into a DerateObject that the editor owns, and saves that object's table back
 * to disk. Load drops any previous object first, so after a failure Object() is null. An empty
 * path gives an empty, nameless table. A missing file with flag 1 gives an empty table that keeps
 * the given path. Save writes to the path it is given, or else to the object's own path.
 */
#include "server/engines/smoke/DerateEditing.h"

#include <filesystem>

#include "platform/win32/PathName.h"
#include "server/engines/smoke/DerateFile.h"
#include "server/engines/smoke/DerateWriter.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

int DerateEditing::Load(const char* path, int flag, std::string& error) {
  // Cleared before anything else so that every failing return below leaves no object behind.
  object_.reset();
  error.clear();
  const std::string given = path == nullptr ? std::string() : std::string(path);
  // A null path counts as empty. Such a table has no name, so Save refuses it until a path is
  // passed.
  if (given.empty()) {
    object_ = std::make_unique<DerateObject>(DerateTable{}, std::string());
    return status::kOk;
  }
  // The object stores the path as given. The native form is used only to reach the file, so
  // GetFilePath hands back what the caller passed.
  const std::string native = platform::ToNativePath(given);
  std::error_code fault;
  // With an error_code, exists returns false when the check itself fails, so such a path is
  // treated as missing.
  if (!std::filesystem::exists(native, fault)) {
    if (flag == 1) {
      object_ = std::make_unique<DerateObject>(DerateTable{}, given);
      return status::kOk;
    }
    error = "The derate file " + native + " does not exist.";
    return kDerateFileMissing;
  }
  DerateTable table;
  // ReadDerateFile sets the error text; the object is only made from a table that parsed
  // completely.
  if (!ReadDerateFile(native, table, error)) return kDerateFileUnreadable;
  object_ = std::make_unique<DerateObject>(std::move(table), given);
  return status::kOk;
}

int DerateEditing::Save(const char* path, std::string& error) {
  // Runs the replacement with default-constructed ReplaceSteps.
  platform::ReplaceSteps steps;
  return Save(path, steps, error);
}

int DerateEditing::Save(const char* path, platform::ReplaceSteps& steps, std::string& error) {
  error.clear();
  if (!object_) {
    error = "There is no derate file to save.";
    return status::kBadArguments;
  }
  // A path given here is written to but not stored in the object, so a later Save without a path
  // still goes to the old one.
  const std::string target = path == nullptr ? object_->Path() : std::string(path);
  if (target.empty()) {
    error = "The derate file has no name to be saved under.";
    return status::kBadArguments;
  }
  // WriteDerateFile formats the text before touching the file, so a table no file can hold is
  // refused first.
  if (!WriteDerateFile(platform::ToNativePath(target), object_->Table(), steps, error)) return status::kWriteFailed;
  return status::kOk;
}

}  // namespace corvant::server
