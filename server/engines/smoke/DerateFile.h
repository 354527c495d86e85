#pragma once
// Derate files (".drt"): named derate types, each of one device category,
// with the factors by which the smoke check scales a part's rated maxima.
//
// The file is one parenthesised list whose atoms are texts in double quotes,
// separated by white space:
//   ("FILE_TYPE" "Derate File"
//     ("Comment" "free text")
//     ("RES" ("Category" "RES") ("PDM" ".55") ("RV" ".9"))
//     ("MyResistors" ("Category" "RES") ("PDM" ".4")))
// A derate type's first atom is its name, then the pair ("Category" name)
// and one (factor key, value) pair per factor. Names and keys compare
// without regard to case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

struct DerateFactor {
  std::string key;  // a rating keyword as written ("PDM")
  double value = 1;
};

struct DerateType {
  std::string name;
  std::string category;
  std::vector<DerateFactor> factors;
  int line = 0;  // where its list begins

  // The factor of a rating keyword; null when the type has none.
  const DerateFactor* Find(std::string_view key) const;
};

struct DerateTable {
  std::string comment;
  std::vector<DerateType> types;

  const DerateType* FindType(std::string_view name) const;
  // The derate type for a device category: the one named after it, else the
  // first of that category; null when there is none.
  const DerateType* ForCategory(std::string_view category) const;
};

// Parses a derate file's text. False with the line (counted from 1) and what
// is wrong there; the table is then left as it was.
bool ParseDerateText(std::string_view text, DerateTable& table, int& errorLine, std::string& error);

// Derate files beyond this size are refused unread: the standard derating
// is a few kilobytes, and a megabyte holds some twenty thousand types.
constexpr std::size_t kMaxDerateFileSize = std::size_t{1} << 20;

// Reads and parses a file; false with a text naming the file and the line,
// or why the file cannot be read (missing, no regular file, past the limit).
bool ReadDerateFile(const std::string& nativePath, DerateTable& table, std::string& error);

// The server's codes of a derate file that is not there and of one that
// cannot be read as a derate file.
constexpr int kDerateFileMissing = 10356;     // "Error opening Derate file. Please check if the path is valid."
constexpr int kDerateFileUnreadable = 10360;  // "Error reading Derate file. File may be corrupt."

}  // namespace corvant::server
