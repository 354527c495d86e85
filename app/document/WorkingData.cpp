#include "app/document/WorkingData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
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

// Hidden names are the record and what writes cut short left: never data.
constexpr const char* kRecordName = ".commit";

bool IsHidden(const std::string& name) { return name.empty() || name.front() == '.'; }

fs::file_type TypeOf(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type();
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

// The data and removals of one simulation profile's folder of the working data.
struct SimulationFolder {
  fs::path working;
  std::vector<std::string> files;
  std::vector<std::string> removed;
};

std::vector<SimulationFolder> SimulationFolders(const fs::path& root) {
  std::vector<SimulationFolder> folders;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    if (IsHidden(entry.path().filename().string()) || TypeOf(entry.path()) != fs::file_type::directory) continue;
    SimulationFolder folder{entry.path(), {}, {}};
    std::error_code inner;
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), inner)) {
      const std::string name = file.path().filename().string();
      std::string removed;
      if (IsHidden(name) || TypeOf(file.path()) != fs::file_type::regular) continue;
      if (!server::IsRemovedRecord(name, removed)) {
        folder.files.push_back(name);
      } else if (TypeOf(entry.path() / removed) == fs::file_type::not_found) {
        folder.removed.push_back(removed);
      }
    }
    folders.push_back(std::move(folder));
  }
  return folders;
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

std::vector<std::string> WorkingData::FinishCommit() {
  std::vector<std::string> warnings;
  if (!Exists()) return warnings;
  const std::vector<SimulationFolder> folders = SimulationFolders(m_folder);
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
  for (const SimulationFolder& folder : folders) {
    const fs::path saved = fs::path(m_savedFolder) / folder.working.filename();
    std::error_code error;
    // Only in folders of the program's own: never through a link.
    const bool savedIsOwn = TypeOf(m_savedFolder) == fs::file_type::directory && TypeOf(saved) == fs::file_type::directory;
    for (const std::string& name : folder.removed) {
      if (savedIsOwn && TypeOf(saved / name) == fs::file_type::regular) fs::remove(saved / name, error);
      fs::remove(folder.working / server::RemovedRecordName(name), error);
    }
    if (savedIsOwn && !folder.removed.empty()) m_steps.SyncFolder(saved.string());
    if (folder.files.empty() || !madeFolder(saved)) continue;
    for (const std::string& name : folder.files) {
      const DWORD code = platform::MoveOwnFile((folder.working / name).string(), (saved / name).string(), m_steps);
      if (code != ERROR_SUCCESS) warnings.push_back(NotKept(folder.working / name, saved / name, code));
    }
  }
  const fs::path table = fs::path(m_folder) / fs::path(m_savedTable).filename();
  const fs::path tableRemoved = table.parent_path() / server::RemovedRecordName(table.filename().string());
  const bool tableWritten = TypeOf(table) == fs::file_type::regular;
  if ((tableWritten || TypeOf(tableRemoved) == fs::file_type::regular) && !MayReplaceTable(m_savedTable)) {
    warnings.push_back("The sweep table was not saved as " + m_savedTable +
                       ": a file that Corvant did not write stands there, and it is left as it is.");
  } else if (tableWritten) {
    if (const DWORD code = platform::MoveOwnFile(table.string(), m_savedTable, m_steps); code != ERROR_SUCCESS)
      warnings.push_back(NotKept(table, m_savedTable, code));
  } else if (TypeOf(tableRemoved) == fs::file_type::regular) {
    std::error_code error;
    fs::remove(m_savedTable, error);
  }
  std::error_code error;
  fs::remove(tableRemoved, error);
  fs::remove(RecordPath(), error);
  m_steps.SyncFolder(m_folder);
  // What is left (a file that could not be moved, the plot files the viewer
  // shows) stays the session's until it ends; empty folders go.
  for (const SimulationFolder& folder : folders) fs::remove(folder.working, error);
  return warnings;
}

WorkingData::LeftCommit WorkingData::SettleLeftCommit(std::vector<std::string>& warnings) {
  if (TypeOf(RecordPath()) != fs::file_type::regular) return LeftCommit::kNone;
  if (!RecordNamesProfile()) {
    CancelCommit();
    return LeftCommit::kDropped;
  }
  warnings = FinishCommit();
  return LeftCommit::kFinished;
}

void WorkingData::Drop() const {
  std::error_code error;
  fs::remove_all(m_folder, error);
}

bool WorkingData::MoveTo(const std::string& folder) const {
  if (!Exists()) return true;
  return platform::RenameNoReplace(m_folder, platform::ToNativePath(folder));
}

}  // namespace corvant::app
