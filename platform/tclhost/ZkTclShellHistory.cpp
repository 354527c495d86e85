/*
 * Keeps commands in a bounded deque with a cursor, place_, that equals the count while no walk is
 * under way. Older moves the cursor down and saves the typed line when the walk starts. Newer
 * moves it back up and returns that saved line once it passes the newest command.
 */
#include "platform/tclhost/ZkTclShellHistory.h"

namespace corvant::tclhost {

void ShellHistory::Add(const std::string& command) {
  if (command.find_first_not_of(" \t\r\n") != std::string::npos && (commands_.empty() || commands_.back() != command)) {
    commands_.push_back(command);
    if (commands_.size() > limit_) commands_.pop_front();
  }
  place_ = commands_.size();
  typed_.clear();
}

bool ShellHistory::Older(const std::string& typed, std::string& line) {
  // Clamps a stale place so a walk always starts from the newest end.
  if (place_ > commands_.size()) place_ = commands_.size();
  if (place_ == 0) return false;
  if (place_ == commands_.size()) typed_ = typed;
  line = commands_[--place_];
  return true;
}

bool ShellHistory::Newer(std::string& line) {
  if (place_ >= commands_.size()) return false;
  ++place_;
  line = place_ == commands_.size() ? typed_ : commands_[place_];
  return true;
}

}  // namespace corvant::tclhost
