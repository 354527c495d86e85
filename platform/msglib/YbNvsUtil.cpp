/*
 * Keeps the product name in a function-local static; an empty name means not initialised, and a
 * later successful call replaces the name.
 */
#include "platform/msglib/YbNvsUtil.h"

#include <string>

namespace {
std::string& Product() {
  static std::string product;
  return product;
}
}  // namespace

int YbNvsUtil::nvsUtilInit(const char* product) {
  if (!product || !*product) return -1;
  Product() = product;
  return 0;
}

bool YbNvsUtil::isInitialized() { return !Product().empty(); }
