#pragma once
// An ini file held as its lines, so that an edit rewrites only the line it
// changes and keeps every other byte: comments, blank lines, order, spacing,
// line endings and the sections it does not touch.
//
// Reading rules, as Windows has them: section and key names compare without
// regard to ASCII case; the first section of a name and its first key of a
// name count; lines starting with ";" are comments; a line of a section
// without "=" is a key with an empty value; values lose their surrounding
// blanks and then one pair of matching quotes (" or ') around the whole value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::platform {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text = {});
  // Only the named sections of the text (names compared without case), for
  // reading: the lines of every other section are passed over, not kept, so
  // a text of many other sections costs one pass. Such a document reads
  // those sections' values as the whole text's would; its Text() holds
  // only them.
  IniDocument(std::string_view text, const std::vector<std::string>& sections);

  std::string Text() const;

  // Each name once, in file order.
  std::vector<std::string> SectionNames() const;
  // nullopt when the section is missing.
  std::optional<std::vector<std::string>> KeyNames(std::string_view section) const;
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds "key=value" after the section's last key,
  // or adds the section at the end of the file. A value that would not read
  // back as it is (one with blanks around it, or in a pair of quotes) is
  // written in double quotes, so that every value reads back as written.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Each returns whether anything changed.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  enum class Kind { kOther, kSection, kKey };
  struct Line {
    std::string text;  // as in the file, without its "\n"
    Kind kind = Kind::kOther;
    std::string name;   // section or key name, trimmed
    std::string value;  // a key's value, trimmed and unquoted
  };

  // The line without its "\r", the first line's byte order mark and the
  // blanks around it.
  static std::string_view Content(std::string_view text, bool first);
  static Line Parse(std::string text, bool first);
  // Index of the first header of the section, or lines_.size().
  std::size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at header.
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  Line MakeLine(std::string text) const;

  std::vector<Line> lines_;
  bool crlf_ = false;
  bool endsWithNewline_ = true;
};

}  // namespace corvant::platform
