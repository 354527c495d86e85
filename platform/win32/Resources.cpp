/*
 * Loads resource bundles into tables keyed by upper-cased type and normalised id, and serves them
 * through Win32-style lookups. FromBytes walks a bundle entry by entry. It stores each entry's
 * bytes and also parses every STRINGTABLE entry into one number-to-text map. Lookups that name no
 * module try the preferred module first, held in an atomic pointer. They then try the built-in
 * bundle, which is parsed once on first use. Module handles, HRSRC and HGLOBAL values are plain
 * addresses of a ResourceModule or of an entry's stored string, so they stay valid only while that
 * module lives.
 */
#include "platform/win32/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

// The built-in bundle, generated from resources/ at build time.
extern "C" const unsigned char corvant_builtin_resources[];
extern "C" const std::size_t corvant_builtin_resources_size;

namespace corvant::platform {

namespace {
// The header is compared byte for byte, line feed included, so a bundle with "\r\n" line endings
// or another version number is refused.
constexpr std::string_view kMagic = "CORVANT-RESOURCES 1\n";

// Only an id made entirely of digits is changed. "0012" becomes "12" and "000" becomes "0", so
// numeric ids meet whatever their padding, while names keep their exact form.
std::string NormalisedId(std::string_view id) {
  // Leading zeros do not make another number.
  if (!id.empty() && id.find_first_not_of("0123456789") == std::string_view::npos) {
    std::size_t first = id.find_first_not_of('0');
    return first == std::string_view::npos ? std::string("0") : std::string(id.substr(first));
  }
  return std::string(id);
}

// Upper-cases ASCII letters only: any other byte, including non-ASCII ones, passes unchanged, so
// type lookups ignore case for plain letters alone.
std::string UpperType(std::string_view type) {
  std::string upper(type);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper;
}

// Returns false so a parser can record the error and fail in one statement; the error pointer may
// be null.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::atomic<const ResourceModule*> g_preferred{nullptr};
}  // namespace

bool ParseStringTable(std::string_view text, std::unordered_map<UINT, std::string>& out, std::string* error) {
  std::size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank lines, whitespace-only lines and lines whose first non-blank is '#' are skipped but
    // still counted, so the line numbers in errors match the text.
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || line[start] == '#') continue;
    line.remove_prefix(start);
    UINT id = 0;
    // The number must start right after the indentation; from_chars into an unsigned type rejects
    // a sign, so "-1" fails here.
    auto [next, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
    if (ec != std::errc()) return Fail(error, "line " + std::to_string(lineNo) + ": no string number");
    std::string_view rest(next, static_cast<std::size_t>(line.data() + line.size() - next));
    std::size_t quote = rest.find('"');
    // Only spaces and tabs may sit between the number and the opening quote: `12 "Hi"` passes, `12
    // x "Hi"` fails.
    if (quote == std::string_view::npos || rest.find_first_not_of(" \t") != quote)
      return Fail(error, "line " + std::to_string(lineNo) + ": the text must be quoted");
    std::string value;
    bool closed = false;
    for (std::size_t i = quote + 1; i < rest.size(); ++i) {
      char c = rest[i];
      if (c == '"') {
        closed = true;
        break;
      }
      // A backslash takes the next byte. n, t and r become control characters, and any other byte,
      // a quote or backslash included, stands for itself. A backslash in last place has no
      // partner: it is kept and the text stays unclosed.
      if (c == '\\' && i + 1 < rest.size()) {
        char e = rest[++i];
        value.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e);
      } else {
        value.push_back(c);
      }
    }
    if (!closed) return Fail(error, "line " + std::to_string(lineNo) + ": unterminated text");
    // Anything after the closing quote is ignored. emplace keeps the first text for a repeated
    // number, both within one table and across all STRINGTABLE entries of the module.
    out.emplace(id, std::move(value));
  }
  return true;
}

std::unique_ptr<ResourceModule> ResourceModule::FromBytes(std::string_view bytes, std::string* error) {
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    Fail(error, "not a resource bundle");
    return nullptr;
  }
  auto module = std::unique_ptr<ResourceModule>(new ResourceModule);
  std::size_t pos = kMagic.size();
  while (pos < bytes.size()) {
    std::size_t eol = bytes.find('\n', pos);
    if (eol == std::string_view::npos) {
      Fail(error, "truncated entry header");
      return nullptr;
    }
    std::istringstream header{std::string(bytes.substr(pos, eol - pos))};
    std::string type, id;
    std::size_t length = 0;
    // The entry's data and its closing line feed must fit inside the bundle. With the header's
    // line feed at byte 30 and LENGTH 5, the data is bytes 31 to 35 and byte 36 must be '\n', so
    // the bundle needs at least 37 bytes.
    if (!(header >> type >> id >> length) || eol + 1 + length + 1 > bytes.size() || bytes[eol + 1 + length] != '\n') {
      Fail(error, "malformed entry at byte " + std::to_string(pos));
      return nullptr;
    }
    std::string data(bytes.substr(eol + 1, length));
    type = UpperType(type);
    // A string table that fails to parse fails the whole bundle, leaving the parser's error text;
    // a table that parses is also kept as a raw entry below.
    if (type == RT_STRING && !ParseStringTable(data, module->strings_, error)) return nullptr;
    // A later entry with the same type and normalised id replaces the earlier entry's bytes.
    module->entries_[{type, NormalisedId(id)}] = std::move(data);
    pos = eol + 1 + length + 1;
  }
  return module;
}

std::unique_ptr<ResourceModule> ResourceModule::FromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + path);
    return nullptr;
  }
  std::ostringstream data;
  // The file is read whole and in binary mode, so its bytes and the lengths in the headers agree.
  data << in.rdbuf();
  return FromBytes(data.str(), error);
}

const std::string* ResourceModule::Find(std::string_view type, std::string_view id) const {
  // Both parts are normalised as they were when stored, so Find("dialog", "0012") and
  // Find("DIALOG", 12) reach the same entry.
  auto it = entries_.find({UpperType(type), NormalisedId(id)});
  return it == entries_.end() ? nullptr : &it->second;
}

const std::string* ResourceModule::Find(std::string_view type, UINT id) const {
  return Find(type, std::to_string(id));
}

std::optional<std::string> ResourceModule::String(UINT id) const {
  auto it = strings_.find(id);
  if (it == strings_.end()) return std::nullopt;
  return it->second;
}

HMODULE ResourceModule::Handle() const {
  // The handle is the module's own address; ModuleFromHandle casts it back to a const pointer, and
  // the const_cast only fits the handle type.
  return reinterpret_cast<HMODULE>(const_cast<ResourceModule*>(this));
}

const ResourceModule& BuiltinResources() {
  // A function-local static: the built-in bundle is parsed once, on first use, and concurrent
  // first calls wait for that one parse.
  static const std::unique_ptr<ResourceModule> builtin = [] {
    std::string error;
    auto module = ResourceModule::FromBytes(
        std::string_view(reinterpret_cast<const char*>(corvant_builtin_resources), corvant_builtin_resources_size),
        &error);
    // The bundle is generated by the build; a broken one is a build fault.
    if (!module) std::abort();
    return module;
  }();
  return *builtin;
}

void SetPreferredResources(const ResourceModule* module) { g_preferred.store(module); }

const ResourceModule* PreferredResources() { return g_preferred.load(); }

const std::string* FindResourceData(std::string_view type, std::string_view id) {
  // The preferred pointer is loaded once per lookup. An entry missing there falls back to the
  // built-in bundle, so a localised bundle need hold only what it overrides.
  if (const ResourceModule* preferred = g_preferred.load())
    if (const std::string* data = preferred->Find(type, id)) return data;
  return BuiltinResources().Find(type, id);
}

const std::string* FindResourceData(std::string_view type, UINT id) {
  return FindResourceData(type, std::to_string(id));
}

std::optional<std::string> LoadResourceString(UINT id) {
  if (const ResourceModule* preferred = g_preferred.load())
    if (auto text = preferred->String(id)) return text;
  return BuiltinResources().String(id);
}

std::string ResourceIdKey(LPCSTR id) {
  if (!id) return std::string();
  // An integer id, as MAKEINTRESOURCE makes it, becomes its decimal text: 101 gives "101".
  if (IS_INTRESOURCE(id)) return std::to_string(reinterpret_cast<std::uintptr_t>(id));
  // "#0101" names the number 101 and becomes "101"; any other name is kept as written.
  if (id[0] == '#') return NormalisedId(id + 1);
  return std::string(id);
}

const ResourceModule* ModuleFromHandle(HMODULE module) {
  return module ? reinterpret_cast<const ResourceModule*>(module) : nullptr;
}

}  // namespace corvant::platform

using corvant::platform::ModuleFromHandle;
using corvant::platform::ResourceIdKey;

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!name || !type) return nullptr;
  // An integer type becomes its decimal text, while bundle types are names such as "DIALOG", so it
  // matches only a bundle type written as that number.
  std::string typeKey = IS_INTRESOURCE(type) ? ResourceIdKey(type) : std::string(type);
  const std::string* data = nullptr;
  // A given module is searched alone, with no fallback; a null module means the preferred module,
  // then the built-in one.
  if (const auto* explicitModule = ModuleFromHandle(module))
    data = explicitModule->Find(typeKey, ResourceIdKey(name));
  else
    data = corvant::platform::FindResourceData(typeKey, ResourceIdKey(name));
  // The handle is the address of the entry's stored string, so LoadResource hands it back
  // unchanged and LockResource and SizeofResource read that string directly.
  return data ? reinterpret_cast<HRSRC>(const_cast<std::string*>(data)) : nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

LPVOID LockResource(HGLOBAL data) {
  return data ? const_cast<char*>(static_cast<const std::string*>(data)->data()) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(reinterpret_cast<const std::string*>(resource)->size()) : 0;
}

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const auto* explicitModule = ModuleFromHandle(module);
  auto text = explicitModule ? explicitModule->String(id) : corvant::platform::LoadResourceString(id);
  // The buffer is emptied before the result is checked, so a miss still leaves a terminated empty
  // string.
  buffer[0] = '\0';
  if (!text) return 0;
  // Room is kept for the terminator. Text "Hello" with size 4 copies "Hel" and returns 3; size 1
  // always yields an empty string and 0.
  std::size_t count = std::min(text->size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text->data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
