#pragma once
// One raised message: its identity, type, text with the parameters filled in,
// and its extended help.

#include <string>

#include "platform/msglib/YbString.h"
#include "platform/msglib/YbTypes.h"

class YbMessage {
 public:
  YbMessage(std::string prefix, unsigned long number, xmr_msg_type type, std::string text, std::string extHelp);

  // The text with its parameters; with the header, the text reads
  // "ERROR(PREFIX-NUMBER):  text": the header ends at the first ":" and the
  // text begins three characters after it. out is replaced.
  void getSubstitutedDesc(YbString& out, bool withHeader) const;
  YbString getExtHelp() const { return YbString(extHelp_.c_str()); }
  xmr_msg_type getType() const { return type_; }

  const std::string& prefix() const { return prefix_; }
  unsigned long number() const { return number_; }

 private:
  std::string prefix_;
  unsigned long number_;
  xmr_msg_type type_;
  std::string text_;
  std::string extHelp_;
};

// The header word of a type: "ERROR", "WARNING", "INFO", "QUESTION" or "MESSAGE".
const char* MessageTypeWord(xmr_msg_type type);
