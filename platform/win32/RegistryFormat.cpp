/*
 * Turns a hive's key tree into the text of its file and back. FormatHive walks the tree from the
 * root. It writes a bracketed section for each key and one line per value, and FormatData picks a
 * typed form only when ParseData would rebuild the same bytes from it, falling back to hex(type)
 * otherwise. ParseHive reads the lines back through Unquote, ParseData and SplitKeyPath. It builds
 * keys with Key::Make and stores values with SetValue. Quote and Unquote are inverses, as are the
 * typed forms of FormatData and ParseData.
 */
#include "platform/win32/RegistryFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/win32/Registry.h"

namespace corvant::platform::registry {

namespace {

// Written as the first line of every hive; ParseHive skips it because it starts with ";".
constexpr std::string_view kHeader = "; Corvant registry hive, format 1\n";

// Escapes backslash, quote, \n, \r and \t by name and any other control byte or 0x7F as \xHH, so a
// quoted text never spans lines; bytes from 0x80 up pass through unchanged, and Unquote reverses
// every escape made here.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  // Bytes are read as unsigned char so that bytes from 0x80 up are not taken as negative and
  // caught by the c < 0x20 test.
  for (unsigned char c : text) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          // Room for the backslash, x, two digits and the terminator: a byte 0x01 becomes \x01.
          char escaped[5];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
          quoted += escaped;
        } else {
          quoted += static_cast<char>(c);
        }
    }
  }
  return quoted + '"';
}

// Gives the value of one hex digit in either case, or -1 for any other character, which every
// caller treats as malformed input.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of input and moves input past it.
std::optional<std::string> Unquote(std::string_view& input) {
  // On failure input is left where it was; only a closing quote moves it. A missing closing quote,
  // a backslash at the end, an unknown escape or a bad \x sequence all give none.
  if (input.empty() || input.front() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < input.size(); ++i) {
    char c = input[i];
    if (c == '"') {
      input.remove_prefix(i + 1);
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == input.size()) return std::nullopt;
    switch (input[i]) {
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x': {
        // Needs both hex digits and at least one character after them, which the closing quote
        // must supply anyway.
        if (i + 2 >= input.size()) return std::nullopt;
        int high = HexDigit(input[i + 1]), low = HexDigit(input[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example \x7f gives 7*16+15 = 127.
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// A view over the same bytes, valid only while data lives and is unchanged.
std::string_view AsText(const std::vector<BYTE>& data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::vector<BYTE> AsBytes(std::string_view text) { return {text.begin(), text.end()}; }

// The texts of a REG_SZ or REG_EXPAND_SZ value when its bytes are one text and
// its terminator.
std::optional<std::string_view> SingleText(const std::vector<BYTE>& data) {
  std::string_view text = AsText(data);
  // The last byte must be the terminator and no other zero may occur: the bytes a, b, 0 give ab,
  // while a, b or a, 0, b, 0 give none and are written as hex(type).
  if (text.empty() || text.back() != '\0') return std::nullopt;
  text.remove_suffix(1);
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  return text;
}

// The texts of a REG_MULTI_SZ value when its bytes are non-empty texts, each
// terminated, and one more terminator.
std::optional<std::vector<std::string_view>> TextList(const std::vector<BYTE>& data) {
  std::string_view rest = AsText(data);
  // A lone terminator is the empty list; it formats as multi_sz: with nothing after it, which
  // ParseData reads back as that one byte.
  if (rest.empty() || rest.back() != '\0') return std::nullopt;
  rest.remove_suffix(1);
  std::vector<std::string_view> texts;
  while (!rest.empty()) {
    std::size_t end = rest.find('\0');
    // An empty text would be a double zero before the end, which the format cannot tell from the
    // list's end, so it rejects the whole value: a, 0, b, 0, 0 gives a and b, while a, 0, 0, 0
    // gives none.
    if (end == 0 || end == std::string_view::npos) return std::nullopt;
    texts.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return texts;
}

// Writes two lowercase digits per byte, comma separated: bytes 01 ff give 01,ff, and no bytes give
// an empty string, which ParseHex accepts.
std::string HexBytes(const std::vector<BYTE>& data) {
  std::string hex;
  for (std::size_t i = 0; i < data.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%s%02x", i ? "," : "", data[i]);
    hex += byte;
  }
  return hex;
}

std::string FormatData(const Value& value) {
  // When a text value lacks its shape, control falls to the hex(type) line at the end, so a REG_SZ
  // without its terminator is written as hex(1):.
  if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
    if (auto text = SingleText(value.data)) return (value.type == REG_SZ ? "sz:" : "expand_sz:") + Quote(*text);
  } else if (value.type == REG_MULTI_SZ) {
    if (auto texts = TextList(value.data)) {
      std::string line = "multi_sz:";
      for (std::size_t i = 0; i < texts->size(); ++i) line += (i ? "," : "") + Quote((*texts)[i]);
      return line;
    }
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char number[9];
    // The four bytes are read little-endian: 2a 00 00 00 gives 0000002a, the eight digits
    // ParseData accepts.
    DWORD dword = static_cast<DWORD>(value.data[0]) | (static_cast<DWORD>(value.data[1]) << 8) |
                  (static_cast<DWORD>(value.data[2]) << 16) | (static_cast<DWORD>(value.data[3]) << 24);
    std::snprintf(number, sizeof number, "%08x", dword);
    return std::string("dword:") + number;
  } else if (value.type == REG_BINARY) {
    return "hex:" + HexBytes(value.data);
  }
  // The type is written in lowercase hex without leading zeros: REG_QWORD (11) gives hex(b):, and
  // 24 bytes hold the longest, hex(ffffffff):.
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
  return prefix + HexBytes(value.data);
}

void FormatKey(const Key& key, const std::string& path, std::string& text) {
  // The root gets a section only when it holds values, written as [], which ParseHive maps back to
  // the root. Every other key gets one even when empty, so keys without values survive a save.
  if (!path.empty() || !key.Values().empty()) {
    text += "\n[" + path + "]\n";
    // Values come out in the key's stored order; the default value, named by the empty string, is
    // written as @.
    for (const auto& value : key.Values())
      text += (value.name.empty() ? std::string("@") : Quote(value.name)) + "=" + FormatData(value) + "\n";
  }
  // Each child is written after its parent under its full path in its stored spelling, joined by a
  // backslash; the upper-cased map key goes unused here.
  for (const auto& [upper, child] : key.Children())
    FormatKey(*child, path.empty() ? child->Name() : path + "\\" + child->Name(), text);
}

// Accepts pairs of hex digits with single commas between them and nothing else: 01,ff gives two
// bytes, while 1, 01, or 01 ff give none, and an empty text gives no bytes.
std::optional<std::vector<BYTE>> ParseHex(std::string_view text) {
  std::vector<BYTE> data;
  while (!text.empty()) {
    if (text.size() < 2) return std::nullopt;
    int high = HexDigit(text[0]), low = HexDigit(text[1]);
    if (high < 0 || low < 0) return std::nullopt;
    data.push_back(static_cast<BYTE>(high * 16 + low));
    text.remove_prefix(2);
    if (!text.empty()) {
      // A comma must be followed by another pair, so a trailing comma fails here.
      if (text.front() != ',' || text.size() == 1) return std::nullopt;
      text.remove_prefix(1);
    }
  }
  return data;
}

std::optional<DWORD> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
  // Allows at most maxDigits digits, so with 8 the number always fits a DWORD without overflow; an
  // empty text fails.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  DWORD number = 0;
  for (char c : text) {
    int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = number * 16 + static_cast<DWORD>(digit);
  }
  return number;
}

// Consumes the prefix only when it matches, so callers can try prefixes in turn on the same text.
bool StartsWith(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::optional<Value> ParseText(std::string_view data, DWORD type) {
  auto text = Unquote(data);
  // The whole remainder must be one quoted text. The terminator that SingleText stripped is added
  // back, so sz:"ab" gives the bytes a, b, 0.
  if (!text || !data.empty()) return std::nullopt;
  Value value{{}, type, AsBytes(*text)};
  value.data.push_back(0);
  return value;
}

std::optional<Value> ParseData(std::string_view data) {
  // Each form's tag is tried in turn, and the text after the tag must match that form exactly or
  // the line is rejected.
  if (StartsWith(data, "sz:")) return ParseText(data, REG_SZ);
  if (StartsWith(data, "expand_sz:")) return ParseText(data, REG_EXPAND_SZ);
  Value value;
  if (StartsWith(data, "multi_sz:")) {
    value.type = REG_MULTI_SZ;
    while (!data.empty()) {
      auto text = Unquote(data);
      // Every item must be a non-empty quoted text followed by a comma or the end. Each is stored
      // with its terminator and the loop's end adds the closing zero, so "a","b" gives a, 0, b, 0,
      // 0.
      if (!text || text->empty() || !(data.empty() || StartsWith(data, ","))) return std::nullopt;
      auto bytes = AsBytes(*text);
      value.data.insert(value.data.end(), bytes.begin(), bytes.end());
      value.data.push_back(0);
    }
    value.data.push_back(0);
    return value;
  }
  if (StartsWith(data, "dword:")) {
    auto number = ParseHexNumber(data, 8);
    if (!number) return std::nullopt;
    value.type = REG_DWORD;
    // Stored least significant byte first: dword:0000002a gives 2a 00 00 00, the order FormatData
    // reads back.
    for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<BYTE>(*number >> shift));
    return value;
  }
  if (StartsWith(data, "hex:")) {
    value.type = REG_BINARY;
  } else if (StartsWith(data, "hex(")) {
    // The type is one to eight hex digits up to the first "):", and the bytes follow it, so
    // hex(b):00,01 gives type 11 with two bytes.
    std::size_t close = data.find("):");
    auto type = close == std::string_view::npos ? std::nullopt : ParseHexNumber(data.substr(0, close), 8);
    if (!type) return std::nullopt;
    value.type = *type;
    data.remove_prefix(close + 2);
  } else {
    return std::nullopt;
  }
  auto bytes = ParseHex(data);
  if (!bytes) return std::nullopt;
  value.data = std::move(*bytes);
  return value;
}

KeyPath SplitKeyPath(std::string_view path) {
  KeyPath names;
  while (!path.empty()) {
    std::size_t end = path.find('\\');
    names.emplace_back(path.substr(0, end));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
  }
  return names;
}

}  // namespace

std::string FormatHive(const Key& root) {
  std::string text(kHeader);
  FormatKey(root, "", text);
  return text;
}

bool ParseHive(std::string_view text, Key& root) {
  // intact turns false on any line that cannot be used, yet reading goes on; a bad line costs only
  // itself, or for a bad section the values under it.
  bool intact = true;
  Key* current = nullptr;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Drops a carriage return, so a file with CR LF line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    // An empty path, from [], names the root. A path with an empty name leaves current null, so
    // the values that follow are dropped and flagged until the next good section.
    if (line.front() == '[' && line.back() == ']') {
      KeyPath path = SplitKeyPath(line.substr(1, line.size() - 2));
      bool valid = std::none_of(path.begin(), path.end(), [](const std::string& name) { return name.empty(); });
      current = valid ? &root.Make(path) : nullptr;
      intact = intact && valid;
      continue;
    }
    std::string name;
    bool named = true;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (auto quoted = Unquote(line)) {
      name = *quoted;
    } else {
      named = false;
    }
    // A line is a value only as @ or a quoted name, then =, then data ParseData accepts, and only
    // after a good section; values before the first section are dropped.
    auto value = (named && current && StartsWith(line, "=")) ? ParseData(line) : std::nullopt;
    if (!value) {
      intact = false;
      continue;
    }
    // A repeated name, compared without case, replaces the earlier value and keeps the earlier
    // spelling.
    current->SetValue(name, value->type, std::move(value->data));
  }
  return intact;
}

}  // namespace corvant::platform::registry
