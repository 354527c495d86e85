#pragma once
// A design: a folder holding a SPICE netlist (ngspice dialect, no analysis
// lines) and its simulation profiles. Read from the netlist, it knows its
// parts, its ".param" parameters and its models, with the properties the
// netlist gives them in ";@" comments, and it writes its statements back for
// a deck, with some values replaced.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/design/NetlistReader.h"
#include "server/design/PartProperties.h"

namespace corvant::server {

struct DesignPart {
  std::string reference;           // as written: "R1", "Q3"
  char kind = 0;                   // its letter, upper case: 'R', 'C', 'L', 'Q', ...
  std::vector<std::string> nodes;  // as written
  std::string value;               // the value text ("10k", "{rval}"); empty when the part has none
  std::string model;               // model or subcircuit name; empty for none
  PartProperties properties;
  SourceLocation source;
};

struct DesignParameter {
  std::string name;   // as written in its .param line
  std::string value;  // the value text
  PartProperties properties;
  SourceLocation source;
};

struct DesignModel {
  std::string name;  // as written
  std::string type;  // lower case: "npn", "d", "nmos", ...
  SourceLocation source;
};

// A value the deck takes instead of the netlist's: a part's reference or a
// parameter's name (any case), and the new value text ("10.5k", "{2*rval}").
struct ValueOverride {
  std::string name;
  std::string value;
};

class Design {
 public:
  // Reads the netlist and its includes. False with a text naming the file
  // and line at fault; the design then stays as it was.
  bool Read(const std::filesystem::path& netlist, std::string& error);
  bool Read(const std::filesystem::path& netlist, const NetlistFileLoader& loader, std::string& error);

  const std::filesystem::path& NetlistPath() const { return netlist_; }
  std::filesystem::path Folder() const { return netlist_.parent_path(); }
  // The netlist's first line.
  const std::string& Title() const { return title_; }
  // The netlist, then every file it includes, in reading order.
  const std::vector<std::filesystem::path>& Files() const { return files_; }

  // The parts outside subcircuit definitions, in netlist order.
  const std::vector<DesignPart>& Parts() const { return parts_; }
  // The parameters of the .param lines outside subcircuit definitions.
  const std::vector<DesignParameter>& Parameters() const { return parameters_; }
  const std::vector<DesignModel>& Models() const { return models_; }

  // Found without regard to case; null when there is none.
  const DesignPart* FindPart(std::string_view reference) const;
  const DesignParameter* FindParameter(std::string_view name) const;
  const DesignModel* FindModel(std::string_view name) const;

  // The number a part's or parameter's value stands for: a plain number
  // ("4.7k"), or "{name}" naming a parameter whose value is one, followed
  // through at most kMaxParameterChain parameters. nullopt for an
  // expression, a name that is neither, or a part without a value.
  std::optional<double> NominalValue(std::string_view name) const;
  static constexpr int kMaxParameterChain = 16;

  // Appends every statement, one line each, with the overridden values in
  // place. False with a text for an override that names nothing, names a
  // part without a value, is given twice, or whose value text is not one
  // word or one braced expression.
  bool WriteStatements(const std::vector<ValueOverride>& overrides, std::string& text, std::string& error) const;
  // What WriteStatements would refuse, without writing anything.
  bool CheckOverrides(const std::vector<ValueOverride>& overrides, std::string& error) const;

 private:
  friend class DesignBuilder;

  // Where a value stands: the statement, its word, and the "key=" kept in
  // front of a value written as an assignment.
  struct ValueSite {
    std::size_t statement = 0;
    std::size_t word = std::string::npos;
    std::string prefix;
  };

  bool ResolveOverride(const ValueOverride& override, const ValueSite*& site, std::string& error) const;
  // statement -> (word -> new word)
  using Edits = std::map<std::size_t, std::map<std::size_t, std::string>>;
  bool EditsOf(const std::vector<ValueOverride>& overrides, Edits& edits, std::string& error) const;

  std::filesystem::path netlist_;
  std::string title_;
  std::vector<std::filesystem::path> files_;
  std::vector<NetlistStatement> statements_;
  std::vector<DesignPart> parts_;
  std::vector<ValueSite> partSites_;  // parallel to parts_
  std::vector<DesignParameter> parameters_;
  std::vector<ValueSite> parameterSites_;  // parallel to parameters_; the prefix is "name="
  std::vector<DesignModel> models_;
};

}  // namespace corvant::server
