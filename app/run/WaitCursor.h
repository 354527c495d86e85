#pragma once
// The wait cursor for as long as the object lives.

#include "platform/mfc/CmdTarget.h"

namespace corvant::app {

class WaitCursor {
 public:
  explicit WaitCursor(CCmdTarget& target) : target_(target) { target_.BeginWaitCursor(); }
  ~WaitCursor() { target_.EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  CCmdTarget& target_;
};

}  // namespace corvant::app
