/*
 * Splits one file's text into statements. Each physical line loses its end-of-line comment, and a
 * line starting with '+' is appended to the open statement with one blank between. A statement is
 * finished and split into words when the next one starts or the text ends. The words of ';@'
 * comments are gathered on the statement across all its lines.
 */
#include "server/design/NetlistStatements.h"

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

bool IsStatementBlank(char c) { return c == ' ' || c == '\t'; }

// Where the line's end-of-line comment starts (npos for none): at ";", or at
// "$" or "//" standing after a blank, never inside quotes.
std::size_t CommentStart(std::string_view line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"') quote = c;
    bool afterBlank = i == 0 || IsStatementBlank(line[i - 1]);
    if (c == ';') return i;
    // A "$" counts only standing alone between blanks: in "R1 a b 1k $ note" it starts a comment,
    // in "$x" it does not.
    if (c == '$' && afterBlank && (i + 1 == line.size() || IsStatementBlank(line[i + 1]))) return i;
    if (c == '/' && afterBlank && i + 1 < line.size() && line[i + 1] == '/') return i;
  }
  return std::string_view::npos;
}

// Adds one physical line's code and ";@" words to the statement.
bool AddLine(std::string_view line, int number, const std::string& file, NetlistStatement& statement,
             std::string& error) {
  std::size_t comment = CommentStart(line);
  std::string_view code = Trim(line.substr(0, comment));
  if (!code.empty()) {
    if (!statement.text.empty()) statement.text += ' ';
    statement.text += code;
  }
  if (comment == std::string_view::npos) return true;
  std::string_view note = line.substr(comment + 1);
  // Only ";@" keeps words; a ";" followed by anything else, like "; @", is a plain comment.
  if (line[comment] != ';' || note.empty() || note.front() != '@') return true;
  std::vector<std::string> words;
  if (!SplitWords(note.substr(1), words)) {
    error = LocatedError({file, number}, "a bracket or quote in the ';@' comment is left open");
    return false;
  }
  statement.annotation.insert(statement.annotation.end(), words.begin(), words.end());
  return true;
}

bool Finish(NetlistStatement& statement, std::vector<NetlistStatement>& statements, std::string& error) {
  // A line left empty once its comment is gone adds nothing; properties with no code under them
  // fail.
  if (statement.text.empty() && statement.annotation.empty()) return true;
  if (statement.text.empty()) {
    error = LocatedError(statement.source, "a ';@' comment stands on no statement");
    return false;
  }
  if (!SplitWords(statement.text, statement.words)) {
    error = LocatedError(statement.source, "a bracket, brace or quote is left open");
    return false;
  }
  statements.push_back(std::move(statement));
  return true;
}

}  // namespace

std::string LocatedError(const SourceLocation& where, std::string_view text) {
  return where.file + ":" + std::to_string(where.line) + ": " + std::string(text);
}

bool SplitStatements(std::string_view text, const std::string& file, bool hasTitle,
                     std::vector<NetlistStatement>& statements, std::string& error) {
  NetlistStatement current;
  bool open = false;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Every physical line is counted, skipped ones too, so locations match the file's own line
    // numbers.
    ++number;
    // Drops the '\r' of a CRLF line ending.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (hasTitle && number == 1) continue;
    std::string_view content = Trim(line);
    if (content.empty() || content.front() == '*') continue;
    // A line holding only a plain comment is a comment line.
    std::size_t comment = CommentStart(content);
    // A line that starts with a ";@" comment is not skipped: it opens a statement with no code,
    // which Finish then rejects.
    if (comment == 0 && content.substr(1, 1) != "@") continue;
    if (content.front() == '+') {
      if (!open) {
        error = LocatedError({file, number}, "a '+' line continues no statement");
        return false;
      }
      if (!AddLine(content.substr(1), number, file, current, error)) return false;
      continue;
    }
    // The previous statement is finished before the new one starts, so its errors come first.
    if (open && !Finish(current, statements, error)) return false;
    current = NetlistStatement{};
    current.source = {file, number};
    open = true;
    if (!AddLine(content, number, file, current, error)) return false;
  }
  // The last statement is finished at the end of the text, if one is open.
  return !open || Finish(current, statements, error);
}

}  // namespace corvant::server
