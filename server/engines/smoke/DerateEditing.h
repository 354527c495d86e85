#pragma once
// The derate file a server edits (IQXServer::LoadDerateFile and
// SaveDerateFile): loading, the derate object, and saving it safely.

#include <memory>
#include <string>

#include "platform/win32/FileContents.h"
#include "server/engines/smoke/DerateObject.h"

namespace corvant::server {

class DerateEditing {
 public:
  // As IQXServer::LoadDerateFile: 0, 10356 or 10360; the error text names
  // the file (and the line) of a failure, and is empty after a success.
  int Load(const char* path, int flag, std::string& error);
  // As IQXServer::SaveDerateFile: 0, 10313 or 10336, with the error text.
  int Save(const char* path, std::string& error);
  int Save(const char* path, platform::ReplaceSteps& steps, std::string& error);
  // Null until a load succeeded, and after a failed one.
  DerateObject* Object() { return object_.get(); }

 private:
  std::unique_ptr<DerateObject> object_;
};

}  // namespace corvant::server
