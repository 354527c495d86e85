#pragma once
// A discrete value table (".table" file): the values the Discrete engine may
// give a parameter, such as a series of preferred component values.
//
// The file is text:
// - blank lines and lines starting with "*", "#" or ";" are comments;
// - every other line holds values separated by blanks, tabs or commas,
//   written as the simulator reads numbers ("4.7k", "10n", "2.2");
// - a line ".decades" makes the table a series: its values, all positive,
//   repeat in every decade (1.5 stands for ..., 0.15, 1.5, 15, 150, ...).
//
//   * E6 series
//   .decades
//   1.0 1.5 2.2 3.3 4.7 6.8

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server::opt {

class DiscreteTable {
 public:
  // False with a text naming the line at fault when a word is no number, a
  // series holds a value that is not positive, or the table has no value.
  bool Parse(std::string_view text, std::string& error);
  // Reads a file of at most kMaxFileSize bytes.
  bool Read(const std::filesystem::path& file, std::string& error);
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  // The table's values in [min, max], ascending, each once.
  std::vector<double> ValuesWithin(double min, double max) const;

 private:
  std::vector<double> values_;
  bool decades_ = false;
};

}  // namespace corvant::server::opt
