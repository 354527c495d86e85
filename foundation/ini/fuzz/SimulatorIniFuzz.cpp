// Arbitrary text as the simulator's ini file, whose folder lists users edit
// by hand: "$NAME\sub" entries, entries relative to the file's folder, plain
// paths. For each key (as LIBPATH is read), the list read fully expanded,
// written back and read again must search the same folders in the same
// order; and a buffer too small for the expanded list must hold its first
// whole entries only, never half a path.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ini/IniPathList.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "platform/win32/IniDocument.h"
#include "platform/win32/Profile.h"

namespace {

// Enough for every list a fuzz input can hold.
constexpr DWORD kWholeSize = 1 << 18;
// The keys of one input that are tried, so that an input stays quick.
constexpr std::size_t kMostKeys = 4;

// The simulator's ini file, in a sandbox whose variables the entries can name.
const std::string& IniFile() {
  static const std::string path = [] {
    const std::string file = (corvant::testing::PrepareFuzzProcess() / "Tevra.ini").string();
    corvant::platform::SetEnv("TEVRAINIPATH", file);
    corvant::platform::SetEnv("FUZZ_LIBS", "/opt/libs;\"/home/u/my libs\";;relative\\lib");
    corvant::platform::SetEnv("FUZZ_ONE", "/one");
    corvant::platform::SetEnv("FUZZ_EMPTY", "");
    return file;
  }();
  return path;
}

// Line breaks would make other lines, and the functions' C texts end at a
// zero byte.
bool Passable(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

// One buffer serves every read, so that a large one costs only what is
// written into it; the byte past the size given must stay as it was.
std::string Expanded(const std::string& section, const std::string& key, DWORD size, bool quote) {
  static std::vector<char> buffer(kWholeSize + 1);
  buffer[size] = '\x7f';
  GetExpandedProfileString(section.c_str(), key.c_str(), "", buffer.data(), size, IniFile().c_str(), quote);
  CORVANT_FUZZ_REQUIRE(buffer[size] == '\x7f');
  return buffer.data();
}

// The folders a search goes through, in order: a repeat finds nothing new.
std::vector<std::string> Searched(const std::string& list) {
  std::vector<std::string> folders;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    std::string folder = list.substr(start, end - start);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    start = end + 1;
  }
  return folders;
}

void CheckKey(const std::string& section, const std::string& key, bool quote) {
  const std::string stored =
      corvant::platform::GetPrivateProfileText(section.c_str(), key.c_str(), "", IniFile().c_str());
  if (!Passable(stored)) return;
  const std::string whole = Expanded(section, key, kWholeSize, quote);
  for (DWORD size : {1u, 5u, 17u}) {
    if (size > whole.size()) break;
    const std::string cut = Expanded(section, key, size, quote);
    CORVANT_FUZZ_REQUIRE(cut.size() < size && whole.compare(0, cut.size(), cut) == 0);
    // A list that expansion changed is cut only between entries.
    if (whole != stored) CORVANT_FUZZ_REQUIRE(cut.empty() || whole[cut.size()] == ';');
  }
  // Paths never hold quotes: a list whose entries keep a stray one reads the
  // legacy way, which no write can give back.
  if (Expanded(section, key, kWholeSize, false).find('"') != std::string::npos) return;
  CORVANT_FUZZ_REQUIRE(
      WriteExpandedProfileString(section.c_str(), key.c_str(), whole.c_str(), IniFile().c_str(), quote));
  CORVANT_FUZZ_REQUIRE(Searched(Expanded(section, key, kWholeSize, quote)) == Searched(whole));
}

}  // namespace

// Both ways the program reads the lists: entries bare and quoted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const corvant::platform::IniDocument document(text);
  for (bool quote : {false, true}) {
    corvant::testing::WriteFile(IniFile(), text);
    std::size_t tried = 0;
    for (const std::string& section : document.SectionNames()) {
      // A section without a name cannot be written.
      if (section.empty() || !Passable(section)) continue;
      for (const std::string& key : document.KeyNames(section).value_or(std::vector<std::string>())) {
        if (tried++ >= kMostKeys) break;
        if (Passable(key)) CheckKey(section, key, quote);
      }
    }
  }
  return 0;
}
