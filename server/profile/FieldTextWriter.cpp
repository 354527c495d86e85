/*
 * Writes a profile's JSON text by appending straight to one string. WriteJsonText lays out free
 * JSON values. A FieldTextWriter is the visitor that writes one object's members: its constructor
 * writes the opening brace and Close the closing one. Key puts the comma, line break and indent
 * before each member and records in empty_ that one was written, so that Close knows whether to
 * break the line before the brace. With whole set, every line break and the blank after each colon
 * are left out, and the object stays on one line.
 */
#include "server/profile/FieldTextWriter.h"

#include <algorithm>

namespace corvant::server {

namespace {

// Texts are UTF-8; a stray byte that is not becomes U+FFFD rather than failing the save.
std::string Compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A text as JSON writes it: most texts of a profile need no escape, and are
// copied as they are.
void AppendQuoted(std::string_view text, std::string& out) {
  // Printable ASCII without a quote or backslash needs no escape; a control character, a quote, or
  // any byte of a multi-byte UTF-8 character sends the text through the library's dump.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    out += Compact(Json(std::string(text)));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

// An array of plain values only is written on one line.
bool HoldsStructures(const Json& array) {
  return std::any_of(array.begin(), array.end(), [](const Json& element) { return element.is_structured(); });
}

}  // namespace

void WriteJsonText(const Json& value, std::size_t depth, bool whole, std::string& out) {
  // Written compact: anything when whole, scalars, empty {} or [], and arrays without structures,
  // so [1,2,3] stays "[1,2,3]".
  if (whole || !value.is_structured() || value.empty() || (value.is_array() && !HoldsStructures(value))) {
    out += Compact(value);
    return;
  }
  // Members are indented one level past the value: at depth 1, members get 4 blanks and the
  // closing brace 2.
  const std::string inner(2 * (depth + 1), ' ');
  out += value.is_object() ? "{\n" : "[\n";
  for (auto member = value.begin(); member != value.end(); ++member) {
    if (member != value.begin()) out += ",\n";
    out += inner;
    if (value.is_object()) {
      AppendQuoted(member.key(), out);
      out += ": ";
      WriteJsonText(*member, depth + 1, false, out);
    } else {
      // An element of an array that holds structures is written whole on a line of its own.
      out += Compact(*member);
    }
  }
  out += "\n";
  out.append(2 * depth, ' ');
  out += value.is_object() ? "}" : "]";
}

FieldTextWriter::FieldTextWriter(std::string& out, std::size_t depth, bool whole)
    : out_(out), depth_(depth), whole_(whole) {
  out_ += '{';
}

void FieldTextWriter::Key(std::string_view key) {
  // A comma goes before every member but the first.
  if (!empty_) out_ += ',';
  empty_ = false;
  if (!whole_) {
    out_ += '\n';
    out_.append(2 * (depth_ + 1), ' ');
  }
  AppendQuoted(key, out_);
  out_ += whole_ ? ":" : ": ";
}

void FieldTextWriter::operator()(const char* key, const datamodel::TextField& value) {
  // A field that tests false is left out, key and all; otherwise the string overload writes its
  // text.
  if (value) (*this)(key, *value);
}

void FieldTextWriter::operator()(const char* key, datamodel::TextSlot value) {
  if (!value.IsSet()) return;
  Key(key);
  AppendQuoted(value.Text(), out_);
}

void FieldTextWriter::operator()(const char* key, const std::string& value) {
  Key(key);
  AppendQuoted(value, out_);
}

void FieldTextWriter::operator()(const char* key, bool value) {
  Key(key);
  out_ += value ? "true" : "false";
}

void FieldTextWriter::operator()(const char* key, int value) {
  Key(key);
  out_ += std::to_string(value);
}

void FieldTextWriter::operator()(const char* key, short value) {
  Key(key);
  out_ += std::to_string(value);
}

void FieldTextWriter::operator()(const char* key, unsigned value) {
  Key(key);
  out_ += std::to_string(value);
}

void FieldTextWriter::operator()(const char* key, double value) {
  Key(key);
  out_ += Compact(NumberToJson(value));
}

void FieldTextWriter::operator()(const char* key, const std::vector<double>& values) {
  Key(key);
  out_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out_ += ',';
    // Each value goes through RunValueToJson, the counterpart of the RunValueFromJson that
    // DoublesFrame reads with.
    out_ += Compact(RunValueToJson(values[i]));
  }
  out_ += ']';
}

void FieldTextWriter::operator()(const char* key, const std::vector<std::string>& texts) {
  Key(key);
  out_ += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out_ += ',';
    AppendQuoted(texts[i], out_);
  }
  out_ += ']';
}

void FieldTextWriter::operator()(const char* key, const datamodel::KeyedTexts& texts) {
  // The keyed texts become a JSON object and are written through the Json overload, with that
  // overload's layout.
  Json object = Json::object();
  for (const auto& [name, value] : texts.Entries()) object[name] = value;
  (*this)(key, object);
}

void FieldTextWriter::operator()(const char* key, const Json& json) {
  Key(key);
  // The member's value is one level deeper than this object.
  WriteJsonText(json, depth_ + 1, whole_, out_);
}

void FieldTextWriter::Rest(const Json& members, const std::vector<std::string_view>& known) {
  // Writes nothing for a value that is not an object, such as null or the discarded value that
  // Json::parse gives for text it cannot parse when exceptions are off.
  if (!members.is_object()) return;
  for (auto member = members.begin(); member != members.end(); ++member) {
    const std::string& key = member.key();
    // Keys that the class lists itself were written by the visit and are skipped, so no key
    // appears twice.
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    Key(key);
    WriteJsonText(*member, depth_ + 1, whole_, out_);
  }
}

void FieldTextWriter::Close() {
  // An object with no members closes as "{}"; otherwise the brace goes on its own line at the
  // object's own indent.
  if (!empty_ && !whole_) {
    out_ += '\n';
    out_.append(2 * depth_, ' ');
  }
  out_ += '}';
}

}  // namespace corvant::server
