#pragma once
// One registered catalog file: the messages it defines, by number.

#include <map>
#include <string>

#include "platform/msglib/YbTypes.h"

struct YbCatalogEntry {
  xmr_msg_type type = XMR_MSG_PLAIN;
  std::string text;     // with its placeholders
  std::string extHelp;  // an HTML page, or empty
};

class YbMessageCatalog {
 public:
  YbMessageCatalog(std::string fileName, std::map<unsigned long, YbCatalogEntry> entries)
      : fileName_(std::move(fileName)), entries_(std::move(entries)) {}

  const std::string& fileName() const { return fileName_; }
  const std::map<unsigned long, YbCatalogEntry>& entries() const { return entries_; }
  const YbCatalogEntry* find(unsigned long number) const;

 private:
  std::string fileName_;
  std::map<unsigned long, YbCatalogEntry> entries_;
};
