/*
 * Reports changes to a set of files through one callback. A QFileSystemWatcher watches each file
 * and its folder, and any notice starts a single-shot settle timer; when the timer fires, the
 * watches are renewed and each file's size and write time are compared with the last ones seen,
 * and the callback runs once if any changed. Follow replaces whatever was followed before, and
 * Stop drops the watches, stamps and callback.
 */
#include "waveview/automation/FileFollower.h"

#include <system_error>

namespace corvant::waveview {

namespace fs = std::filesystem;

FileFollower::FileFollower() {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettle);
  // Settled runs only when the timer fires, never straight from a watcher notice.
  connect(&settle_, &QTimer::timeout, this, &FileFollower::Settled);
  // Not restarted by later changes: a run that writes every few
  // milliseconds would otherwise never be shown.
  const auto stir = [this] {
    if (!settle_.isActive()) settle_.start();
  };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, stir);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, stir);
}

void FileFollower::Follow(const std::vector<std::string>& files, std::function<void()> changed) {
  // Stops first, so the old callback and watches never see the new files.
  Stop();
  // Files missing now get an empty stamp, so their later appearance counts as a change; duplicate
  // names share one entry.
  for (const std::string& file : files) stamps_[file] = StampOf(file);
  changed_ = std::move(changed);
  Watch();
}

void FileFollower::Stop() {
  settle_.stop();
  if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
    watcher_.removePaths(watched);
  stamps_.clear();
  changed_ = nullptr;
}

// Any error from the size or write-time read gives no stamp, as for a missing file.
std::optional<FileFollower::Stamp> FileFollower::StampOf(const std::string& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  const fs::file_time_type time = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return Stamp{size, time};
}

// A replaced file is a new file: its watch went with the old one.
void FileFollower::Watch() {
  QStringList wanted;
  for (const auto& entry : stamps_) {
    const fs::path file(entry.first);
    // Folders are watched too, so a file that is created or replaced is still noticed; paths that
    // do not exist are skipped.
    for (const fs::path& path : {file, file.parent_path()}) {
      std::error_code error;
      const QString name = QString::fromStdString(path.string());
      if (!path.empty() && fs::exists(path, error) && !wanted.contains(name)) wanted << name;
    }
  }
  const QStringList watched = watcher_.files() + watcher_.directories();
  // Adds only paths not already watched, so renewing the watches on every settle adds no
  // duplicates.
  wanted.removeIf([&watched](const QString& name) { return watched.contains(name); });
  if (!wanted.isEmpty()) watcher_.addPaths(wanted);
}

void FileFollower::Settled() {
  // After Stop there is no callback, so a timer that was already queued does nothing.
  if (!changed_) return;
  Watch();
  bool changed = false;
  for (auto& [file, stamp] : stamps_) {
    std::optional<Stamp> now = StampOf(file);
    // A file that has gone keeps its last stamp, so its disappearance is never reported; if it
    // comes back unchanged, nothing is reported either.
    if (!now || now == stamp) continue;
    stamp = now;
    changed = true;
  }
  // Several changed files still give a single call.
  if (changed) changed_();
}

}  // namespace corvant::waveview
