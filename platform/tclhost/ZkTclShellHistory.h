#pragma once
// The shell's command history, as a line editor walks it: Up goes to older
// commands, Down back to newer ones and finally to the line that was being
// typed before the walk began. A command equal to the one before it is kept
// once; the oldest go when the history is full.

#include <cstddef>
#include <deque>
#include <string>

namespace corvant::tclhost {

class ShellHistory {
 public:
  explicit ShellHistory(std::size_t limit = 500) : limit_(limit) {}

  // Keeps a command (blank ones are not kept) and ends any walk.
  void Add(const std::string& command);
  // The next older command, with the line being typed given so that Down
  // can bring it back; the oldest stays put. False when there is none.
  bool Older(const std::string& typed, std::string& line);
  // The next newer command, or the typed line after the newest. False when
  // no walk is under way.
  bool Newer(std::string& line);

  std::size_t Size() const { return commands_.size(); }

 private:
  std::size_t limit_;
  std::deque<std::string> commands_;
  // The walk's place: commands_.size() while no walk is under way.
  std::size_t place_ = 0;
  std::string typed_;
};

}  // namespace corvant::tclhost
