/*
 * Builds the product's version texts from compile-time macros and the compile date.
 * GetVersionString answers by name from an identification string and a stamp. The GetProduct
 * helpers pass it the built-in BuildIdentification and BuildVersionStamp. The release code and the
 * .NET check stand apart from the rest.
 */
#include "environment/VersionStrings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "environment/EnvironmentStrings.h"
#include "environment/ModuleLoader.h"
#include "foundation/ReleaseVersion.h"
#include "platform/win32/Resources.h"

namespace {

constexpr const char* kFallbackCopyright = "Copyright notice not available.";

// __DATE__ ("Mmm dd yyyy") as month/day/year.
std::string BuildDate() {
  static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  // The month is found by searching for its abbreviation in kMonths: "Mar" sits at offset 6, and 6
  // / 3 + 1 gives 3.
  int month = static_cast<int>((std::strstr(kMonths, std::string(date, 3).c_str()) - kMonths) / 3 + 1);
  // __DATE__ pads a one-digit day with a blank, which atoi skips. "May  4 2024" gives day 4 from
  // offset 4 and year 2024 from offset 7.
  int day = std::atoi(date + 4);
  int year = std::atoi(date + 7);
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

std::string Word(const std::string& text, std::size_t index) {
  std::istringstream words(text);
  std::string word;
  // Reads index + 1 words, so Word(text, 2) is the third word; a shorter text gives an empty word.
  for (std::size_t i = 0; i <= index; ++i)
    if (!(words >> word)) return {};
  return word;
}

int Answer(const std::string& text, std::string* out) {
  if (out) *out = text;
  // The length is returned even when out is null, so a caller can ask for the size alone.
  return static_cast<int>(text.size());
}

}  // namespace

const VersionStamp& BuildVersionStamp() {
  static const VersionStamp stamp{CORVANT_VERSION, "p" CORVANT_BUILD_NUMBER};
  return stamp;
}

const std::string& BuildIdentification() {
  static const std::string identification = "Corvant " CORVANT_VERSION " v" CORVANT_VERSION_MAJOR
                                            "-" CORVANT_VERSION_MINOR "-" CORVANT_BUILD_NUMBER " " +
                                            BuildDate();
  return identification;
}

int GetVersionString(const char* name, std::string* out, const std::string& identification,
                     const VersionStamp& stamp) {
  if (!name) return -1;
  const std::string which = name;
  if (which == "ProductVersion") {
    // A stamp of {"16.6", "p003"} gives "16.6-p003", and an identification whose third word is
    // "v16-6-003" adds " (v16-6-003)".
    std::string text = stamp.version.empty() ? "Unreleased" : stamp.version + "-" + stamp.patchLabel;
    std::string label = Word(identification, 2);
    if (!label.empty()) text += " (" + label + ")";
    return Answer(text, out);
  }
  if (which == "ProductBuildTime") {
    std::string date = Word(identification, 3);
    // A missing date answers 0 and leaves out untouched.
    return date.empty() ? 0 : Answer(date, out);
  }
  if (which == "ProductCopyright") {
    auto notice = corvant::platform::LoadResourceString(IDS_ENV_COPYRIGHT_NOTICE);
    // A missing notice answers -1, which GetProductCopyright replaces with the fallback text.
    return notice ? Answer(*notice, out) : -1;
  }
  return -1;
}

bool GetProductVersionText(std::string& out) {
  std::string version;
  std::string buildTime;
  GetVersionString("ProductVersion", &version, BuildIdentification(), BuildVersionStamp());
  // Return values are ignored; a missing date leaves buildTime empty, so out ends with the blank.
  GetVersionString("ProductBuildTime", &buildTime, BuildIdentification(), BuildVersionStamp());
  out = version + " " + buildTime;
  return true;
}

bool GetProductCopyright(std::string& out) {
  // A found notice gets a trailing blank, while the fallback does not.
  if (GetVersionString("ProductCopyright", &out, BuildIdentification(), BuildVersionStamp()) < 0)
    out = kFallbackCopyright;
  else
    out += " ";
  return true;
}

long GetProductReleaseCode() {
  const std::string& label = BuildVersionStamp().patchLabel;
  if (label.empty() || !std::isdigit(static_cast<unsigned char>(label.front()))) return 0;
  // strtol reads only the leading digits, so a label "12x" gives 120000.
  return std::strtol(label.c_str(), nullptr, 10) * 10000;
}

bool IsDotNetRuntimePresent() {
  auto& modules = corvant::environment::Modules();
  // The library is freed at once; only whether it loads matters.
  HMODULE runtime = modules.Load("MSCorEE.dll");
  if (!runtime) return false;
  modules.Free(runtime);
  return true;
}
