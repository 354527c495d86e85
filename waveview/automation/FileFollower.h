#pragma once
// Follows the files a run writes while it goes on, for a display that shows
// their newest contents: a moment after one of them was written, replaced or
// made, it calls back, however often they change meanwhile, so that a run
// that writes without a pause is followed as it goes. A run replaces its
// files by renaming new ones over them, so the folders are watched as well
// as the files; a file is taken to have changed when its size or its time
// of change differ from what they were when the callback last ran. A file
// that has gone is no change: what it showed stays.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvant::waveview {

class FileFollower : public QObject {
 public:
  // How long after the first change the callback runs: the changes of that
  // moment are taken together.
  static constexpr std::chrono::milliseconds kSettle{300};

  FileFollower();

  // Follows these files from now on (in place of any followed before).
  void Follow(const std::vector<std::string>& files, std::function<void()> changed);
  void Stop();
  bool Following() const { return static_cast<bool>(changed_); }

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::string& file);
  void Watch();
  void Settled();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  std::map<std::string, std::optional<Stamp>> stamps_;
  std::function<void()> changed_;
};

}  // namespace corvant::waveview
