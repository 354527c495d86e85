/*
 * Reads a netlist and, depth first, each file it includes, so an included file's statements stand
 * where its .include line stood. IncludeReader keeps a stack of the files being read, used to
 * refuse a file that includes itself and to bound the nesting, plus a byte count over all files
 * read. Every file is loaded through the NetlistFileLoader, so the file system can be swapped out.
 * ReadNetlistText hands the text over only when the whole read succeeds.
 */
#include "server/design/NetlistReader.h"

#include <algorithm>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "server/design/SpiceText.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

constexpr std::size_t kMaxNetlistFile = 16u << 20;

class IncludeReader {
 public:
  IncludeReader(const NetlistFileLoader& loader, NetlistText& text, std::string& error)
      : loader_(loader), text_(text), error_(error) {}

  bool ReadFile(const fs::path& file, const SourceLocation* includedFrom) {
    // Paths arrive normalized, so a cycle is found even when it is spelled differently, like
    // "a/../b.cir". A file included twice in a row is not a cycle and is read each time.
    if (std::find(stack_.begin(), stack_.end(), file) != stack_.end())
      return Fail(*includedFrom, "'" + file.generic_string() + "' includes itself");
    // The stack holds the files open above this one: the nth nested include sees n, so 16 levels
    // pass and the 17th fails.
    if (stack_.size() > static_cast<std::size_t>(kMaxIncludeDepth))
      return Fail(*includedFrom, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
    std::string contents, why;
    if (!loader_(file, contents, why)) {
      std::string text = "cannot read '" + file.generic_string() + "': " + why;
      // The top netlist has no including line to point at, so its error carries no location.
      if (!includedFrom) {
        error_ = text;
        return false;
      }
      return Fail(*includedFrom, text);
    }
    // Counted over every file read, including repeated reads of the same file.
    bytes_ += contents.size();
    if (bytes_ > kMaxNetlistBytes) {
      error_ = file.generic_string() + ": the netlist and its includes exceed " +
               std::to_string(kMaxNetlistBytes >> 20) + " MiB";
      return false;
    }
    bool top = includedFrom == nullptr;
    if (top && contents.empty()) {
      error_ = file.generic_string() + ": the netlist is empty";
      return false;
    }
    if (top) {
      // The title is the trimmed first line, or the whole text when it has no newline;
      // SplitStatements then skips that line.
      std::string_view first = std::string_view(contents).substr(0, contents.find('\n'));
      text_.title = std::string(Trim(first));
    }
    std::vector<NetlistStatement> statements;
    if (!SplitStatements(contents, file.generic_string(), top, statements, error_)) return false;
    // Pushed before its includes are read, so files lists each file in the order it is first
    // opened.
    text_.files.push_back(file);
    stack_.push_back(file);
    for (NetlistStatement& statement : statements) {
      const std::string& keyword = statement.words.front();
      // An .end stops only this file; its stack entry is still popped below, and the including
      // file reads on.
      if (EqualsNoCase(keyword, ".end")) break;
      if (EqualsNoCase(keyword, ".include") || EqualsNoCase(keyword, ".inc")) {
        if (!Include(file, statement)) return false;
        continue;
      }
      text_.statements.push_back(std::move(statement));
    }
    stack_.pop_back();
    return true;
  }

 private:
  bool Include(const fs::path& from, const NetlistStatement& statement) {
    if (!statement.annotation.empty()) return Fail(statement.source, "an .include takes no ';@' properties");
    // The name is the raw text after the keyword, not the split words, so a path holding blanks
    // survives; one pair of matching quotes is stripped.
    std::string_view name = Trim(std::string_view(statement.text).substr(statement.words.front().size()));
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
      name = name.substr(1, name.size() - 2);
    if (name.empty()) return Fail(statement.source, ".include names no file");
    fs::path target(std::string{name});
    // Relative paths resolve against the folder of the including file.
    if (target.is_relative()) target = from.parent_path() / target;
    return ReadFile(target.lexically_normal(), &statement.source);
  }

  bool Fail(const SourceLocation& where, const std::string& text) {
    error_ = LocatedError(where, text);
    return false;
  }

  const NetlistFileLoader& loader_;
  NetlistText& text_;
  std::string& error_;
  std::vector<fs::path> stack_;
  std::size_t bytes_ = 0;
};

}  // namespace

// Checks the size first only when it can be read; otherwise the read itself reports the failure.
// The last Windows error picks the message.
NetlistFileLoader FileSystemLoader() {
  return [](const fs::path& file, std::string& text, std::string& error) {
    std::error_code failure;
    auto size = fs::file_size(file, failure);
    if (!failure && size > kMaxNetlistFile) {
      error = "the file is larger than " + std::to_string(kMaxNetlistFile >> 20) + " MiB";
      return false;
    }
    auto contents = platform::ReadFileContents(file.string());
    if (!contents) {
      const DWORD fault = GetLastError();
      error = fault == ERROR_FILE_NOT_FOUND || fault == ERROR_PATH_NOT_FOUND ? std::string("no such file")
              : fault == ERROR_BAD_FILE_TYPE                                 ? platform::FileErrorText(fault)
                                                                             : std::string("the file cannot be read");
      return false;
    }
    text = std::move(*contents);
    return true;
  };
}

// The text is moved out only on success.
bool ReadNetlistText(const fs::path& netlist, const NetlistFileLoader& loader, NetlistText& text, std::string& error) {
  NetlistText read;
  IncludeReader reader(loader, read, error);
  if (!reader.ReadFile(netlist.lexically_normal(), nullptr)) return false;
  text = std::move(read);
  return true;
}

}  // namespace corvant::server
