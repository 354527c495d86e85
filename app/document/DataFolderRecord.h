#pragma once
// What a profile's data folder (<stem>-data beside it, where the runs keep
// their waveforms) held when the profile was opened, so that what this
// session's runs wrote there can go again when the session ends without
// saving them: a batch stopped by a signal keeps nothing of its runs, and a
// data file cut short would stand beside a profile that never had its
// results. Files that were there before and are unchanged stay.
//
//   corvant::app::DataFolderRecord record;
//   record.Take("/home/u/filter-data");
//   ...runs...
//   record.RemoveWrittenSince();

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace corvant::app {

class DataFolderRecord {
 public:
  // Notes what the folder holds now (nothing when it is missing).
  void Take(const std::string& nativeFolder);
  // Removes every file made or changed in the folder since Take, and the
  // folders made since that are then empty; nothing before a Take.
  void RemoveWrittenSince() const;

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
  };

  std::string m_folder;
  std::map<std::filesystem::path, Stamp> m_files;
  std::set<std::filesystem::path> m_folders;
};

}  // namespace corvant::app
