#pragma once
// The steps of a safe save that give up once a stop answers true: before
// the text is written and before it is flushed to the disk, the two steps a
// large profile waits longest for. A write that gives up leaves no file of
// its own and the old file as it was (ReplaceFileContents removes its
// temporary file), so only a write nobody waits for is given a stop.

#include <functional>
#include <string>
#include <string_view>

#include "platform/win32/FileContents.h"

namespace corvant::server {

class StoppableSteps : public platform::ReplaceSteps {
 public:
  StoppableSteps(platform::ReplaceSteps& steps, const std::function<bool()>& stop) : steps_(steps), stop_(stop) {}

  int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) override {
    return steps_.CreateTemporary(folder, prefix, path);
  }
  bool Write(int fd, std::string_view text) override { return Going() && steps_.Write(fd, text); }
  bool Sync(int fd) override { return Going() && steps_.Sync(fd); }
  bool Close(int fd) override { return steps_.Close(fd); }
  bool Rename(const std::string& from, const std::string& to) override { return steps_.Rename(from, to); }
  bool SyncFolder(const std::string& folder) override { return steps_.SyncFolder(folder); }

  // Whether a step gave up at the stop.
  bool GaveUp() const { return gaveUp_; }

 private:
  // False, with ECANCELED as the step's error, once the stop answered true.
  bool Going();

  platform::ReplaceSteps& steps_;
  const std::function<bool()>& stop_;
  bool gaveUp_ = false;
};

}  // namespace corvant::server
