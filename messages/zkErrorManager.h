#pragma once
// Knows which catalog files belong to which catalog prefix and registers them
// with the message library the first time a message of the prefix is raised.

#include <list>
#include <map>
#include <string>

class zkErrorManager {
 public:
  // The one instance, made on the first call (which also starts the message
  // service) and kept until the process ends.
  static zkErrorManager* GetInstance();
  // Drops the instance and stops the message service, so that the next
  // GetInstance starts afresh with the current catalog folder. For tests.
  static void ResetForTesting();

  virtual ~zkErrorManager() = default;
  zkErrorManager(const zkErrorManager&) = delete;
  zkErrorManager& operator=(const zkErrorManager&) = delete;

  // Registers every catalog file of the prefix on its first request; true
  // when all of them registered now, or when loading was tried before.
  virtual bool LoadCatalogs(const std::string& prefix);
  // True when the library registered the file; otherwise what it reported
  // is shown in a message box.
  virtual bool RegisterCatalogFile(const std::string& prefix, const std::string& fileName);

 private:
  zkErrorManager();

  std::map<std::string, bool> loadedPrefixes_;
  std::map<std::string, std::list<std::string>> catalogTable_;
};
