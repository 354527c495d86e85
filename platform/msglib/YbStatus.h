#pragma once
// A status: the messages raised by one operation, walked with a position.

#include <memory>
#include <vector>

#include "platform/msglib/YbMessage.h"
#include "platform/msglib/YbParamList.h"
#include "platform/msglib/YbTypes.h"

// A place in a status's list of messages.
struct YbPosition {
  std::size_t index = 0;
};

class YbStatus {
 public:
  // The flag is accepted for the maker's signature; every status of this
  // library belongs to the one operation that made it.
  explicit YbStatus(bool shared);
  ~YbStatus();
  YbStatus(const YbStatus&) = delete;
  YbStatus& operator=(const YbStatus&) = delete;

  // Raises message number of the catalog prefix with the parameters in the
  // list (null for none) and adds it to this status. A prefix without module
  // or a number that its catalogs lack adds nothing and says so in the result.
  xmr_error_code addMessage(const char* prefix, unsigned long number, const void* data, YbList* params);

  // Non-zero when the status holds no message of the failure type (XMR_MSG_ERROR
  // is what a caller asking "did it work" passes).
  int isOK(int failureType) const;

  // Positions: a null position means the status's own. initPosition goes to
  // the first message; getCurrent gives the message there (null past the
  // end); getNext gives it too and moves on.
  void initPosition(YbPosition* position);
  YbMessage* getCurrent(YbPosition* position);
  YbMessage* getNext(YbPosition* position);

  // Drops every message (all), or every message but the errors.
  void flushMessages(bool all);

  std::size_t size() const { return messages_.size(); }

 private:
  YbPosition& Resolve(YbPosition* position) { return position ? *position : position_; }

  std::vector<std::unique_ptr<YbMessage>> messages_;
  YbPosition position_;
};
