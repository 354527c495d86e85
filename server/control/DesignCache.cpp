/*
 * Returns the parsed design of a netlist. It checks the file's write time first and reads the file
 * through the design source again only when the path or the time differs from the cached one. A
 * failed check or read leaves the cached design as it was.
 */
#include "server/control/DesignCache.h"

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

std::shared_ptr<const DesignInfo> DesignCache::Get(const std::string& netlistPath, int& status, std::string& error) {
  std::error_code fault;
  auto time = std::filesystem::last_write_time(netlistPath, fault);
  // The empty path is tested after the stat call, so an empty name always gets its own text,
  // whatever fault that call gave.
  if (netlistPath.empty() || fault == std::errc::no_such_file_or_directory || fault == std::errc::not_a_directory) {
    status = status::kDesignMissing;
    error = netlistPath.empty() ? "The profile names no design." : "The design " + netlistPath + " does not exist.";
    return nullptr;
  }
  // There, but not to be reached (a loop of links, a folder it may not enter).
  if (fault) {
    status = status::kDesignUnreadable;
    error = "The design " + netlistPath + " cannot be read: " +
            platform::FileErrorText(platform::Win32ErrorFromErrno(fault.value())) + ".";
    return nullptr;
  }
  // The read also stays under the lock, so a second caller with the same path and time waits and
  // then gets the first caller's design without reading again.
  std::lock_guard lock(mutex_);
  if (design_ && path_ == netlistPath && time_ == time) return design_;
  auto design = std::make_shared<DesignInfo>();
  // On failure the source has filled error, and the previous design stays cached.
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
