// Reading a design: the statements of the netlist and its includes sorted
// into parts, parameters, models and the rest, which the deck passes on.

#include <algorithm>
#include <iterator>
#include <cctype>

#include "server/design/Design.h"
#include "platform/win32/ElidedText.h"
#include "server/design/PartLayout.h"
#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// Lines that would make the simulator run, print or save something: the
// simulation profiles say that.
constexpr std::string_view kProfileCommands[] = {
    ".tran", ".ac",   ".dc",      ".op",   ".noise", ".tf",    ".pz",    ".disto", ".sens", ".sp",
    ".pss",  ".four", ".fourier", ".meas", ".measure", ".print", ".plot", ".probe", ".save"};

// True for a name that starts with a letter or '_' and holds only letters, digits and '_':
// "_gain2" passes, "2gain" and "" do not.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == '_')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A value written as a number rather than an expression or a name: a digit
// (after a sign or a point) first, and no operator after it but the sign of
// an exponent. The simulator reads such a word up to the first character it
// does not expect and drops the rest, so "10kk%%" would run as 10k.
bool WrittenAsNumber(std::string_view word) {
  std::size_t at = !word.empty() && (word.front() == '+' || word.front() == '-') ? 1 : 0;
  if (at < word.size() && word[at] == '.') ++at;
  if (at >= word.size() || !std::isdigit(static_cast<unsigned char>(word[at]))) return false;
  for (std::size_t i = at; i < word.size(); ++i) {
    const char c = word[i];
    // A sign right after 'e' or 'E' belongs to the exponent, so "1e-3" stays a number, while "2-x"
    // stops at '-' and counts as an expression.
    const bool exponentSign = (c == '+' || c == '-') && (word[i - 1] == 'e' || word[i - 1] == 'E');
    if (std::string_view("+-*/^(){}'\"<>=!&|?:,").find(c) != std::string_view::npos && !exponentSign) return false;
  }
  return true;
}

}  // namespace

// Fills a Design from the read netlist text. Build moves the text in, and Sort walks the
// statements once to record models, parameters and subcircuit names and to collect the top-level
// parts. Only then are the parts laid out, so a part may name a model or subcircuit defined
// further down. Each failure writes one located message to error_ and stops the build.
class DesignBuilder {
 public:
  DesignBuilder(Design& design, std::string& error) : design_(design), error_(error) {}

  bool Build(NetlistText&& text) {
    design_.title_ = std::move(text.title);
    design_.files_ = std::move(text.files);
    design_.statements_ = std::move(text.statements);
    std::vector<std::size_t> parts;
    // parts holds indexes into design_.statements_, which is why the statements are moved in
    // before sorting.
    if (!Sort(parts)) return false;
    for (std::size_t index : parts) {
      if (!AddPart(index)) return false;
    }
    return true;
  }

 private:
  // Walks the statements with a stack of open .subckt lines, so subcircuits may nest. Only what
  // stands outside every subcircuit is recorded as a model, parameter or part, while every .subckt
  // name is kept, nested or not, for telling X calls apart.
  bool Sort(std::vector<std::size_t>& parts) {
    std::vector<const NetlistStatement*> open;
    for (std::size_t i = 0; i < design_.statements_.size(); ++i) {
      const NetlistStatement& statement = design_.statements_[i];
      std::string keyword = ToLower(statement.words.front());
      // Taken before a .subckt is pushed, so the .subckt line itself counts as top level.
      bool topLevel = open.empty();
      bool annotated = !statement.annotation.empty();
      if (keyword == ".subckt") {
        if (statement.words.size() < 2) return Fail(statement, ".subckt names no subcircuit");
        subcircuits_.push_back(statement.words[1]);
        open.push_back(&statement);
      } else if (keyword == ".ends") {
        if (open.empty()) return Fail(statement, ".ends closes no .subckt");
        open.pop_back();
      } else if (keyword == ".control" || keyword == ".endc") {
        return Fail(statement, "a design holds no .control block: its simulation profiles say what runs");
      } else if (keyword == ".lib" || keyword == ".endl") {
        return Fail(statement, ".lib is not read: bring models in with .include");
      } else if (std::find(std::begin(kProfileCommands), std::end(kProfileCommands), keyword) != std::end(kProfileCommands)) {
        return Fail(statement, keyword + " belongs in a simulation profile, not in the netlist");
      } else if (keyword == ".model") {
        // A model inside a subcircuit is not recorded, so FindModel sees only top-level ones.
        if (topLevel && !AddModel(statement)) return false;
      } else if (keyword == ".param") {
        // A top-level .param checks its own ';@' properties in AddParameters, hence the continue
        // past the check below; inside a subcircuit it falls through to that check.
        if (topLevel) {
          if (!AddParameters(i)) return false;
          continue;
        }
      } else if (keyword.front() != '.') {
        if (!std::isalpha(static_cast<unsigned char>(keyword.front())))
          return Fail(statement, Quotable(statement)
                                     ? "'" + statement.words.front() + "' is neither a part nor a command"
                                     : "a line is neither a part nor a command: is the included file a netlist?");
        if (topLevel) {
          parts.push_back(i);
          continue;
        }
      }
      // Reached by every statement that is not a top-level part or .param, so properties on a
      // .model, a .subckt line or anything inside a subcircuit are refused.
      if (annotated) return Fail(statement, "';@' properties belong on a part or a .param line outside subcircuits");
    }
    // Only the innermost unclosed .subckt is named.
    if (!open.empty()) return Fail(*open.back(), ".subckt " + open.back()->words[1] + " has no .ends");
    return true;
  }

  // The type is the third word cut at '(' and lowered, so a third word "NMOS(LEVEL=1)" gives
  // "nmos". A name already recorded fails, pointing at the first definition.
  bool AddModel(const NetlistStatement& statement) {
    if (statement.words.size() < 3) return Fail(statement, ".model needs a name and a type");
    const std::string& name = statement.words[1];
    if (const DesignModel* earlier = design_.FindModel(name))
      return Fail(statement, "model " + name + " is defined twice (first at " + Where(earlier->source) + ")");
    std::string type = statement.words[2].substr(0, statement.words[2].find('('));
    design_.models_.push_back(DesignModel{name, ToLower(type), statement.source});
    return true;
  }

  // Each name=value word of the line becomes one parameter, in order. A word holding '=' that
  // IsAssignment rejects is skipped, and a word with no '=' fails. Properties need the line to
  // hold exactly one parameter, because the same annotation is read for every parameter on it.
  bool AddParameters(std::size_t index) {
    const NetlistStatement& statement = design_.statements_[index];
    std::vector<std::size_t> assignments;
    for (std::size_t w = 1; w < statement.words.size(); ++w) {
      const std::string& word = statement.words[w];
      if (IsAssignment(word)) {
        assignments.push_back(w);
      } else if (word.find('=') == std::string::npos) {
        return Fail(statement, "'" + word + "' in .param is not written name=value");
      }
      // A function written "f(x)={...}" is passed on but is no parameter.
    }
    if (!statement.annotation.empty() && assignments.size() != 1)
      return Fail(statement, "';@' properties need a .param line of its own for the parameter they describe");
    for (std::size_t w : assignments) {
      const std::string& word = statement.words[w];
      std::string key, value;
      SplitAssignment(word, key, value);
      // The name is the text before the first '='.
      std::string name = word.substr(0, word.find('='));
      if (!IsIdentifier(name)) return Fail(statement, "'" + name + "' is no parameter name");
      if (value.empty()) return Fail(statement, "parameter " + name + " has no value");
      // A value written as a number, like "10k", must parse; a name or an expression such as
      // "{a*2}" passes unchecked.
      if (!CheckNumber(statement, "parameter " + name, value)) return false;
      if (const DesignParameter* earlier = design_.FindParameter(name))
        return Fail(statement, "parameter " + name + " is defined twice (first at " + Where(earlier->source) + ")");
      DesignParameter parameter{name, value, {}, statement.source};
      if (!ReadProperties(statement, name, PropertyRules{true, false}, parameter.properties)) return false;
      design_.parameters_.push_back(std::move(parameter));
      // The site records the statement, the word and the "name=" prefix before the value. It is
      // pushed in step with parameters_, so both share an index.
      design_.parameterSites_.push_back(Design::ValueSite{index, w, name + "="});
    }
    return true;
  }

  // Lays out one top-level part using the models and subcircuit names gathered by Sort; a
  // reference already used fails. For a line from an included file, LayOutPart's reason is not
  // echoed, only a hint that the file may not be a netlist.
  bool AddPart(std::size_t index) {
    const NetlistStatement& statement = design_.statements_[index];
    const std::vector<std::string>& words = statement.words;
    if (const DesignPart* earlier = design_.FindPart(words.front()))
      return Fail(statement, words.front() + " is defined twice (first at " + Where(earlier->source) + ")");
    PartLayout layout;
    std::string why;
    auto isModel = [this](std::string_view name) { return design_.FindModel(name) != nullptr; };
    auto isSubcircuit = [this](std::string_view name) {
      return std::any_of(subcircuits_.begin(), subcircuits_.end(),
                         [name](const std::string& known) { return EqualsNoCase(known, name); });
    };
    if (!LayOutPart(words, isModel, isSubcircuit, layout, why))
      return Fail(statement, Quotable(statement) ? why : "a line does not read as a part: is the included file a netlist?");
    DesignPart part;
    part.reference = words.front();
    // The kind is the reference's first letter in upper case: "r1" gives 'R'.
    part.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(part.reference.front())));
    part.nodes = std::move(layout.nodes);
    part.model = std::move(layout.model);
    bool hasValue = layout.valueWord != std::string::npos;
    // The value is the word minus its key prefix, so "r=10k" with prefix "r=" gives "10k". A part
    // with no value word keeps an empty value, which CheckNumber lets through.
    if (hasValue) part.value = words[layout.valueWord].substr(layout.valuePrefix.size());
    if (!CheckNumber(statement, part.reference, part.value)) return false;
    part.source = statement.source;
    if (!ReadProperties(statement, part.reference, PropertyRules{hasValue, true}, part.properties)) return false;
    design_.parts_.push_back(std::move(part));
    // Pushed in step with parts_; valueWord stays npos for a part with no value.
    design_.partSites_.push_back(Design::ValueSite{index, layout.valueWord, layout.valuePrefix});
    return true;
  }

  // A value written as a number that is none stops the read, naming the
  // part or parameter, the line and the text.
  bool CheckNumber(const NetlistStatement& statement, const std::string& owner, const std::string& value) {
    // Words that are not written as numbers pass, names and expressions alike. Only a word that
    // starts as a number but does not parse fails.
    if (!WrittenAsNumber(value) || ParseSpiceNumber(value)) return true;
    return Fail(statement, owner + ": the value '" + platform::EchoedText(value) + "' is not a number");
  }

  bool ReadProperties(const NetlistStatement& statement, const std::string& owner, const PropertyRules& rules,
                      PartProperties& properties) {
    std::string why;
    if (ParsePartProperties(statement.annotation, rules, properties, why)) return true;
    return Fail(statement, owner + ": " + why);
  }

  // An included file may be any file at all (a system file named by
  // mistake): what does not read as a statement is quoted only from the
  // design's own netlist.
  bool Quotable(const NetlistStatement& statement) const {
    // The reader names each file by its normalized generic path, so the netlist path is compared
    // in that same form.
    return statement.source.file == design_.netlist_.lexically_normal().generic_string();
  }

  static std::string Where(const SourceLocation& source) { return source.file + ":" + std::to_string(source.line); }

  // error_ keeps only the latest message, but each caller returns false at once, so it holds the
  // first failure.
  bool Fail(const NetlistStatement& statement, const std::string& text) {
    error_ = LocatedError(statement.source, text);
    return false;
  }

  Design& design_;
  std::string& error_;
  // Every .subckt name in the netlist and its includes, nested ones too, in the order read.
  std::vector<std::string> subcircuits_;
};

// Reads through the file system loader.
bool Design::Read(const std::filesystem::path& netlist, std::string& error) {
  return Read(netlist, FileSystemLoader(), error);
}

// The design is built in a local and moved into *this only on success, so a failed read leaves
// this design as it was. netlist_ is set first because Quotable compares statement files against
// it.
bool Design::Read(const std::filesystem::path& netlist, const NetlistFileLoader& loader, std::string& error) {
  NetlistText text;
  if (!ReadNetlistText(netlist, loader, text, error)) return false;
  Design read;
  read.netlist_ = netlist;
  DesignBuilder builder(read, error);
  if (!builder.Build(std::move(text))) return false;
  *this = std::move(read);
  return true;
}

}  // namespace corvant::server
