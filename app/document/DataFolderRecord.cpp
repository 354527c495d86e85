#include "app/document/DataFolderRecord.h"

#include <vector>

#include "app/document/FolderCopy.h"

namespace corvant::app {

namespace fs = std::filesystem;

fs::path DataFolderRecord::KeptFolderOf(const fs::path& folder) {
  return folder.parent_path() / ("." + folder.filename().string() + ".saved");
}

DataFolderRecord::Stamp DataFolderRecord::StampOf(const fs::directory_entry& file) {
  std::error_code error;
  return Stamp{file.file_size(error), file.last_write_time(error)};
}

void DataFolderRecord::Take(const std::string& nativeFolder) {
  Forget();
  std::error_code error;
  m_folder = nativeFolder;
  m_kept = KeptFolderOf(m_folder);
  // What is still kept aside here was left by a session that died, and the
  // open found the folder to be the profile's as it is (RecoverLeftBehind).
  fs::remove_all(m_kept, error);
  // Made under another name and renamed whole: a session that dies while
  // the files are kept aside leaves no part of them to be taken as all.
  const fs::path making = m_kept.string() + ".making";
  fs::remove_all(making, error);
  // A link in the folder's place is no folder of the program's: it is never walked.
  if (!fs::is_directory(fs::symlink_status(m_folder, error))) return;
  m_folders.insert(m_folder);
  for (auto entry = fs::recursive_directory_iterator(m_folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(error);
    if (fs::is_directory(status)) {
      m_folders.insert(entry->path());
    } else if (fs::is_regular_file(status)) {
      const Stamp stamp = StampOf(*entry);
      std::error_code copyError;
      // A file that could not be kept aside (a full disk) is left alone
      // at the end: what a run made of it is all there is.
      if (CopyOneFile(entry->path(), making / fs::relative(entry->path(), m_folder), copyError))
        m_files[entry->path()] = stamp;
      else
        m_unkept.insert(entry->path());
    }
  }
  std::error_code renameError;
  if (!m_files.empty()) fs::rename(making, m_kept, renameError);
  if (!m_files.empty() && !renameError) return;
  // Nothing is kept aside after all: every file is left alone at the end.
  fs::remove_all(making, error);
  for (const auto& [file, stamp] : m_files) m_unkept.insert(file);
  m_files.clear();
}

void DataFolderRecord::RecoverLeftBehind(const std::string& nativeFolder, const std::string& keepIn) {
  Forget();
  std::error_code error;
  const fs::path kept = KeptFolderOf(nativeFolder);
  if (!fs::is_directory(fs::symlink_status(kept, error))) return;
  m_folder = nativeFolder;
  m_kept = kept;
  m_folders.insert(m_folder);
  // Kept aside as links or copies with their times of writing: a file of
  // the folder with the stamp of its kept copy is the one that was kept.
  for (auto entry = fs::recursive_directory_iterator(m_kept, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::path file = m_folder / fs::relative(entry->path(), m_kept);
    const fs::file_status status = entry->symlink_status(error);
    if (fs::is_directory(status))
      m_folders.insert(file);
    else if (fs::is_regular_file(status))
      m_files[file] = StampOf(*entry);
  }
  Restore(keepIn);
}

void DataFolderRecord::BringBack(const fs::path& file) const {
  std::error_code error;
  const fs::path kept = m_kept / fs::relative(file, m_folder);
  fs::create_directories(file.parent_path(), error);
  fs::rename(kept, file, error);
}

void DataFolderRecord::Restore(const std::string& keepIn) {
  if (m_folder.empty()) return;
  std::error_code error;
  std::vector<fs::path> madeFolders;
  std::set<fs::path> present;
  if (fs::is_directory(fs::symlink_status(m_folder, error))) {
    std::vector<fs::path> written;
    for (auto entry = fs::recursive_directory_iterator(m_folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      const fs::file_status status = entry->symlink_status(error);
      if (fs::is_directory(status)) {
        if (!m_folders.count(entry->path())) madeFolders.push_back(entry->path());
        continue;
      }
      if (!fs::is_regular_file(status) || m_unkept.count(entry->path())) continue;
      const auto before = m_files.find(entry->path());
      const Stamp now{entry->file_size(error), entry->last_write_time(error)};
      if (before != m_files.end() && before->second == now) {
        present.insert(entry->path());
      } else {
        written.push_back(entry->path());
      }
    }
    for (const fs::path& file : written) {
      if (!keepIn.empty()) CopyOneFile(file, fs::path(keepIn) / fs::relative(file, m_folder), error);
      fs::remove(file, error);
    }
  }
  for (const auto& [file, stamp] : m_files) {
    if (!present.count(file)) BringBack(file);
  }
  if (!m_folders.count(m_folder)) madeFolders.insert(madeFolders.begin(), m_folder);
  // The deepest first, so that a parent is empty by the time it is tried;
  // a folder that still holds something (a link the user put there) stays.
  for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) fs::remove(*folder, error);
  Forget();
}

void DataFolderRecord::Forget() {
  std::error_code error;
  if (!m_kept.empty()) fs::remove_all(m_kept, error);
  m_folder.clear();
  m_kept.clear();
  m_files.clear();
  m_unkept.clear();
  m_folders.clear();
}

}  // namespace corvant::app
