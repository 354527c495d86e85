#pragma once
// The messages of one catalog prefix, from the catalog files registered with it.

#include <memory>
#include <string>
#include <vector>

#include "platform/msglib/YbMessageCatalog.h"

class YbStatus;

class YbMessageModule {
 public:
  // A message that the module's own catalogs lack is looked for in the parent.
  YbMessageModule(std::string prefix, YbMessageModule* parent);

  // Reads the catalog file of that bare name from the library's catalog
  // folder and adds its messages; a file registered again replaces its
  // earlier messages. Null on failure, with the library's messages saying why
  // in the status.
  YbMessageCatalog* registerCatalog(const char* fileName, YbStatus* status);

  // Adds a catalog built in memory (the library's own messages).
  void addCatalog(std::unique_ptr<YbMessageCatalog> catalog);

  // The newest catalog's entry for number, or the parent's; null when none has it.
  const YbCatalogEntry* findMessage(unsigned long number) const;

  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_;
  YbMessageModule* parent_;
  std::vector<std::unique_ptr<YbMessageCatalog>> catalogs_;
};
