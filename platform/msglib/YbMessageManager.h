#pragma once
// The message service: the modules by prefix and the folder their catalog
// files are read from.

#include <map>
#include <memory>
#include <string>

#include "platform/msglib/YbMessageModule.h"

class YbMessageManager {
 public:
  // Starts the service; nvsUtilInit must have run. 0 on success, also when
  // the service already runs; -1 otherwise.
  static int initMS();
  // Ends the service and drops every module.
  static void shutdownMS();
  // The service, or null while it does not run.
  static YbMessageManager* getInstance();

  // The module of the prefix, made on first request.
  YbMessageModule* loadModule(const char* prefix, YbMessageModule* parent);
  // The module of the prefix, or null when none was loaded.
  YbMessageModule* findModule(const std::string& prefix) const;

  // The folder that registerCatalog reads bare file names from.
  void setCatalogDirectory(const std::string& folder) { catalogDirectory_ = folder; }
  const std::string& catalogDirectory() const { return catalogDirectory_; }

  YbMessageManager(const YbMessageManager&) = delete;
  YbMessageManager& operator=(const YbMessageManager&) = delete;

 private:
  YbMessageManager();

  std::map<std::string, std::unique_ptr<YbMessageModule>> modules_;
  std::string catalogDirectory_;
};

// The prefix of the library's own messages, which report catalog problems.
inline constexpr const char* kLibraryMessagePrefix = "YBMSG";
enum YbLibraryMessage : unsigned long {
  YBMSG_CANNOT_OPEN = 1,     // (file)
  YBMSG_INVALID_FILE = 2,    // (file, line, detail)
  YBMSG_WRONG_PREFIX = 3,    // (file, file's prefix, module's prefix)
  YBMSG_NOT_REGISTERED = 4,  // (file, module's prefix)
};
