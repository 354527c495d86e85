#pragma once
// The version texts of the build: the About box shows them and the scripting
// package derives the version it announces from them.

#include <string>

// Fixed at build time.
struct VersionStamp {
  std::string version;     // major.minor; empty for an unreleased build
  std::string patchLabel;  // "p" and the build number
};
const VersionStamp& BuildVersionStamp();
// Blank-separated words: the third is the version label (v<major>-<minor>-
// <build>), the fourth the build date (month/day/year).
const std::string& BuildIdentification();

// The text of "ProductVersion", "ProductBuildTime" or "ProductCopyright",
// copied into out when one is given; its length, or -1 for a null or any
// other name (and for a copyright notice the build lacks).
int GetVersionString(const char* name, std::string* out, const std::string& identification,
                     const VersionStamp& stamp);
// "ProductVersion", a blank and "ProductBuildTime"; always true.
bool GetProductVersionText(std::string& out);
// "ProductCopyright" and a blank, or a fallback notice; always true.
bool GetProductCopyright(std::string& out);
// The patch label's leading number times 10000; 0 when it has none.
long GetProductReleaseCode();
// Whether the .NET run-time library can be loaded; it is released at once.
bool IsDotNetRuntimePresent();
