/*
 * Parses ini text into a vector of lines, each keeping its exact bytes beside the kind, name and
 * value Parse found in it, and answers every read by a linear search. FindSection gives the first
 * header of a name, SectionEnd the next header of any name, and FindKey the first key of a name
 * between them. Edits replace, insert or erase whole entries of lines_, building new lines with
 * MakeLine, so untouched lines stay byte for byte, and Text joins them back with '\n'. crlf_ and
 * endsWithNewline_ carry the file's line-ending style across edits.
 */
#include "platform/win32/IniDocument.h"

#include <algorithm>

#include "platform/win32/TextBuffer.h"

namespace corvant::platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes off one pair only, and only when the first and last characters are the same quote: "a"
// gives a, while a lone quote or 'a" stays as it is.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The value as a key's line holds it: in double quotes when reading it bare
// would take off its surrounding blanks or the pair of quotes around it.
std::string StoredValue(std::string_view value) {
  // Example: a value starting with a blank, or 'x' in single quotes, is wrapped in double quotes,
  // and reading takes off exactly that added pair.
  if (TrimBlanks(value) == value && Unquote(value) == value) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

// Compares without case and keeps the first spelling met.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  for (const auto& known : names)
    if (EqualsNoCase(known, name)) return;
  names.push_back(name);
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  // Example: "a\n" gives one line and true, "a\nb" gives two lines and false, so Text() rebuilds
  // each exactly.
  endsWithNewline_ = text.empty() || text.back() == '\n';
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The '\r' stays in the line's text, so Text() writes it back. A single CRLF line anywhere
    // makes new lines use CRLF too.
    if (!line.empty() && line.back() == '\r') crlf_ = true;
    lines_.push_back(Parse(std::string(line), lines_.empty()));
    // After the last line the text is emptied, so a final '\n' adds no empty line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

IniDocument::IniDocument(std::string_view text, const std::vector<std::string>& sections) {
  bool kept = false;
  for (bool first = true; !text.empty(); first = false) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view content = Content(line, first);
    const bool header = !content.empty() && content.front() == '[';
    // Lines before the first header, and those of sections not asked for, are dropped without
    // being parsed.
    if (!header && !kept) continue;
    Line parsed = Parse(std::string(line), first);
    if (header) {
      // Every header decides anew, so a later block of a wanted name is kept too, though reads
      // still use the first.
      kept = std::any_of(sections.begin(), sections.end(),
                         [&](const std::string& section) { return EqualsNoCase(section, parsed.name); });
      if (!kept) continue;
    }
    lines_.push_back(std::move(parsed));
  }
}

std::string_view IniDocument::Content(std::string_view text, bool first) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (first && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return TrimBlanks(text);
}

IniDocument::Line IniDocument::Parse(std::string text, bool first) {
  Line line;
  line.text = std::move(text);
  const std::string_view content = Content(line.text, first);
  // Blank lines and ';' lines stay kOther; any other line is a header or a key, including one
  // starting with '#'.
  if (content.empty() || content.front() == ';') return line;
  if (content.front() == '[') {
    line.kind = Kind::kSection;
    // The name runs to the first ']', or to the end without one: "[abc" names abc, and text after
    // ']' is ignored.
    line.name = TrimBlanks(content.substr(1, content.find(']') - 1));
    return line;
  }
  std::size_t equals = content.find('=');
  line.name = TrimBlanks(content.substr(0, equals));
  // A line like "=x" has no name and stays kOther, so it is never found as a key; a line without
  // '=' keeps an empty value.
  if (line.name.empty()) return line;
  line.kind = Kind::kKey;
  if (equals != std::string_view::npos) line.value = Unquote(TrimBlanks(content.substr(equals + 1)));
  return line;
}

std::string IniDocument::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i].text;
    // Lines are joined by '\n', with each '\r' still in its text, and end with '\n' only when
    // endsWithNewline_ is set.
    if (i + 1 < lines_.size() || endsWithNewline_) text += '\n';
  }
  return text;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::kSection && EqualsNoCase(lines_[i].name, section)) return i;
  return lines_.size();
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::kSection) ++end;
  return end;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey && EqualsNoCase(lines_[i].name, key)) return i;
  return end;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_)
    if (line.kind == Kind::kSection) AddOnce(names, line.name);
  return names;
}

std::optional<std::vector<std::string>> IniDocument::KeyNames(std::string_view section) const {
  std::size_t header = FindSection(section);
  // nullopt tells a missing section apart from one with no keys, which gives an empty list.
  if (header == lines_.size()) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (lines_[i].kind == Kind::kKey) AddOnce(names, lines_[i].name);
  return names;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  std::size_t header = FindSection(section);
  if (header == lines_.size()) return std::nullopt;
  std::size_t line = FindKey(header, key);
  if (line == SectionEnd(header)) return std::nullopt;
  return lines_[line].value;
}

IniDocument::Line IniDocument::MakeLine(std::string text) const {
  // Parsing the new line fills its kind, name and value like any line read from the file.
  if (crlf_) text += '\r';
  return Parse(std::move(text), false);
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t header = FindSection(section);
  if (header == lines_.size()) {
    // A missing section goes at the end of the file with its key, and the file then ends with a
    // newline.
    lines_.push_back(MakeLine("[" + std::string(section) + "]"));
    lines_.push_back(MakeLine(std::string(key) + "=" + StoredValue(value)));
    endsWithNewline_ = true;
    return;
  }
  std::size_t end = SectionEnd(header);
  std::size_t line = FindKey(header, key);
  if (line < end) {
    // The line is rebuilt from the stored key name, keeping the file's spelling of it, but its old
    // spacing is lost.
    lines_[line] = MakeLine(lines_[line].name + "=" + StoredValue(value));
    return;
  }
  // A new key goes after the section's last key, or straight after the header if it has none, so
  // blank lines and comments that close the section stay after it. Example: [s], a=1, a blank
  // line, [t] puts the key at index 2.
  std::size_t after = header + 1;
  for (std::size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey) after = i + 1;
  if (after == lines_.size()) endsWithNewline_ = true;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after),
                MakeLine(std::string(key) + "=" + StoredValue(value)));
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::size_t header = FindSection(section);
  if (header == lines_.size()) return false;
  std::size_t line = FindKey(header, key);
  if (line == SectionEnd(header)) return false;
  // Only the first line of the key is removed; a later key of the same name then becomes the one
  // read.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  std::size_t header = FindSection(section);
  if (header == lines_.size()) return false;
  // Removes the header and every line up to the next header, comments and blank lines included; a
  // later block of the same name then takes its place.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  return true;
}

}  // namespace corvant::platform
