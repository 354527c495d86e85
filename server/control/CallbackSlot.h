#pragma once
// One callback of a controller with the context the program gave with it.
// A call holds the slot for its whole length, so a Set from another thread
// returns only when no call of the old callback is under way, and none starts
// after it. A Set from inside the callback, on the calling thread, is
// allowed.

#include <mutex>
#include <utility>

namespace corvant::server {

template <class Callback>
class CallbackSlot {
 public:
  void Set(Callback callback, void* context) {
    std::lock_guard lock(mutex_);
    callback_ = callback;
    context_ = context;
  }
  template <class... Args>
  void Invoke(Args... args) {
    std::lock_guard lock(mutex_);
    if (callback_ != nullptr) callback_(args..., context_);
  }

 private:
  std::recursive_mutex mutex_;
  Callback callback_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace corvant::server
