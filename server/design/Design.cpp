/*
 * Implements Design's lookups, nominal-value resolution and the writing of its statements with
 * overridden values. The three Find methods share one case-insensitive linear search. Each
 * override is resolved to a ValueSite through the site vectors kept parallel to parts_ and
 * parameters_. The sites are gathered into a map of edits keyed by statement and word, and
 * WriteStatements copies untouched statements and rebuilds edited ones word by word.
 * CheckOverrides runs the same gathering and discards it, so both methods refuse the same
 * overrides.
 */
#include "server/design/Design.h"

#include <algorithm>
#include <map>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

template <typename T, typename Name>
const T* FindByName(const std::vector<T>& items, std::string_view name, Name nameOf) {
  // The first match in vector order is returned, so of two names differing only in case the
  // earlier one wins.
  auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return EqualsNoCase(nameOf(item), name); });
  return it == items.end() ? nullptr : &*it;
}

// One word the simulator reads as the value and nothing more: no blank, no
// comment, no line break, or a whole braced expression on one line.
bool IsValueText(std::string_view text) {
  if (text.empty()) return false;
  // Control characters are refused, since a line break or tab would split or change the statement.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return false;
  if (text.front() == '{') {
    // Braces must balance, and the first brace must close at the last character: for "{a}+1" depth
    // returns to 0 at index 2, before the end, so it fails.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{') ++depth;
      else if (text[i] == '}' && --depth == 0 && i + 1 != text.size()) return false;
    }
    return depth == 0 && text.find_first_of(";$\"'") == std::string_view::npos;
  }
  // A plain word: "10.5k" passes, while "10 k" and "v(1)" do not.
  return text.find_first_of(" ;$\"'{}()=") == std::string_view::npos;
}

}  // namespace

const DesignPart* Design::FindPart(std::string_view reference) const {
  return FindByName(parts_, reference, [](const DesignPart& part) -> const std::string& { return part.reference; });
}

const DesignParameter* Design::FindParameter(std::string_view name) const {
  return FindByName(parameters_, name, [](const DesignParameter& parameter) -> const std::string& { return parameter.name; });
}

const DesignModel* Design::FindModel(std::string_view name) const {
  return FindByName(models_, name, [](const DesignModel& model) -> const std::string& { return model.name; });
}

std::optional<double> Design::NominalValue(std::string_view name) const {
  // Only step 0 may find a part; later steps look at parameters. For R1 "{rval}", rval "{rbase}",
  // rbase "4.7k", step 2 returns 4700. A cycle runs out of steps and gives nullopt.
  for (int step = 0; step <= kMaxParameterChain; ++step) {
    const DesignPart* part = step == 0 ? FindPart(name) : nullptr;
    const DesignParameter* parameter = part ? nullptr : FindParameter(name);
    if (!part && !parameter) return std::nullopt;
    const std::string& value = part ? part->value : parameter->value;
    if (auto number = ParseSpiceNumber(value)) return number;
    // "{name}" hands the question on to that parameter.
    if (value.size() < 3 || value.front() != '{' || value.back() != '}') return std::nullopt;
    // The trimmed inner text is the next name: "{ rval }" gives "rval", while "{2*rval}" gives a
    // name that matches nothing, so the next step returns nullopt.
    name = Trim(std::string_view(value).substr(1, value.size() - 2));
  }
  return std::nullopt;
}

bool Design::ResolveOverride(const ValueOverride& override, const ValueSite*& site, std::string& error) const {
  const DesignPart* part = FindPart(override.name);
  const DesignParameter* parameter = FindParameter(override.name);
  // A name shared by a part and a parameter is refused, since the override could mean either.
  if (part && parameter) {
    error = "'" + override.name + "' names both a part and a parameter";
    return false;
  }
  if (!part && !parameter) {
    error = "the design has no part or parameter '" + override.name + "'";
    return false;
  }
  // The site is found by the match's index, which relies on partSites_ and parameterSites_ staying
  // parallel to their vectors.
  site = part ? &partSites_[static_cast<std::size_t>(part - parts_.data())]
              : &parameterSites_[static_cast<std::size_t>(parameter - parameters_.data())];
  if (site->word == std::string::npos) {
    error = part->reference + " has no value to set";
    return false;
  }
  // The value becomes one word of the statement, so it must not add words, comments or lines.
  if (!IsValueText(override.value)) {
    error = "the value '" + override.value + "' for " + override.name +
            " is not one word or one braced expression";
    return false;
  }
  return true;
}

bool Design::EditsOf(const std::vector<ValueOverride>& overrides, Edits& edits, std::string& error) const {
  for (const ValueOverride& override : overrides) {
    const ValueSite* site = nullptr;
    if (!ResolveOverride(override, site, error)) return false;
    // emplace keeps the first value, so a second override for the same site fails, including one
    // that spells the name in a different case. The stored word is the prefix plus the value, such
    // as "rval=" plus the new text for a parameter.
    auto [at, added] = edits[site->statement].emplace(site->word, site->prefix + override.value);
    if (!added) {
      error = "'" + override.name + "' is given two values";
      return false;
    }
  }
  return true;
}

bool Design::CheckOverrides(const std::vector<ValueOverride>& overrides, std::string& error) const {
  Edits edits;
  return EditsOf(overrides, edits, error);
}

bool Design::WriteStatements(const std::vector<ValueOverride>& overrides, std::string& text, std::string& error) const {
  Edits edits;
  if (!EditsOf(overrides, edits, error)) return false;
  for (std::size_t i = 0; i < statements_.size(); ++i) {
    auto edited = edits.find(i);
    if (edited == edits.end()) {
      // Untouched statements keep their text as written; edited ones are rejoined with single
      // blanks.
      text += statements_[i].text;
    } else {
      const std::vector<std::string>& words = statements_[i].words;
      for (std::size_t w = 0; w < words.size(); ++w) {
        if (w) text += ' ';
        auto replaced = edited->second.find(w);
        text += replaced == edited->second.end() ? words[w] : replaced->second;
      }
    }
    text += '\n';
  }
  return true;
}

}  // namespace corvant::server
