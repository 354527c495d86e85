#include "app/document/WorkingData.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::app {

namespace fs = std::filesystem;

namespace {

// Hidden names are the records and what writes cut short left: never data.
constexpr const char* kRecordName = ".commit";
constexpr const char* kSealName = ".named";

bool IsHidden(const std::string& name) { return name.empty() || name.front() == '.'; }

fs::file_type TypeOf(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type();
}

// The files of the working data that a seal lists: its data and records,
// by their paths in it, each with the file's identity when it was sealed.
using Sealed = std::map<std::string, ino_t>;

std::optional<ino_t> InodeOf(const fs::path& path) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return std::nullopt;
  return entry.st_ino;
}

// Every data file and record the working data holds: the files of the
// simulation profiles' folders and those beside them (the sweep table).
std::vector<std::string> FilesIn(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    const std::string name = entry.path().filename().string();
    if (IsHidden(name)) continue;
    if (TypeOf(entry.path()) == fs::file_type::regular) files.push_back(name);
    if (TypeOf(entry.path()) != fs::file_type::directory) continue;
    std::error_code inner;
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), inner)) {
      const std::string fileName = file.path().filename().string();
      if (!IsHidden(fileName) && TypeOf(file.path()) == fs::file_type::regular) files.push_back(name + "/" + fileName);
    }
  }
  return files;
}

Sealed ReadSeal(const fs::path& seal) {
  Sealed sealed;
  std::istringstream lines(platform::ReadFileContents(seal.string()).value_or(""));
  ino_t inode = 0;
  std::string file;
  while (lines >> inode && lines.get() == '\t' && std::getline(lines, file)) sealed[file] = inode;
  return sealed;
}

// "The data file X could not be kept as Y: why."
std::string NotKept(const fs::path& file, const fs::path& place, DWORD code) {
  return "The data file " + file.filename().string() + " of the runs saved with the profile could not be kept as " +
         place.string() + ": " + platform::FileErrorText(code) + ".";
}

// Whether the file at the place is one the program wrote, or none is there.
bool MayReplaceTable(const fs::path& place) {
  if (TypeOf(place) == fs::file_type::not_found) return true;
  if (TypeOf(place) != fs::file_type::regular) return false;
  const std::optional<std::string> text = platform::ReadFileContents(place.string());
  return text && server::pplot::IsSweepTableText(*text);
}

}  // namespace

WorkingData::WorkingData(const std::string& profilePath, platform::ReplaceSteps& steps)
    : m_profile(platform::ToNativePath(profilePath)),
      m_folder(server::WorkingDataFolder(m_profile)),
      m_savedFolder(server::DataFolder(m_profile)),
      m_savedTable(server::SavedSweepTablePath(m_profile)),
      m_steps(steps) {}

bool WorkingData::Exists() const { return TypeOf(m_folder) == fs::file_type::directory; }

std::string WorkingData::RecordPath() const { return (fs::path(m_folder) / kRecordName).string(); }

std::string WorkingData::SealPath() const { return (fs::path(m_folder) / kSealName).string(); }

void WorkingData::Seal() const {
  if (!Exists()) return;
  std::string seal;
  for (const std::string& file : FilesIn(m_folder)) {
    if (const std::optional<ino_t> inode = InodeOf(fs::path(m_folder) / file))
      seal += std::to_string(*inode) + '\t' + file + '\n';
  }
  platform::ReplaceOwnFile(SealPath(), seal, m_steps);
}

bool WorkingData::BeginCommit(const std::string& workingCopy, std::string& reason) {
  if (!Exists()) return true;
  struct stat copy {};
  if (::lstat(platform::ToNativePath(workingCopy).c_str(), &copy) != 0) {
    reason = workingCopy + ": " + platform::FileErrorText(platform::Win32ErrorFromErrno(errno));
    return false;
  }
  std::ostringstream record;
  record << "working copy " << copy.st_dev << ' ' << copy.st_ino << '\n';
  if (const DWORD code = platform::ReplaceOwnFile(RecordPath(), record.str(), m_steps); code != ERROR_SUCCESS) {
    reason = RecordPath() + ": " + platform::FileErrorText(code);
    return false;
  }
  return true;
}

bool WorkingData::RecordNamesProfile() const {
  const std::optional<std::string> text = platform::ReadFileContents(RecordPath());
  std::istringstream record(text.value_or(""));
  std::string working, copy;
  unsigned long long device = 0, inode = 0;
  struct stat profile {};
  return record >> working >> copy >> device >> inode && ::lstat(m_profile.c_str(), &profile) == 0 &&
         S_ISREG(profile.st_mode) && profile.st_dev == device && profile.st_ino == inode;
}

void WorkingData::CancelCommit() {
  std::error_code error;
  fs::remove(RecordPath(), error);
}

WorkingData::Unkept WorkingData::FinishCommit() {
  Unkept unkept;
  std::vector<std::string>& warnings = unkept.lostData;
  if (!Exists()) return unkept;
  const Sealed sealed = ReadSeal(SealPath());
  const auto named = [&](const std::string& file) {
    const auto entry = sealed.find(file);
    return entry != sealed.end() && InodeOf(fs::path(m_folder) / file) == entry->second;
  };
  std::optional<DWORD> savedFolder;
  // The saved folders are made as the first file goes into them; a link or
  // a file in their place is said once and keeps the data out.
  const auto madeFolder = [&](const fs::path& folder) {
    if (!savedFolder) savedFolder = platform::MakeOwnFolder(m_savedFolder, m_profile);
    DWORD code = *savedFolder;
    if (code == ERROR_SUCCESS) code = platform::MakeOwnFolder(folder.string(), m_profile);
    if (code == ERROR_SUCCESS) return true;
    const std::string place = *savedFolder != ERROR_SUCCESS ? m_savedFolder : folder.string();
    const std::string warning = "The data of the runs saved with the profile could not be kept in " + place + ": " +
                                platform::FileErrorText(code) + ".";
    if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end()) warnings.push_back(warning);
    return false;
  };
  const std::string tableName = fs::path(m_savedTable).filename().string();
  std::error_code error;
  for (const std::string& file : FilesIn(m_folder)) {
    if (!named(file)) continue;
    const fs::path working = fs::path(m_folder) / file;
    std::string removed;
    const bool record = server::IsRemovedRecord(working.filename().string(), removed);
    if (file.find('/') == std::string::npos) {
      // Beside the simulation profiles' folders: the sweep table only, which
      // goes beside the profile where nothing but a table of its own stands.
      if (file != tableName && (!record || removed != tableName)) continue;
      if (!MayReplaceTable(m_savedTable)) {
        unkept.leftAlone.push_back("The sweep table was not saved as " + m_savedTable +
                                   ": a file that Corvant did not write stands there, and it is left as it is.");
      } else if (!record) {
        if (const DWORD code = platform::MoveOwnFile(working.string(), m_savedTable, m_steps); code != ERROR_SUCCESS)
          warnings.push_back(NotKept(working, m_savedTable, code));
      } else if (!named(tableName)) {
        fs::remove(m_savedTable, error);
      }
      continue;
    }
    const fs::path saved = fs::path(m_savedFolder) / file;
    if (record) {
      // Only in folders of the program's own: never through a link.
      const bool own = TypeOf(m_savedFolder) == fs::file_type::directory &&
                       TypeOf(saved.parent_path()) == fs::file_type::directory;
      const std::string data = working.parent_path().filename().string() + "/" + removed;
      if (own && !named(data) && TypeOf(saved.parent_path() / removed) == fs::file_type::regular) {
        fs::remove(saved.parent_path() / removed, error);
        m_steps.SyncFolder(saved.parent_path().string());
      }
      continue;
    }
    if (!madeFolder(saved.parent_path())) continue;
    if (const DWORD code = platform::MoveOwnFile(working.string(), saved.string(), m_steps); code != ERROR_SUCCESS)
      warnings.push_back(NotKept(working, saved, code));
  }
  fs::remove(RecordPath(), error);
  m_steps.SyncFolder(m_folder);
  // What is left (what could not be moved, what no save named, the plot
  // files the viewer shows) stays the session's until it ends.
  return unkept;
}

WorkingData::LeftCommit WorkingData::SettleLeftCommit(Unkept& unkept) {
  if (TypeOf(RecordPath()) != fs::file_type::regular) return LeftCommit::kNone;
  if (!RecordNamesProfile()) {
    CancelCommit();
    return LeftCommit::kDropped;
  }
  unkept = FinishCommit();
  return LeftCommit::kFinished;
}

void WorkingData::Drop() const {
  // Anything but a folder of the program's at its place is someone else's.
  if (!Exists()) return;
  std::error_code error;
  fs::remove_all(m_folder, error);
}

bool WorkingData::MoveTo(const std::string& folder) const {
  if (!Exists()) return true;
  // What runs wrote after the working copy goes: the copy names other results.
  const Sealed sealed = ReadSeal(SealPath());
  std::error_code error;
  for (const std::string& file : FilesIn(m_folder)) {
    const auto entry = sealed.find(file);
    if (entry == sealed.end() || InodeOf(fs::path(m_folder) / file) != entry->second)
      fs::remove(fs::path(m_folder) / file, error);
  }
  return platform::RenameNoReplace(m_folder, platform::ToNativePath(folder));
}

}  // namespace corvant::app
