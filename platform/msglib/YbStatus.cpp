/*
 * Collects the formatted messages of one operation. addMessage finds the prefix's module through
 * the manager singleton, looks up the entry by number, fills its placeholders and stores an owned
 * YbMessage. Walking uses a YbPosition index, which is the status's own when the caller passes
 * null.
 */
#include "platform/msglib/YbStatus.h"

#include <algorithm>

#include "platform/msglib/MessageFormat.h"
#include "platform/msglib/YbMessageManager.h"

YbStatus::YbStatus(bool /*shared*/) {}

YbStatus::~YbStatus() = default;

xmr_error_code YbStatus::addMessage(const char* prefix, unsigned long number, const void* /*data*/, YbList* params) {
  YbMessageManager* manager = YbMessageManager::getInstance();
  // Each failure returns before anything is stored, so a failed raise leaves the status unchanged.
  if (!manager) return XMR_NOT_INITIALIZED;
  std::string key = prefix ? prefix : "";
  YbMessageModule* module = manager->findModule(key);
  if (!module) return XMR_UNKNOWN_MODULE;
  const YbCatalogEntry* entry = module->findMessage(number);
  if (!entry) return XMR_UNKNOWN_MESSAGE;
  // An empty list leaves every placeholder in the text as written, for example "%s" stays "%s".
  static const std::vector<YbParam> kNone;
  std::string text = SubstituteMessageParameters(entry->text, params ? params->items() : kNone);
  messages_.push_back(std::make_unique<YbMessage>(key, number, entry->type, std::move(text), entry->extHelp));
  return XMR_SUCCESS;
}

// none_of yields 1 when no stored message has that type and 0 otherwise; an empty status gives 1.
int YbStatus::isOK(int failureType) const {
  return std::none_of(messages_.begin(), messages_.end(),
                      [failureType](const auto& message) { return message->getType() == failureType; });
}

void YbStatus::initPosition(YbPosition* position) { Resolve(position).index = 0; }

YbMessage* YbStatus::getCurrent(YbPosition* position) {
  std::size_t index = Resolve(position).index;
  return index < messages_.size() ? messages_[index].get() : nullptr;
}

YbMessage* YbStatus::getNext(YbPosition* position) {
  YbMessage* message = getCurrent(position);
  // The index advances only when there is a message, so calls past the end keep returning null
  // without moving further.
  if (message) ++Resolve(position).index;
  return message;
}

void YbStatus::flushMessages(bool all) {
  // With all false, only XMR_MSG_ERROR messages survive; only the status's own position is reset,
  // so a caller's position may now lie past the end, where getCurrent returns null.
  std::erase_if(messages_, [all](const auto& message) { return all || message->getType() != XMR_MSG_ERROR; });
  position_.index = 0;
}
