#pragma once
// A goal function of a definitions file, one block of the section
// "[GOAL FUNCTIONS]": "*" comment lines that may carry its description
// ("#Desc#"), argument descriptions ("#Arg<n>") and dB arguments
// ("#ForceDBArg<n>"), the header line "Name(1, 2) = ...", and a body in
// "{" and "}". The body is read past, not kept: the goal functions are
// evaluated by the analysis server, not from their text.

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "measure/defs/CustomFunctionDefinition.h"

class CGoalFunction : public CCustomFunctionDefinition {
 public:
  // Reads the next block: 0 with an empty source line at the section's or
  // the file's end, 0 with the block read, or an error (kEndedAbruptly,
  // kNestedBlock, kUnmatchedClose, a header error).
  int ReadFromFile(std::FILE* file);
  // Takes the markers of a comment line (one starting with "*").
  void ParseCommentLine(std::string_view line);

 private:
  void ParseArgumentMarker(std::string_view afterMarker);
  void ParseForceDBMarker(std::string_view afterMarker);
};

using GoalFunctionList = std::vector<std::unique_ptr<CGoalFunction>>;
