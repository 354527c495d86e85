/*
 * Adds to a running total the bytes that each visited member would take: its key, a fixed
 * allowance for quotes, colon, separator and indent, and the size of its value. Every number is
 * charged the widest width a number can take.
 */
#include "server/profile/TextSizeEstimate.h"

#include <cstring>

namespace corvant::server {

namespace {

// The most a number takes: 17 digits, a sign, a point and an exponent.
constexpr std::size_t kNumber = 24;
// A member's key beside its quotes, colon, separator and indent.
constexpr std::size_t kMemberOverhead = 12;

}  // namespace

void TextSizeEstimate::Member(const char* key, std::size_t value) {
  size_ += std::strlen(key) + kMemberOverhead + value;
}

// An unset field adds nothing; a set one adds its text plus two quotes.
void TextSizeEstimate::operator()(const char* key, const datamodel::TextField& value) {
  if (value) Member(key, value->size() + 2);
}

void TextSizeEstimate::operator()(const char* key, datamodel::TextSlot value) {
  if (value.IsSet()) Member(key, value.Text().size() + 2);
}

void TextSizeEstimate::operator()(const char* key, const std::string& value) { Member(key, value.size() + 2); }
// A bool is charged a number's width too, more than "true" or "false" takes.
void TextSizeEstimate::operator()(const char* key, bool) { Member(key, kNumber); }
void TextSizeEstimate::operator()(const char* key, int) { Member(key, kNumber); }
void TextSizeEstimate::operator()(const char* key, short) { Member(key, kNumber); }
void TextSizeEstimate::operator()(const char* key, unsigned) { Member(key, kNumber); }
void TextSizeEstimate::operator()(const char* key, double) { Member(key, kNumber); }

// Two brackets, then each number with its separator: three values come to 2 + 3 × 25 = 77 bytes.
void TextSizeEstimate::operator()(const char* key, const std::vector<double>& values) {
  Member(key, 2 + values.size() * (kNumber + 1));
}

// Each text is charged with its two quotes and a separator.
void TextSizeEstimate::operator()(const char* key, const std::vector<std::string>& texts) {
  std::size_t size = 2;
  for (const std::string& text : texts) size += text.size() + 3;
  Member(key, size);
}

// Each entry is charged as a member: its name, its value and the member overhead.
void TextSizeEstimate::operator()(const char* key, const datamodel::KeyedTexts& texts) {
  std::size_t size = 2;
  for (const auto& [name, value] : texts.Entries()) size += name.size() + value.size() + kMemberOverhead;
  Member(key, size);
}

// The one value measured exactly, by writing it out compactly.
void TextSizeEstimate::operator()(const char* key, const Json& json) { Member(key, json.dump().size()); }

}  // namespace corvant::server
