/*
 * Holds one raised message and renders its description, either alone or behind a header built from
 * the type word, prefix and number.
 */
#include "platform/msglib/YbMessage.h"

YbMessage::YbMessage(std::string prefix, unsigned long number, xmr_msg_type type, std::string text,
                     std::string extHelp)
    : prefix_(std::move(prefix)), number_(number), type_(type), text_(std::move(text)), extHelp_(std::move(extHelp)) {}

void YbMessage::getSubstitutedDesc(YbString& out, bool withHeader) const {
  std::string full;
  if (withHeader) {
    // For example, XMR_MSG_ERROR, prefix "ABC" and number 12 give "ERROR(ABC-12):  ", which ends
    // in two spaces.
    full = std::string(MessageTypeWord(type_)) + "(" + prefix_ + "-" + std::to_string(number_) + "):  ";
  }
  full += text_;
  out = YbString(full.c_str());
}

const char* MessageTypeWord(xmr_msg_type type) {
  switch (type) {
    case XMR_MSG_ERROR:
      return "ERROR";
    case XMR_MSG_WARNING:
      return "WARNING";
    case XMR_MSG_INFO:
      return "INFO";
    case XMR_MSG_QUESTION:
      return "QUESTION";
    case XMR_MSG_PLAIN:
      // XMR_MSG_PLAIN, and any value outside the listed cases, yield "MESSAGE".
      break;
  }
  return "MESSAGE";
}
