/*
 * Reads one goal-function block from a definitions file and collects the metadata carried by its
 * comment lines. ReadFromFile takes lines from ReadDefinitionLine, hands "*" lines to
 * ParseCommentLine and hands "=" lines outside the braces to ParseHeader. It tracks only whether a
 * "{" has opened the body. The argument markers check against argumentTokens_, so they only take
 * effect on comment lines that come after the header line.
 */
#include "measure/defs/GoalFunction.h"

#include <algorithm>
#include <string>

#include "measure/defs/DefinitionLine.h"
#include "platform/win32/TextBuffer.h"

namespace {

constexpr std::string_view kDescriptionMarker = "#Desc#";
constexpr std::string_view kArgumentMarker = "#Arg";
constexpr std::string_view kForceDBMarker = "#ForceDBArg";
// Beyond any argument count; a longer number is held here.
constexpr unsigned kNumberCap = 1000000;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && corvant::platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The decimal number at the start of text, 0 without digits.
unsigned LeadingNumber(std::string_view text) {
  unsigned number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // The number saturates at kNumberCap, so "#Arg99999999" gives 1000000, which lies past any
    // argument count, instead of wrapping.
    number = std::min(number * 10 + static_cast<unsigned>(c - '0'), kNumberCap);
  }
  return number;
}

std::string_view AfterBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

int CGoalFunction::ReadFromFile(std::FILE* file) {
  description_.clear();
  heldErrorText_.clear();
  argumentTokens_.clear();
  bool inBody = false;
  std::string line;
  for (;;) {
    LineRead read = ReadDefinitionLine(file, line);
    // A read error inside the braces is reported as the block ending abruptly. Before the braces,
    // it is reported as the read-failure code.
    if (read == LineRead::Error) return inBody ? kEndedAbruptly : kDefinitionReadFailed;
    // Only a "[" in the first column starts the next section, and an indented one is read as an
    // ordinary line. Reaching the end after a "{" means the block is unterminated.
    if (read == LineRead::End || (!line.empty() && line.front() == '[')) return inBody ? kEndedAbruptly : kDefinitionOk;
    std::size_t start = SkipBlanks(line);
    if (start == line.size()) continue;
    std::string_view text = std::string_view(line).substr(start);
    // Comment lines are handled before the brace tests, so a "*" line containing "{" does not open
    // a body.
    if (text.front() == '*') {
      ParseCommentLine(text);
    } else if (text.front() == ';') {
      continue;
    } else if (text.find('{') != std::string_view::npos) {
      // A second "{" before the closing "}" is refused rather than nested.
      if (inBody) return kNestedBlock;
      inBody = true;
      // A line holding both "{" and "}" is a whole body and ends the block at once.
      if (text.find('}') != std::string_view::npos) return kDefinitionOk;
    } else if (text.find('}') != std::string_view::npos) {
      return inBody ? kDefinitionOk : kUnmatchedClose;
    } else if (!inBody && text.find('=') != std::string_view::npos) {
      // Passes the header from its first non-blank character, and that text becomes the source
      // line.
      if (int result = ParseHeader(line.c_str() + start)) return result;
    }
  }
}

void CGoalFunction::ParseCommentLine(std::string_view line) {
  // Only the first "#" of the line is examined, and text before it is ignored.
  std::size_t hash = line.find('#');
  if (hash == std::string_view::npos) return;
  std::string_view marker = line.substr(hash);
  if (StartsWithNoCase(marker, kDescriptionMarker)) {
    std::string_view after = marker.substr(kDescriptionMarker.size());
    std::size_t star = after.find('*');
    // Several description lines append without separators. "* #Desc# *Gain" appends "Gain " with
    // the blank that replaced the line break.
    if (star != std::string_view::npos) description_.append(after.substr(star + 1));
  } else if (StartsWithNoCase(marker, kArgumentMarker)) {
    ParseArgumentMarker(marker.substr(kArgumentMarker.size()));
  } else if (StartsWithNoCase(marker, kForceDBMarker)) {
    ParseForceDBMarker(marker.substr(kForceDBMarker.size()));
  }
}

void CGoalFunction::ParseArgumentMarker(std::string_view afterMarker) {
  const std::size_t count = argumentTokens_.size();
  unsigned number = LeadingNumber(afterMarker);
  std::string_view text = afterMarker;
  // Example: "#Arg *Input" describes argument 1 as "Input ". "#Arg2 *Output" finds the "*" after
  // the 2 and describes argument 2 as "Output ".
  if (number == 0) {
    // "#Arg" without a number describes the first argument.
    if (count == 0) return;
    number = 1;
  } else {
    // A numbered marker beyond the declared arguments, or one without a "*", is dropped.
    if (number > count) return;
    std::size_t star = afterMarker.find('*');
    if (star == std::string_view::npos) return;
    text = afterMarker.substr(star);
  }
  // What follows the "*" of "#Arg<n> *" is the description.
  text = AfterBlanks(text);
  if (!text.empty()) text.remove_prefix(1);
  // The description list grows to the argument count on demand, so markers may come in any order.
  if (argumentDescriptions_.size() < count) argumentDescriptions_.resize(count);
  argumentDescriptions_[number - 1].append(text);
}

void CGoalFunction::ParseForceDBMarker(std::string_view afterMarker) {
  unsigned number = LeadingNumber(afterMarker);
  // Numbers outside 1 to the argument count are ignored, and a repeated number is stored again.
  if (number >= 1 && number <= argumentTokens_.size()) forcedDBArguments_.push_back(number);
}
