#include "app/document/DataFolderRecord.h"

#include <vector>

namespace corvant::app {

namespace fs = std::filesystem;

void DataFolderRecord::Take(const std::string& nativeFolder) {
  m_folder = nativeFolder;
  m_files.clear();
  m_folders.clear();
  std::error_code error;
  // A link in the folder's place is no folder of the program's: it is never walked.
  if (!fs::is_directory(fs::symlink_status(m_folder, error))) return;
  m_folders.insert(m_folder);
  for (auto entry = fs::recursive_directory_iterator(m_folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (fs::is_directory(status)) {
      m_folders.insert(entry->path());
    } else if (fs::is_regular_file(status)) {
      m_files[entry->path()] = {entry->file_size(error), entry->last_write_time(error)};
    }
  }
}

void DataFolderRecord::RemoveWrittenSince() const {
  if (m_folder.empty()) return;
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(m_folder, error))) return;
  std::vector<fs::path> madeFolders;
  for (auto entry = fs::recursive_directory_iterator(m_folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (fs::is_directory(status)) {
      if (!m_folders.count(entry->path())) madeFolders.push_back(entry->path());
      continue;
    }
    if (!fs::is_regular_file(status)) continue;
    const auto before = m_files.find(entry->path());
    const Stamp now{entry->file_size(error), entry->last_write_time(error)};
    if (before == m_files.end() || !(before->second == now)) fs::remove(entry->path(), error);
  }
  if (!m_folders.count(m_folder)) madeFolders.insert(madeFolders.begin(), m_folder);
  // The deepest first, so that a parent is empty by the time it is tried;
  // a folder that still holds something (a file of the user's) stays.
  for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) fs::remove(*folder, error);
}

}  // namespace corvant::app
