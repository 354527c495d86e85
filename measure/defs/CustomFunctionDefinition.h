#pragma once
// What macros and goal functions share: the header line "name(args) = body"
// parsed into the name, the argument tokens and the body tokens, and the
// texts of the definition errors.

#include <cstddef>
#include <string>
#include <vector>

#include "measure/defs/ExprToken.h"

class CTokenizer;

// The codes ParseHeader and the readers of one definition return; a
// tokenizer failure returns the failing character's position instead.
enum DefinitionError : int {
  kDefinitionOk = 0,
  kIncompleteDefinition = 1,
  kEmptyDefinition = 2,
  kTooFewTerms = 3,
  kBadArgument = 4,
  kEndedAbruptly = 5,
  kNestedBlock = 6,
  kUnmatchedClose = 7,
  kDescriptionArgument = 8,
  kInvalidMacro = 9,
  kNoMacroString = 10,
  // The file could not be read; the library's code for it.
  kDefinitionReadFailed = 2612,
};

class CCustomFunctionDefinition {
 public:
  virtual ~CCustomFunctionDefinition() = default;

  // The token names this definition (ignoring case) and the call passes as
  // many arguments as it declares.
  bool Matches(const ExprToken& name, std::size_t argumentCount) const;
  // Parses a header line (null for none): 0, a DefinitionError, or the
  // position of a character the tokenizer refused.
  int ParseHeader(const char* line);
  // Splits a line into tokens: 0, or the tokenizer's error position with its
  // message kept as the held error text.
  virtual int Tokenize(const char* line, std::vector<ExprToken>& out);

  // The held error text, else the code's text; then, when a line has been
  // read on this thread, a line break and that line in parentheses.
  void GetErrorText(int code, std::string& out) const;
  // The text of a definition error code; an unknown code has the text of 0.
  static void GetErrorMessage(int code, std::string& out);

  const std::string& GetName() const { return name_; }
  // The new-measurement dialog decorates the name with a call template.
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<ExprToken>& GetArgumentTokens() const { return argumentTokens_; }
  std::size_t GetArgumentCount() const { return argumentTokens_.size(); }
  // The header as read, from its first non-blank character; empty until a
  // header has been read.
  const std::string& GetSourceLine() const { return sourceLine_; }
  const std::string& GetDescription() const { return description_; }
  const std::vector<std::string>& GetArgumentDescriptions() const { return argumentDescriptions_; }
  // 1-based numbers of the arguments to be taken in dB.
  const std::vector<unsigned>& GetForcedDBArguments() const { return forcedDBArguments_; }
  const std::vector<ExprToken>& GetBodyTokens() const { return bodyTokens_; }
  const std::string& GetHeldErrorText() const { return heldErrorText_; }

 protected:
  // Tokenizes with the given tokenizer, keeping its message on failure.
  int TokenizeWith(CTokenizer& tokenizer, const char* line, std::vector<ExprToken>& out);

  std::string name_;
  std::vector<ExprToken> argumentTokens_;
  std::string sourceLine_;
  std::string description_;
  std::vector<std::string> argumentDescriptions_;
  std::vector<unsigned> forcedDBArguments_;
  std::vector<ExprToken> bodyTokens_;
  std::string heldErrorText_;
};
