#pragma once
// The file steps of a save with something done at one rename of theirs: the
// first rename onto the path given, just before it is made (where a kill
// leaves the files as they stand then) or just after it (where a machine
// may change what the rest of the save meets).

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/win32/FileContents.h"

namespace corvant::app::testing {

class RenameHook : public platform::ReplaceSteps {
 public:
  enum class When { kBefore, kAfter };

  RenameHook(std::filesystem::path onto, When when, std::function<void()> act)
      : onto_(std::move(onto)), when_(when), act_(std::move(act)) {}

  bool Rename(const std::string& from, const std::string& to) override {
    const bool hooked = !done_ && std::filesystem::path(to) == onto_;
    done_ = done_ || hooked;
    if (hooked && when_ == When::kBefore) act_();
    const bool renamed = ReplaceSteps::Rename(from, to);
    const int error = errno;
    if (hooked && when_ == When::kAfter) act_();
    errno = error;
    return renamed;
  }

  bool Done() const { return done_; }

 private:
  std::filesystem::path onto_;
  When when_;
  std::function<void()> act_;
  bool done_ = false;
};

}  // namespace corvant::app::testing
