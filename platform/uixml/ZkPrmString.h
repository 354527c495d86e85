#pragma once
// The user-interface integration library's observable string: the program
// passes menu-scope and toolbar names in it and receives toolbar names.

#include <string>

#include "platform/uixml/ZkPrmObservable.h"

namespace zk {

class CZkPrmString
    : public CZkPrmBaseObject<CZkPrmObservable, CZkPrmNonNotifiable, CZkPrmDefaultCreated<CZkPrmObservable>> {
 public:
  CZkPrmString() = default;
  explicit CZkPrmString(const char* value) : value_(value ? value : "") {}
  CZkPrmString(const CZkPrmString& other) = default;
  CZkPrmString& operator=(const CZkPrmString& other) = default;
  ~CZkPrmString() override = default;

  const std::string& Value() const { return value_; }
  // Byte-wise, case-sensitive comparisons of the value.
  bool operator<(const char* text) const { return value_ < CZkPrmString(text).value_; }
  bool operator==(const char* text) const { return value_ == CZkPrmString(text).value_; }

 private:
  std::string first_;
  std::string value_;
};

}  // namespace zk
