#pragma once
// The table-driven scanner: at each position the patterns are tried in order
// and the first that matches makes the token; a character that starts no
// pattern but belongs to the alphabet is a token of its own. Blanks and tabs
// between tokens are skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure/defs/ExprToken.h"
#include "measure/defs/TokenPattern.h"

class CTokenizer {
 public:
  static constexpr const char* kDefaultAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-/*_()";

  virtual ~CTokenizer() = default;

  // Splits the text (up to its first zero character) into out. Returns 0, or
  // the 1-based position of the first character that starts no token; the
  // tokens before it stay in out and the error text tells the position.
  int Tokenize(std::string_view text, std::vector<ExprToken>& out);

  void AppendToAlphabet(std::string_view characters) { alphabet_.append(characters); }
  const std::string& GetAlphabet() const { return alphabet_; }
  void InsertPattern(const TokenPattern& pattern, int position);
  const TokenPattern* GetPattern(std::size_t index) const { return ElementOrLast(patterns_, index); }
  std::size_t GetPatternCount() const { return patterns_.size(); }
  void SetSkipBlanks(bool skip) { skipBlanks_ = skip; }

  int GetErrorPosition() const { return errorPosition_; }
  const std::string& GetErrorText() const { return errorText_; }

 protected:
  void SetAlphabet(std::string alphabet) { alphabet_ = std::move(alphabet); }
  void SetPatterns(std::vector<TokenPattern> patterns) { patterns_ = std::move(patterns); }

 private:
  int errorPosition_ = 0;
  std::string alphabet_ = kDefaultAlphabet;
  std::vector<TokenPattern> patterns_;
  bool skipBlanks_ = true;
  std::string errorText_;
};
