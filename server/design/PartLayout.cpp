#include "server/design/PartLayout.h"

#include <cctype>

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

constexpr std::size_t npos = std::string::npos;

// A word that starts like a number or an expression, not like a name.
bool LooksNumeric(std::string_view word) {
  char c = word.front();
  return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == '{' || c == '\'';
}

// The indexes (into the words) of the words that are not "key=value".
std::vector<std::size_t> PositionalWords(const std::vector<std::string>& words) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!IsAssignment(words[i])) positions.push_back(i);
  }
  return positions;
}

void TakeNodes(const std::vector<std::string>& words, const std::vector<std::size_t>& positions, std::size_t count,
               PartLayout& layout) {
  for (std::size_t i = 0; i < count && i < positions.size(); ++i) layout.nodes.push_back(words[positions[i]]);
}

// R, C, L: two nodes, then the value and an optional model, or the value as
// "r=", "c=" or "l=" (or its long name).
void LayOutPassive(char kind, const std::vector<std::string>& words, const std::vector<std::size_t>& positions,
                   const NameTest& isModel, PartLayout& layout) {
  TakeNodes(words, positions, 2, layout);
  for (std::size_t i = 2; i < positions.size() && i < 4; ++i) {
    const std::string& word = words[positions[i]];
    if (isModel(word)) layout.model = word;
    else if (layout.valueWord == npos && layout.model.empty()) layout.valueWord = positions[i];
  }
  if (layout.valueWord != npos) return;
  std::string_view keys = kind == 'R' ? "r resistance" : kind == 'C' ? "c capacitance" : "l inductance";
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!IsAssignment(words[i])) continue;
    std::string key, value;
    SplitAssignment(words[i], key, value);
    if (key == keys.substr(0, 1) || key == keys.substr(2)) {
      layout.valueWord = i;
      layout.valuePrefix = words[i].substr(0, words[i].find('=') + 1);
      return;
    }
  }
}

// V, I: two nodes, then the DC value, written after "dc" or first of all.
void LayOutSource(const std::vector<std::string>& words, PartLayout& layout) {
  TakeNodes(words, PositionalWords(words), 2, layout);
  for (std::size_t i = 3; i + 1 < words.size(); ++i) {
    if (EqualsNoCase(words[i], "dc")) {
      layout.valueWord = i + 1;
      return;
    }
  }
  if (words.size() > 3 && LooksNumeric(words[3])) layout.valueWord = 3;
}

// A value that stands at a fixed word when it is a plain number or expression.
void ValueAt(const std::vector<std::string>& words, std::size_t index, PartLayout& layout) {
  if (index < words.size() && !IsAssignment(words[index]) && LooksNumeric(words[index])) layout.valueWord = index;
}

// X: nodes, then the subcircuit, then "params:" and assignments.
void LayOutCall(const std::vector<std::string>& words, const NameTest& isSubcircuit, PartLayout& layout) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 1; i < words.size() && !EqualsNoCase(words[i], "params:"); ++i) {
    if (!IsAssignment(words[i])) positions.push_back(i);
  }
  if (positions.empty()) return;
  std::size_t name = positions.size() - 1;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (isSubcircuit(words[positions[i]])) name = i;
  }
  TakeNodes(words, positions, name, layout);
  layout.model = words[positions[name]];
}

// Semiconductors and the rest: nodes up to the first word naming a model;
// without one, the letter's usual node count and the word after it.
void LayOutModelled(char kind, const std::vector<std::string>& words, const NameTest& isModel, PartLayout& layout) {
  std::vector<std::size_t> positions = PositionalWords(words);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (isModel(words[positions[i]])) {
      TakeNodes(words, positions, i, layout);
      layout.model = words[positions[i]];
      return;
    }
  }
  std::size_t count = kind == 'D' ? 2 : kind == 'M' || kind == 'S' || kind == 'T' || kind == 'O' ? 4 : 3;
  TakeNodes(words, positions, count, layout);
  if (positions.size() > count) layout.model = words[positions[count]];
}

std::size_t NodesNeeded(char kind) {
  switch (kind) {
    case 'R': case 'C': case 'L': case 'V': case 'I': case 'D': case 'B': case 'F': case 'H': case 'K':
      return 2;
    case 'Q': case 'J': case 'Z':
      return 3;
    case 'E': case 'G': case 'M':
      return 4;
    default:
      return 0;
  }
}

}  // namespace

bool LayOutPart(const std::vector<std::string>& words, const NameTest& isModel, const NameTest& isSubcircuit,
                PartLayout& layout, std::string& error) {
  layout = PartLayout{};
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(words.front().front())));
  switch (kind) {
    case 'R': case 'C': case 'L':
      LayOutPassive(kind, words, PositionalWords(words), isModel, layout);
      break;
    case 'V': case 'I':
      LayOutSource(words, layout);
      break;
    case 'E': case 'G':
      TakeNodes(words, PositionalWords(words), 4, layout);
      ValueAt(words, 5, layout);
      break;
    case 'F': case 'H':
      // Two nodes, the controlling source, the gain.
      TakeNodes(words, PositionalWords(words), 2, layout);
      ValueAt(words, 4, layout);
      break;
    case 'K':
      // The two coupled inductors, then the coupling.
      TakeNodes(words, PositionalWords(words), 2, layout);
      ValueAt(words, 3, layout);
      break;
    case 'B':
      TakeNodes(words, PositionalWords(words), 2, layout);
      break;
    case 'X':
      LayOutCall(words, isSubcircuit, layout);
      break;
    default:
      LayOutModelled(kind, words, isModel, layout);
      break;
  }
  std::size_t needed = NodesNeeded(kind);
  if (layout.nodes.size() < needed) {
    error = words.front() + " needs " + std::to_string(needed) + " nodes";
    return false;
  }
  if (kind == 'X' && layout.model.empty()) {
    error = words.front() + " names no subcircuit";
    return false;
  }
  return true;
}

}  // namespace corvant::server
