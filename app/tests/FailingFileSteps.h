#pragma once
// The file steps of a replacement, numbered from 0 in the order they are
// taken, of which step `failAt` fails as a full disk would end it there
// (-1: none fails); they count the steps taken. And those of a disk that
// fails to sync a folder right after a rename onto a path.

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"

namespace corvant::app::testing {

class FailingFileSteps : public platform::ReplaceSteps {
 public:
  explicit FailingFileSteps(int failAt) : failAt_(failAt) {}

  int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) override {
    if (Take()) return ReplaceSteps::CreateTemporary(folder, prefix, path);
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  bool Write(int fd, std::string_view text) override { return Take() && ReplaceSteps::Write(fd, text); }
  bool Sync(int fd) override { return Take() && ReplaceSteps::Sync(fd); }
  // The descriptor is closed whatever the step reports, as a failed close does.
  bool Close(int fd) override {
    const bool taken = Take();
    return ReplaceSteps::Close(fd) && taken;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return Take() && ReplaceSteps::Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override { return Take() && ReplaceSteps::SyncFolder(folder); }

  int Taken() const { return taken_; }

 private:
  bool Take() { return taken_++ != failAt_; }

  int failAt_;
  int taken_ = 0;
};

// The rename onto the path is made, and the sync of a folder that follows
// it fails (EIO), once.
class UnsyncedRename : public platform::ReplaceSteps {
 public:
  explicit UnsyncedRename(std::filesystem::path onto) : onto_(std::move(onto)) {}

  bool Rename(const std::string& from, const std::string& to) override {
    const bool renamed = ReplaceSteps::Rename(from, to);
    armed_ = armed_ || (!failed_ && renamed && std::filesystem::path(to) == onto_);
    return renamed;
  }
  bool SyncFolder(const std::string& folder) override {
    if (!armed_) return ReplaceSteps::SyncFolder(folder);
    armed_ = false;
    failed_ = true;
    errno = EIO;
    return false;
  }

  bool Failed() const { return failed_; }

 private:
  std::filesystem::path onto_;
  bool armed_ = false;
  bool failed_ = false;
};

}  // namespace corvant::app::testing
