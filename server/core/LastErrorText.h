#pragma once
// The text of the server's last failure, shared by the server and its
// design-properties object, read by GetLastErrorText.

#include <mutex>
#include <string>

namespace corvant::server {

class LastErrorText {
 public:
  void Set(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
  }
  std::string Get() const {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace corvant::server
