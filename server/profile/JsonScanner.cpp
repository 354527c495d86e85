#include "server/profile/JsonScanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace corvant::server {

namespace {

// What the library says of a structure whose size it does not know.
constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes a plain text holds as they stand, looked up rather than tested:
// most of a profile is texts.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();
bool IsPlain(char c) { return kPlainBytes[static_cast<unsigned char>(c)]; }

class Scanner {
 public:
  Scanner(std::string_view text, nlohmann::json_sax<Json>& events)
      : at_(text.data()), end_(text.data() + text.size()), events_(events) {}

  JsonScan Run() {
    // Whether each structure open is an object (or an array).
    std::vector<bool> open;
    bool valueNext = true;
    while (true) {
      SkipBlanks();
      if (at_ == end_) return open.empty() && !valueNext ? JsonScan::kRead : JsonScan::kForTheLibrary;
      if (valueNext) {
        const char c = *at_;
        if (c != '{' && c != '[') {
          if (!Scalar()) return result_;
          valueNext = false;
          continue;
        }
        ++at_;
        const bool object = c == '{';
        if (!Took(object ? events_.start_object(kUnknownSize) : events_.start_array(kUnknownSize))) return result_;
        SkipBlanks();
        if (at_ != end_ && *at_ == (object ? '}' : ']')) {
          ++at_;
          if (!Took(object ? events_.end_object() : events_.end_array())) return result_;
          valueNext = false;
          continue;
        }
        open.push_back(object);
        if (object && !Key()) return result_;
        continue;
      }
      // After a value: the document's own ends the text.
      if (open.empty()) return JsonScan::kForTheLibrary;
      const char c = *at_++;
      if (c == ',') {
        if (open.back() && !Key()) return result_;
        valueNext = true;
      } else if (c == (open.back() ? '}' : ']')) {
        const bool object = open.back();
        open.pop_back();
        if (!Took(object ? events_.end_object() : events_.end_array())) return result_;
      } else {
        return JsonScan::kForTheLibrary;
      }
    }
  }

 private:
  // Each step of the scan answers whether it goes on; when not, result_
  // says why.
  bool End(JsonScan why) {
    result_ = why;
    return false;
  }
  bool Took(bool taken) { return taken || End(JsonScan::kStopped); }
  bool ForTheLibrary() { return End(JsonScan::kForTheLibrary); }

  void SkipBlanks() {
    while (at_ != end_ && IsJsonBlank(*at_)) ++at_;
  }
  void SkipDigits() {
    while (at_ != end_ && IsDigit(*at_)) ++at_;
  }

  // A member's key and its colon; its value comes next.
  bool Key() {
    SkipBlanks();
    if (at_ == end_ || *at_ != '"') return ForTheLibrary();
    if (!Text() || !Took(events_.key(text_))) return false;
    SkipBlanks();
    if (at_ == end_ || *at_ != ':') return ForTheLibrary();
    ++at_;
    return true;
  }

  bool Scalar() {
    const char c = *at_;
    if (c == '"') return Text() && Took(events_.string(text_));
    if (c == 't') return Literal("true") && Took(events_.boolean(true));
    if (c == 'f') return Literal("false") && Took(events_.boolean(false));
    if (c == 'n') return Literal("null") && Took(events_.null());
    if (c == '-' || IsDigit(c)) return Number();
    return ForTheLibrary();
  }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
      return ForTheLibrary();
    at_ += word.size();
    return true;
  }

  // The text at the opening quote, into text_.
  bool Text() {
    const char* opening = at_++;
    while (at_ != end_ && IsPlain(*at_)) ++at_;
    if (at_ != end_ && *at_ == '"') {
      text_.assign(opening + 1, at_++);
      return true;
    }
    // Escapes and bytes beyond ASCII: the library reads the text alone, as
    // it reads it within a document.
    const char* closing = at_;
    while (closing != end_ && *closing != '"') closing += *closing == '\\' && closing + 1 != end_ ? 2 : 1;
    if (closing == end_) return ForTheLibrary();
    Json read = Json::parse(std::string_view(opening, static_cast<std::size_t>(closing + 1 - opening)), nullptr, false);
    if (!read.is_string()) return ForTheLibrary();
    text_ = std::move(read.get_ref<std::string&>());
    at_ = closing + 1;
    return true;
  }

  // A number as the library reads one: a whole number that fits 64 bits as
  // such, any other as the nearest double.
  bool Number() {
    const char* begin = at_;
    if (*at_ == '-') ++at_;
    if (at_ == end_ || !IsDigit(*at_)) return ForTheLibrary();
    if (*at_++ != '0') SkipDigits();
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return ForTheLibrary();
      SkipDigits();
      whole = false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !IsDigit(*at_)) return ForTheLibrary();
      SkipDigits();
      whole = false;
    }
    if (whole && *begin == '-') {
      std::int64_t value = 0;
      if (Read(begin, value)) return Took(events_.number_integer(value));
    } else if (whole) {
      std::uint64_t value = 0;
      if (Read(begin, value)) return Took(events_.number_unsigned(value));
    }
    // A whole number beyond 64 bits is a double, as the library reads it;
    // one beyond double's range (the library refuses it) or so close to 0
    // that no double but 0 holds it (the library takes 0) is the library's.
    double value = 0;
    if (!Read(begin, value) || !std::isfinite(value)) return ForTheLibrary();
    return Took(events_.number_float(value, noText_));
  }

  // The number from `begin` to the scan's place, when it is one of its type.
  template <class T>
  bool Read(const char* begin, T& value) const {
    const std::from_chars_result read = std::from_chars(begin, at_, value);
    return read.ec == std::errc() && read.ptr == at_;
  }

  const char* at_;
  const char* end_;
  nlohmann::json_sax<Json>& events_;
  JsonScan result_ = JsonScan::kRead;
  std::string text_;
  // The library hands on a number's text as well; no reader here uses it.
  const std::string noText_;
};

}  // namespace

JsonScan ScanJson(std::string_view text, nlohmann::json_sax<Json>& events) { return Scanner(text, events).Run(); }

}  // namespace corvant::server
