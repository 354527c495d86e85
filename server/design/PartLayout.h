#pragma once
// Where the nodes, the value and the model stand in a part's statement. The
// part's letter decides the layout; parts whose node count varies (a bipolar
// transistor with or without its substrate node, a subcircuit call) are told
// apart by which word names a model or subcircuit of the design.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

struct PartLayout {
  std::vector<std::string> nodes;
  std::string model;  // model or subcircuit name; empty for none
  // The word holding the value, or npos; a value written "r=10k" keeps its
  // "r=" in valuePrefix.
  std::size_t valueWord = std::string::npos;
  std::string valuePrefix;
};

using NameTest = std::function<bool(std::string_view)>;

// Lays out the words of a part statement (the first word being its
// reference). False with a text when the part lacks the nodes its letter
// needs.
bool LayOutPart(const std::vector<std::string>& words, const NameTest& isModel, const NameTest& isSubcircuit,
                PartLayout& layout, std::string& error);

}  // namespace corvant::server
