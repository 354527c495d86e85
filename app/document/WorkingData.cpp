#include "app/document/WorkingData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::app {

namespace fs = std::filesystem;

namespace {

// Hidden names are the records, the seal and what writes cut short left:
// never data.
constexpr const char* kRecordName = ".commit";
constexpr const char* kSealName = ".named";
// The seal being made, and the one it replaces.
constexpr const char* kNewSealName = ".named.new";
constexpr const char* kOldSealName = ".named.old";
// In a seal: the identity of the working copy it was made for.
constexpr const char* kCopyName = ".copy";

bool IsHidden(const std::string& name) { return name.empty() || name.front() == '.'; }

fs::file_type TypeOf(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type();
}

// Every data file and record a folder of the working data holds: the files
// of the simulation profiles' folders and those beside them (the sweep
// table), by their paths in it.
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
  std::sort(files.begin(), files.end());
  return files;
}

// The file at the second place too: a link to it, or where the file system
// has none, a copy. ERROR_SUCCESS or why not.
DWORD Keep(const fs::path& file, const fs::path& place) {
  std::error_code error;
  fs::create_directories(place.parent_path(), error);
  if (!error && ::link(file.c_str(), place.c_str()) == 0) return ERROR_SUCCESS;
  if (!error) fs::copy_file(file, place, error);
  return error ? platform::Win32ErrorFromErrno(error.value()) : ERROR_SUCCESS;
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

std::optional<std::string> WorkingData::IdentityOf(const std::string& path) {
  struct stat file {};
  if (::lstat(platform::ToNativePath(path).c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  return std::to_string(file.st_dev) + " " + std::to_string(file.st_ino);
}

std::string WorkingData::Seal(const std::string& workingCopy) const {
  if (!Exists()) return {};
  const std::optional<std::string> copy = IdentityOf(workingCopy);
  const fs::path root(m_folder);
  const auto failed = [](const fs::path& place, DWORD code) {
    return "The data of the runs could not be kept with the working copy as " + place.string() + ": " +
           platform::FileErrorText(code) + ".";
  };
  if (!copy) return failed(workingCopy, platform::Win32ErrorFromErrno(errno));
  std::error_code error;
  // Made whole under another name first: a seal cut short is never taken.
  fs::remove_all(root / kNewSealName, error);
  for (const std::string& file : FilesIn(root)) {
    if (const DWORD code = Keep(root / file, root / kNewSealName / file); code != ERROR_SUCCESS)
      return failed(root / kNewSealName / file, code);
  }
  const fs::path identity = root / kNewSealName / kCopyName;
  if (const DWORD code = platform::ReplaceOwnFile(identity.string(), *copy, m_steps); code != ERROR_SUCCESS)
    return failed(identity, code);
  fs::remove_all(root / kOldSealName, error);
  fs::rename(root / kSealName, root / kOldSealName, error);
  if (!m_steps.Rename((root / kNewSealName).string(), (root / kSealName).string()))
    return failed(root / kSealName, platform::Win32ErrorFromErrno(errno));
  m_steps.SyncFolder(m_folder);
  fs::remove_all(root / kOldSealName, error);
  return {};
}

std::optional<std::string> WorkingData::SealOf(const std::string& copyIdentity) const {
  // The new seal is whole once the old one has gone.
  for (const char* name : {kSealName, kNewSealName}) {
    const fs::path seal = fs::path(m_folder) / name;
    if (TypeOf(seal) != fs::file_type::directory) continue;
    if (platform::ReadFileContents((seal / kCopyName).string()) == copyIdentity) return seal.string();
    return std::nullopt;
  }
  return std::nullopt;
}

bool WorkingData::BeginCommit(const std::string& workingCopy, std::string& reason) {
  if (!Exists()) return true;
  const std::optional<std::string> copy = IdentityOf(workingCopy);
  if (!copy) {
    reason = workingCopy + ": " + platform::FileErrorText(platform::Win32ErrorFromErrno(errno));
    return false;
  }
  if (const DWORD code = platform::ReplaceOwnFile(RecordPath(), *copy, m_steps); code != ERROR_SUCCESS) {
    reason = RecordPath() + ": " + platform::FileErrorText(code);
    return false;
  }
  return true;
}

void WorkingData::CancelCommit() {
  std::error_code error;
  fs::remove(RecordPath(), error);
}

WorkingData::Unkept WorkingData::FinishCommit() {
  Unkept unkept;
  const std::optional<std::string> record = platform::ReadFileContents(RecordPath());
  const std::optional<std::string> seal = record ? SealOf(*record) : std::nullopt;
  std::optional<DWORD> savedFolder;
  // The saved folders are made as the first file goes into them; a link or
  // a file in their place is said once and keeps the data out.
  const auto madeFolder = [&](const fs::path& folder) {
    if (!savedFolder) savedFolder = platform::MakeOwnFolder(m_savedFolder, m_profile);
    DWORD code = *savedFolder;
    if (code == ERROR_SUCCESS) code = platform::MakeOwnFolder(folder.string(), m_profile);
    if (code == ERROR_SUCCESS) return true;
    const std::string place = *savedFolder != ERROR_SUCCESS ? m_savedFolder : folder.string();
    const std::string lost = "The data of the runs saved with the profile could not be kept in " + place + ": " +
                             platform::FileErrorText(code) + ".";
    if (std::find(unkept.lostData.begin(), unkept.lostData.end(), lost) == unkept.lostData.end())
      unkept.lostData.push_back(lost);
    return false;
  };
  const std::string tableName = fs::path(m_savedTable).filename().string();
  const std::vector<std::string> named = seal ? FilesIn(*seal) : std::vector<std::string>();
  const auto isNamed = [&named](const std::string& file) {
    return std::binary_search(named.begin(), named.end(), file);
  };
  std::error_code error;
  for (const std::string& file : named) {
    const fs::path sealed = fs::path(*seal) / file;
    std::string removed;
    const bool removal = server::IsRemovedRecord(sealed.filename().string(), removed);
    if (file.find('/') == std::string::npos) {
      // Beside the simulation profiles' folders: the sweep table only, which
      // goes beside the profile where nothing but a table of its own stands.
      if (file != tableName && (!removal || removed != tableName)) continue;
      if (!MayReplaceTable(m_savedTable)) {
        unkept.leftAlone.push_back("The sweep table was not saved as " + m_savedTable +
                                   ": a file that Corvant did not write stands there, and it is left as it is.");
      } else if (!removal) {
        if (const DWORD code = platform::MoveOwnFile(sealed.string(), m_savedTable, m_steps); code != ERROR_SUCCESS)
          unkept.lostData.push_back(NotKept(sealed, m_savedTable, code));
      } else if (!isNamed(tableName)) {
        fs::remove(m_savedTable, error);
      }
      continue;
    }
    const fs::path saved = fs::path(m_savedFolder) / file;
    if (removal) {
      // Only in folders of the program's own: never through a link.
      const bool own = TypeOf(m_savedFolder) == fs::file_type::directory &&
                       TypeOf(saved.parent_path()) == fs::file_type::directory;
      const std::string data = sealed.parent_path().filename().string() + "/" + removed;
      if (own && !isNamed(data) && TypeOf(saved.parent_path() / removed) == fs::file_type::regular) {
        fs::remove(saved.parent_path() / removed, error);
        m_steps.SyncFolder(saved.parent_path().string());
      }
      continue;
    }
    if (!madeFolder(saved.parent_path())) continue;
    if (const DWORD code = platform::MoveOwnFile(sealed.string(), saved.string(), m_steps); code != ERROR_SUCCESS)
      unkept.lostData.push_back(NotKept(sealed, saved, code));
  }
  fs::remove(RecordPath(), error);
  m_steps.SyncFolder(m_folder);
  // The session's files stay its own until it ends (the data it goes on
  // reading, the plot files the viewer shows).
  return unkept;
}

WorkingData::LeftCommit WorkingData::SettleLeftCommit(Unkept& unkept) {
  if (TypeOf(RecordPath()) != fs::file_type::regular) return LeftCommit::kNone;
  if (platform::ReadFileContents(RecordPath()) != IdentityOf(m_profile)) {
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

bool WorkingData::MoveTo(const std::string& workingCopy, const std::string& folder) const {
  if (!Exists()) return true;
  const std::optional<std::string> copy = IdentityOf(workingCopy);
  const std::optional<std::string> seal = copy ? SealOf(*copy) : std::nullopt;
  if (seal) {
    if (!platform::RenameNoReplace(*seal, platform::ToNativePath(folder))) return false;
    std::error_code error;
    fs::remove(fs::path(platform::ToNativePath(folder)) / kCopyName, error);
  }
  // What runs wrote after the working copy goes: the copy names other results.
  Drop();
  return true;
}

}  // namespace corvant::app
