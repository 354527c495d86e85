#pragma once
// The design of the open profile, read once through the design source and
// read again when the netlist's file changes. Shared by the
// design-properties object, the controllers and the engines, on any thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/designinfo/DesignSource.h"

namespace corvant::server {

class DesignCache {
 public:
  explicit DesignCache(std::shared_ptr<DesignSource> source) : source_(std::move(source)) {}

  // The design of the netlist; null with the status (10314 no netlist,
  // 10315 unreadable) and a text naming the file and line.
  std::shared_ptr<const DesignInfo> Get(const std::string& netlistPath, int& status, std::string& error);
  DesignSource& Source() { return *source_; }

 private:
  std::shared_ptr<DesignSource> source_;
  std::mutex mutex_;
  std::string path_;
  std::filesystem::file_time_type time_;
  std::shared_ptr<const DesignInfo> design_;
};

}  // namespace corvant::server
