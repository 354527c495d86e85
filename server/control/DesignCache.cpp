#include "server/control/DesignCache.h"

#include "server/interface/QXStatus.h"

namespace corvant::server {

std::shared_ptr<const DesignInfo> DesignCache::Get(const std::string& netlistPath, int& status, std::string& error) {
  std::error_code fault;
  auto time = std::filesystem::last_write_time(netlistPath, fault);
  if (netlistPath.empty() || fault) {
    status = status::kDesignMissing;
    error = netlistPath.empty() ? "The profile names no design." : "The design " + netlistPath + " does not exist.";
    return nullptr;
  }
  std::lock_guard lock(mutex_);
  if (design_ && path_ == netlistPath && time_ == time) return design_;
  auto design = std::make_shared<DesignInfo>();
  if (!source_->ReadDesign(netlistPath, *design, error)) {
    status = status::kDesignUnreadable;
    return nullptr;
  }
  path_ = netlistPath;
  time_ = time;
  design_ = std::move(design);
  return design_;
}

}  // namespace corvant::server
