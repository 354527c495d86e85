#pragma once
// What a profile's data folder (where the runs keep their waveforms) held
// when the profile was opened or last saved, kept aside so that the folder
// can be brought back to it when the session ends without saving: the data
// folder holds what the saved profile names. A run that is not saved (the
// window closed without saving, a save refused, a batch stopped by a
// signal) must neither leave its data beside the saved results (a
// measurement turned on later would be evaluated over it; a newer data file
// would pass the saved results as current) nor take the saved run's data
// with it.
//
//   corvant::app::DataFolderRecord record;
//   record.Take("/home/u/filter-data");
//   ...runs...; a save: record.Take(...) again
//   record.Restore();  // at a close without saving
//
// The files are kept aside in a folder beside the data folder (the data
// folder's name with a leading "." and ".saved"), as links where the file
// system has them (FolderCopy.h); it goes with Restore and Forget.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace corvant::app {

class DataFolderRecord {
 public:
  DataFolderRecord() = default;
  DataFolderRecord(const DataFolderRecord&) = delete;
  DataFolderRecord& operator=(const DataFolderRecord&) = delete;
  // What is kept aside goes; the folder stays as it is.
  ~DataFolderRecord() { Forget(); }

  // Notes what the folder holds now (nothing when it is missing) and keeps
  // its files aside; what an earlier Take kept goes first, and so does what
  // a session that died left kept aside.
  void Take(const std::string& nativeFolder);
  // Brings the folder back to what it held at Take: a file made or changed
  // since goes (moved to the same place under `keepIn` when it is given, so
  // that an unsaved profile kept aside keeps its runs' data), a file changed
  // or removed since comes back, and a folder made since goes once empty.
  // Then nothing is recorded. Nothing without a Take.
  void Restore(const std::string& keepIn = {});
  // At the open of a profile whose last session died without bringing the
  // folder back: when it left files kept aside, the folder is brought back
  // to them as Restore does (they are what it held at its open or last
  // save), keeping what it made in `keepIn` when given. Records nothing.
  void RecoverLeftBehind(const std::string& nativeFolder, const std::string& keepIn = {});
  // Removes what is kept aside and records nothing.
  void Forget();

  // Where the files of the folder are kept aside.
  static std::filesystem::path KeptFolderOf(const std::filesystem::path& folder);

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
  };

  static Stamp StampOf(const std::filesystem::directory_entry& file);
  // Puts the file that the folder held at Take back at its place.
  void BringBack(const std::filesystem::path& file) const;

  std::filesystem::path m_folder;
  std::filesystem::path m_kept;
  // The files kept aside, with what they were, and those that could not be.
  std::map<std::filesystem::path, Stamp> m_files;
  std::set<std::filesystem::path> m_unkept;
  std::set<std::filesystem::path> m_folders;
};

}  // namespace corvant::app
