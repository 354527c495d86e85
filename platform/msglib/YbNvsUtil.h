#pragma once
// The base library's start-up: names the product whose services follow.

class YbNvsUtil {
 public:
  // Returns 0; a null or empty product name is refused with -1.
  static int nvsUtilInit(const char* product);
  // True once nvsUtilInit has named a product.
  static bool isInitialized();
};
