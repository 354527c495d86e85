// Arbitrary text as an ini file, as users edit the program's own and the
// simulator's. The document must give back the text it read byte for byte;
// every value it reads, written back, must read back the same and leave
// every other value as it was; and through the file functions a changed
// value must read back as written, the name lists must be cut the way their
// callers expect, and nothing else in the file may change meaning.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/testing/FuzzRequire.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/IniDocument.h"
#include "platform/win32/Profile.h"

namespace {

using corvant::platform::IniDocument;
using Entry = std::tuple<std::string, std::string, std::string>;

constexpr std::size_t kMostKeys = 16;

// Every value the document gives, by section and key, in file order.
std::vector<Entry> ReadAll(const IniDocument& document) {
  std::vector<Entry> entries;
  for (const std::string& section : document.SectionNames()) {
    for (const std::string& key : document.KeyNames(section).value_or(std::vector<std::string>())) {
      entries.emplace_back(section, key, document.Value(section, key).value_or("\x01missing"));
    }
  }
  return entries;
}

// A line break inside a name or value would make other lines, and a
// section without a name cannot be addressed: the writer refuses those. A
// zero byte cannot pass the functions' C texts. The round trip does not
// apply to either.
bool Writable(const Entry& entry) {
  const auto& [section, key, value] = entry;
  return !section.empty() && (section + key + value).find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

const std::string& IniFile() {
  static const std::string path = (corvant::testing::PrepareFuzzProcess() / "fuzz.ini").string();
  return path;
}

// The section-name list through buffers too small for it, just large enough
// and larger: cut lists end in two zeros and give size - 2.
void CheckNameLists(const std::vector<std::string>& names) {
  std::string whole;
  for (const std::string& name : names) whole += name + '\0';
  const auto fits = static_cast<DWORD>(whole.size() + 1);
  for (DWORD size : {1u, 2u, 3u, 4u, 7u, fits - 1, fits, fits + 1}) {
    if (size == 0) continue;
    std::vector<char> buffer(size + 1, '\x7f');
    const DWORD copied = GetPrivateProfileSectionNames(buffer.data(), size, IniFile().c_str());
    CORVANT_FUZZ_REQUIRE(buffer[size] == '\x7f');
    if (whole.size() + 1 <= size) {
      CORVANT_FUZZ_REQUIRE(copied == whole.size() && std::string_view(buffer.data(), copied) == whole &&
                           buffer[copied] == '\0');
    } else if (size >= 2) {
      CORVANT_FUZZ_REQUIRE(copied == size - 2 && std::string_view(buffer.data(), copied) == whole.substr(0, copied) &&
                           buffer[size - 2] == '\0' && buffer[size - 1] == '\0');
    } else {
      CORVANT_FUZZ_REQUIRE(copied == 0 && buffer[0] == '\0');
    }
  }
}

// A changed value of the first writable key goes through the file and reads
// back as written, every other value unchanged.
void CheckFileWrite(const std::string& text, const std::vector<Entry>& entries) {
  corvant::testing::WriteFile(IniFile(), text);
  CheckNameLists(IniDocument(text).SectionNames());
  for (const Entry& entry : entries) {
    if (!Writable(entry)) continue;
    const auto& [section, key, value] = entry;
    const std::string changed = "<" + value + ">";
    CORVANT_FUZZ_REQUIRE(WritePrivateProfileString(section.c_str(), key.c_str(), changed.c_str(), IniFile().c_str()));
    std::vector<Entry> expected = entries;
    for (Entry& other : expected) {
      auto& [otherSection, otherKey, otherValue] = other;
      if (otherSection == section && otherKey == key) otherValue = changed;
    }
    CORVANT_FUZZ_REQUIRE(ReadAll(IniDocument(corvant::testing::ReadFile(IniFile()))) == expected);
    CORVANT_FUZZ_REQUIRE(
        corvant::platform::GetPrivateProfileText(section.c_str(), key.c_str(), "", IniFile().c_str()) == changed);
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const IniDocument document(text);
  CORVANT_FUZZ_REQUIRE(document.Text() == text);
  const std::vector<Entry> entries = ReadAll(document);
  // Each write reads the whole document again: a few keys keep an input quick.
  for (std::size_t i = 0; i < entries.size() && i < kMostKeys; ++i) {
    if (!Writable(entries[i])) continue;
    const auto& [section, key, value] = entries[i];
    IniDocument rewritten = document;
    rewritten.SetValue(section, key, value);
    CORVANT_FUZZ_REQUIRE(ReadAll(IniDocument(rewritten.Text())) == entries);
  }
  CheckFileWrite(text, entries);
  return 0;
}
