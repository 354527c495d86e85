/*
 * Turns measurement text into an ExprNode tree with a recursive-descent parser that pulls one
 * token at a time through Scan. Precedence runs from Expression (+ -) through Term (* /) and Unary
 * (signs and right-associative ^) to Postfix (@1) and Primary (numbers, names, brackets). Errors
 * go into a single slot that keeps the first one, and every rule then returns null, so the chain
 * unwinds to Parse, which throws away any partial tree. Rule recursion is capped through Nesting
 * and tree height through Make, and calls are looked up in the built-in table before the goal
 * table.
 */
#include "server/eval/ExpressionParser.h"

#include <algorithm>
#include <cctype>

#include "platform/win32/ElidedText.h"
#include "server/eval/BuiltinFunctions.h"
#include "server/eval/EngineeringNumber.h"
#include "server/eval/FunctionTable.h"
#include "server/eval/GoalFunctions.h"

namespace corvant::server::eval {

namespace {

using NodePtr = std::unique_ptr<ExprNode>;

enum class TokenKind { End, Number, Name, Symbol };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  double number = 0.0;
  // A position of 0 is the one Fail prints without "at position".
  std::size_t position = 0;  // 1-based
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Names may carry '$', ':' and '.', so "x1.n2" or "a:b" is one name, but a name has to start with
// a letter.
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '$' || c == ':' || c == '.'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Quoted(std::string_view text) { return "'" + platform::EchoedText(text) + "'"; }

// A character as a message shows it: itself when printable, else its code.
std::string CharacterText(char c) {
  // Printable ASCII is shown quoted; anything else as two hex digits, so a tab shows as 0x09.
  if (c >= ' ' && c <= '~') return Quoted(std::string_view(&c, 1));
  static const char kHex[] = "0123456789ABCDEF";
  const auto code = static_cast<unsigned char>(c);
  // The high nibble, then the low one: byte 0xC3 gives 'C' from 12 and '3' from 3.
  return std::string("0x") + kHex[code >> 4] + kHex[code & 0xF];
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool Parse(NodePtr& root, std::string& error) {
    // Scan fails only on a character that starts no token, and the error is already recorded by
    // then.
    if (Scan()) {
      if (token_.kind == TokenKind::End) {
        Fail(0, "The expression is empty");
      } else {
        root = Expression();
        // Leftover input after a complete expression is an error; "1 2" fails with "Unexpected '2'
        // (at position 3)."
        if (root && token_.kind != TokenKind::End) Fail(token_.position, "Unexpected " + Describe(token_));
      }
    }
    // The check is on error_ rather than root, since a failure deep in the rules reaches here only
    // as a recorded message.
    if (!error_.empty()) {
      root.reset();
      error = error_;
      return false;
    }
    return true;
  }

 private:
  // Records the first error; every rule then unwinds with a null node.
  NodePtr Fail(std::size_t position, std::string text) {
    // Only the first error is kept, so the failures reported while the rules unwind cannot
    // overwrite it.
    if (error_.empty()) error_ = text + (position ? " (at position " + std::to_string(position) + ")." : ".");
    return nullptr;
  }

  static std::string Describe(const Token& token) {
    return token.kind == TokenKind::End ? std::string("end of the expression") : Quoted(token.text);
  }

  // Every symbol token is one character long, so its first character identifies it.
  bool IsSymbol(char c) const { return token_.kind == TokenKind::Symbol && token_.text[0] == c; }

  // Moves to the next token; false (with the error recorded) at a character
  // nothing starts with.
  bool Scan() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    token_ = Token{};
    // The position is set before the end check, so "ends where a value is expected" points one
    // past the last character.
    token_.position = pos_ + 1;
    if (pos_ >= text_.size()) return true;
    const char c = text_[pos_];
    std::size_t length = 0;
    // A leading letter always makes a name, so "e5" is a name, not a number; numbers start with a
    // digit or a point.
    if (IsLetter(c)) {
      length = 1;
      while (pos_ + length < text_.size() && IsNameChar(text_[pos_ + length])) ++length;
      token_.kind = TokenKind::Name;
    } else if ((length = ScanEngineeringNumber(text_.substr(pos_), token_.number)) > 0) {
      token_.kind = TokenKind::Number;
    } else if (std::string_view("+-*/^(),@").find(c) != std::string_view::npos) {
      length = 1;
      token_.kind = TokenKind::Symbol;
    } else {
      Fail(token_.position, "Invalid character " + CharacterText(c));
      return false;
    }
    // Token text is a view into the input, which has to outlive the parser.
    token_.text = text_.substr(pos_, length);
    pos_ += length;
    return true;
  }

  bool Expect(char c) {
    if (IsSymbol(c)) return Scan();
    Fail(token_.position, std::string("Expected '") + c + "' instead of " + Describe(token_));
    return false;
  }

  // A node over its children; trees higher than kMaxHeight are refused.
  NodePtr Make(NodeKind kind, std::size_t position, std::vector<NodePtr> args = {}) {
    auto node = std::make_unique<ExprNode>();
    node->kind = kind;
    // The height is one more than that of the tallest child; a leaf stays at 1.
    for (const auto& arg : args) node->height = std::max(node->height, arg->height + 1);
    node->args = std::move(args);
    // Capping the height keeps the recursion in Evaluate, in CollectVectors and in the tree's
    // destruction shallow.
    if (node->height > kMaxHeight) return Fail(position, "The expression is too long to evaluate");
    return node;
  }

  // Guards the rules that call themselves through nested brackets and signs.
  class Nesting {
   public:
    // The depth count rises when a guarded rule is entered and falls on every return path, early
    // failures included.
    explicit Nesting(std::size_t& depth) : count_(depth) { ++count_; }
    ~Nesting() { --count_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    std::size_t& count_;
  };

  NodePtr Binary(NodeKind kind, std::size_t position, NodePtr left, NodePtr right) {
    // A null operand means an error is already recorded, so it is passed on without building a
    // node.
    if (!left || !right) return nullptr;
    std::vector<NodePtr> args;
    args.push_back(std::move(left));
    args.push_back(std::move(right));
    return Make(kind, position, std::move(args));
  }

  NodePtr Expression() {
    NodePtr left = Term();
    // The loop makes + and - left-associative: a-b-c parses as (a-b)-c.
    while (left && (IsSymbol('+') || IsSymbol('-'))) {
      const NodeKind kind = IsSymbol('+') ? NodeKind::Add : NodeKind::Subtract;
      const std::size_t position = token_.position;
      if (!Scan()) return nullptr;
      left = Binary(kind, position, std::move(left), Term());
    }
    return left;
  }

  NodePtr Term() {
    NodePtr left = Unary();
    // The same left-associative loop for * and /, one level tighter than + and -.
    while (left && (IsSymbol('*') || IsSymbol('/'))) {
      const NodeKind kind = IsSymbol('*') ? NodeKind::Multiply : NodeKind::Divide;
      const std::size_t position = token_.position;
      if (!Scan()) return nullptr;
      left = Binary(kind, position, std::move(left), Unary());
    }
    return left;
  }

  NodePtr Unary() {
    // Every sign, every ^ exponent and every bracket comes back through Unary, so this one counter
    // bounds how deeply the rules recurse.
    Nesting nesting(depth_);
    if (depth_ > kMaxNesting) return Fail(token_.position, "The expression is nested too deeply");
    if (IsSymbol('+') || IsSymbol('-')) {
      // A unary plus yields its operand with no node of its own.
      const bool negate = IsSymbol('-');
      const std::size_t position = token_.position;
      if (!Scan()) return nullptr;
      NodePtr operand = Unary();
      if (!operand || !negate) return operand;
      std::vector<NodePtr> args;
      args.push_back(std::move(operand));
      return Make(NodeKind::Negate, position, std::move(args));
    }
    NodePtr base = Postfix();
    // The exponent is parsed by Unary, so ^ is right-associative and binds tighter than a leading
    // minus: 2^3^2 is 2^9 = 512, -2^2 is -4, and 2^-1 is allowed.
    if (!base || !IsSymbol('^')) return base;
    const std::size_t position = token_.position;
    if (!Scan()) return nullptr;
    return Binary(NodeKind::Power, position, std::move(base), Unary());
  }

  NodePtr Postfix() {
    NodePtr primary = Primary();
    if (!primary || !IsSymbol('@')) return primary;
    const std::size_t position = token_.position;
    if (!Scan()) return nullptr;
    // The token text has to be exactly "1", so "@1.0" and "@2" are both refused.
    if (token_.kind != TokenKind::Number || token_.text != "1")
      return Fail(position, "A run holds data section 1 only; '@' must be followed by 1");
    if (!Scan()) return nullptr;
    return primary;
  }

  NodePtr Primary() {
    // Copied, because Scan overwrites token_ once the token is consumed.
    const Token token = token_;
    switch (token.kind) {
      case TokenKind::End:
        return Fail(token.position, "The expression ends where a value is expected");
      case TokenKind::Number: {
        if (!Scan()) return nullptr;
        NodePtr node = Make(NodeKind::Number, token.position);
        node->number = token.number;
        return node;
      }
      case TokenKind::Name:
        return Named(token);
      case TokenKind::Symbol:
        break;
    }
    // Any other symbol here, such as ')' or ',', is out of place where a value is expected.
    if (!IsSymbol('(')) return Fail(token.position, "Unexpected " + Describe(token));
    if (!Scan()) return nullptr;
    NodePtr inner = Expression();
    // Brackets leave no node of their own; "(a)" parses to the same tree as "a".
    if (!inner || !Expect(')')) return nullptr;
    return inner;
  }

  // A name: a probe V() or I(), a function call, or a vector by name.
  NodePtr Named(const Token& name) {
    // The token after the name decides: '(' means a probe or a call, anything else a vector name.
    if (!Scan()) return nullptr;
    if (!IsSymbol('(')) {
      NodePtr node = Make(NodeKind::Vector, name.position);
      // Bare vector names are lower-cased, so "Out" and "out" read the same vector.
      node->names.push_back(Lower(name.text));
      return node;
    }
    if (SameName(name.text, "V") || SameName(name.text, "I")) return Probe(name);
    return Call(name);
  }

  // V(node), V(node, node) or I(device): the names run to the next "," or
  // ")" as written, since netlist names need not look like expression names.
  NodePtr Probe(const Token& name) {
    // The '(' token's 1-based position, used as a 0-based index, lands just after it: in "V(a)",
    // '(' has position 2, and index 2 is 'a'.
    std::size_t p = token_.position;  // just after the "("
    std::vector<std::string> names;
    for (;;) {
      const std::size_t start = p;
      while (p < text_.size() && text_[p] != ',' && text_[p] != ')' && text_[p] != '(') ++p;
      std::string_view part = text_.substr(start, p - start);
      while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
      while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
      // The list has to close with ')' before the end of the text and before any nested '('.
      if (p >= text_.size() || text_[p] == '(')
        return Fail(p + 1, "The name list of " + Quoted(name.text) + " is not closed by ')'");
      if (part.empty()) return Fail(start + 1, "A name is missing in " + Quoted(name.text) + "()");
      names.push_back(Lower(part));
      // Steps past the separator; a ')' ends the list.
      if (text_[p++] == ')') break;
    }
    // Scanning resumes right after the ')', and Scan loads the token that follows.
    pos_ = p;
    if (!Scan()) return nullptr;
    const bool voltage = SameName(name.text, "V");
    // The count is checked only after the whole list is read, so V(a,b,c) fails at the V.
    if (names.size() > (voltage ? 2u : 1u))
      return Fail(name.position, voltage ? "V() takes one node or two" : "I() takes one device or pin");
    if (!voltage) {
      NodePtr node = Make(NodeKind::Vector, name.position);
      node->names.push_back("i(" + names[0] + ")");
      return node;
    }
    NodePtr node = Make(NodeKind::Voltage, name.position);
    // The node "0" becomes the empty ground name: V(out) gives {"v(out)", ""}, and V(0,out) gives
    // {"", "v(out)"}.
    for (const std::string& n : names) node->names.push_back(n == "0" ? std::string() : "v(" + n + ")");
    // Always two names, because EvaluateVoltage reads names[1].
    if (node->names.size() == 1) node->names.emplace_back();
    return node;
  }

  NodePtr Call(const Token& name) {
    if (!Scan()) return nullptr;
    std::vector<NodePtr> args;
    {
      // Calls count toward the nesting limit too, so f(f(f(...))) is bounded just as brackets are.
      Nesting nesting(depth_);
      if (depth_ > kMaxNesting) return Fail(name.position, "The expression is nested too deeply");
      // An immediate ')' gives a call with no arguments.
      if (!IsSymbol(')')) {
        for (;;) {
          NodePtr arg = Expression();
          if (!arg) return nullptr;
          args.push_back(std::move(arg));
          if (!IsSymbol(',')) break;
          if (!Scan()) return nullptr;
        }
      }
      if (!Expect(')')) return nullptr;
    }
    // Built-ins are tried first, so a built-in match wins over a goal function with the same name
    // and argument count.
    std::size_t index = 0;
    const Lookup builtin = FindFunction(BuiltinFunctions(), name.text, args.size(), index);
    if (builtin == Lookup::Found) return Function(NodeKind::Builtin, index, name, std::move(args));
    std::size_t goalIndex = 0;
    const Lookup goal = FindFunction(GoalFunctions(), name.text, args.size(), goalIndex);
    if (goal == Lookup::Found) return Function(NodeKind::Goal, goalIndex, name, std::move(args));
    // A wrong-count message is given only when no table has an exact match, and a built-in's count
    // is reported ahead of a goal's.
    if (builtin == Lookup::WrongCount)
      return WrongCount(BuiltinFunctions()[index].name, BuiltinFunctions()[index].argumentCount, args.size(), name);
    if (goal == Lookup::WrongCount)
      return WrongCount(GoalFunctions()[goalIndex].name, GoalFunctions()[goalIndex].argumentCount, args.size(),
                        name);
    return Fail(name.position, "Unknown function " + Quoted(name.text) + " with " + ArgumentCountText(args.size()));
  }

  NodePtr Function(NodeKind kind, std::size_t index, const Token& name, std::vector<NodePtr> args) {
    NodePtr node = Make(kind, name.position, std::move(args));
    // Make returns null when the tree is too high; the null is passed on with the error already
    // recorded.
    if (node) node->function = index;
    return node;
  }

  NodePtr WrongCount(const char* function, std::size_t expected, std::size_t given, const Token& name) {
    return Fail(name.position, std::string(function) + " takes " + ArgumentCountText(expected) + ", not " +
                                   std::to_string(given));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Token token_;
  std::size_t depth_ = 0;
  std::string error_;
};

}  // namespace

bool ParseExpression(std::string_view text, std::unique_ptr<ExprNode>& root, std::string& error) {
  // Each call gets a fresh parser, so no position, depth or error carries over between
  // expressions.
  return Parser(text).Parse(root, error);
}

}  // namespace corvant::server::eval
