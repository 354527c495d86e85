#include "app/document/WorkingData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TempFile.h"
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
// In a seal: the fingerprint of the working copy it was made for.
constexpr const char* kCopyName = ".copy";
// A staged file's name is a temporary's of its place (TemporaryPrefix).
constexpr const char* kStagedSuffix = ".tmp";

bool IsHidden(const std::string& name) { return name.empty() || name.front() == '.'; }

fs::file_type TypeOf(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type();
}

// The working data folders this process sealed since their last commit:
// one of them gone took the data of runs no save has kept.
std::mutex g_unsavedLock;
std::set<std::string> g_unsaved;

void NoteUnsaved(const std::string& folder, bool unsaved) {
  const std::lock_guard<std::mutex> hold(g_unsavedLock);
  if (unsaved)
    g_unsaved.insert(folder);
  else
    g_unsaved.erase(folder);
}

bool HasUnsavedRuns(const std::string& folder) {
  const std::lock_guard<std::mutex> hold(g_unsavedLock);
  return g_unsaved.count(folder) != 0;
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

// The data files of the saved folder (only where it and the simulation
// profile's folder are folders of the program's) that files of the list do
// not replace or remove, by their paths in it.
std::vector<std::string> SavedFilesBesides(const fs::path& saved, const std::vector<std::string>& named) {
  std::vector<std::string> files;
  if (TypeOf(saved) != fs::file_type::directory) return files;
  const auto isNamed = [&named](const std::string& file) {
    return std::binary_search(named.begin(), named.end(), file);
  };
  for (const std::string& file : FilesIn(saved)) {
    std::string removed;
    if (file.find('/') == std::string::npos || server::IsRemovedRecord(file, removed)) continue;
    if (TypeOf(saved / fs::path(file).parent_path()) != fs::file_type::directory) continue;
    if (!isNamed(file) && !isNamed(server::RemovedRecordName(file))) files.push_back(file);
  }
  return files;
}

// Makes the folder and the levels above it that are missing, each with the
// access of the profile it is made for: a seal becomes a kept-aside data
// folder as it stands, which must be no more open than the profile.
DWORD MakeOwnFolders(const fs::path& folder, const std::string& accessOf) {
  if (folder.empty() || folder == folder.parent_path() || TypeOf(folder) == fs::file_type::directory)
    return ERROR_SUCCESS;
  if (const DWORD code = MakeOwnFolders(folder.parent_path(), accessOf); code != ERROR_SUCCESS) return code;
  return platform::MakeOwnFolder(folder.string(), accessOf);
}

// The file at the second place too: a link to it, or where the file system
// has none, a copy; the folders made for it take the access of the profile
// given. ERROR_SUCCESS or why not.
DWORD Keep(const fs::path& file, const fs::path& place, const std::string& accessOf) {
  if (const DWORD code = MakeOwnFolders(place.parent_path(), accessOf); code != ERROR_SUCCESS) return code;
  if (::link(file.c_str(), place.c_str()) == 0) return ERROR_SUCCESS;
  std::error_code error;
  fs::copy_file(file, place, error);
  return error ? platform::Win32ErrorFromErrno(error.value()) : ERROR_SUCCESS;
}

// Whether the file at the place is one the program wrote, or none is there.
bool MayReplaceTable(const fs::path& place) {
  if (TypeOf(place) == fs::file_type::not_found) return true;
  if (TypeOf(place) != fs::file_type::regular) return false;
  const std::optional<std::string> text = platform::ReadFileContents(place.string());
  return text && server::pplot::IsSweepTableText(*text);
}

// Why the program may not make or write into the folder: a link or a file
// in its place, or a folder it may not write to. ERROR_SUCCESS also when
// there is none yet.
DWORD FolderProblem(const fs::path& folder) {
  switch (TypeOf(folder)) {
    case fs::file_type::not_found:
      return ERROR_SUCCESS;
    case fs::file_type::directory:
      return ::access(folder.c_str(), W_OK) == 0 ? ERROR_SUCCESS : platform::Win32ErrorFromErrno(errno);
    case fs::file_type::symlink:
      return ERROR_STOPPED_ON_SYMLINK;
    default:
      return ERROR_DIRECTORY;
  }
}

bool SameInode(const fs::path& first, const fs::path& second) {
  struct stat one {};
  struct stat two {};
  return ::lstat(first.c_str(), &one) == 0 && ::lstat(second.c_str(), &two) == 0 && one.st_dev == two.st_dev &&
         one.st_ino == two.st_ino;
}

// A path in a record's line, its separators and line ends kept apart.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

std::string Relative(const std::string& path, const std::string& base) {
  return fs::path(path).lexically_relative(base).string();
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

std::optional<std::string> WorkingData::FingerprintOf(const std::string& path) {
  const int fd = ::open(platform::ToNativePath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  QCryptographicHash digest(QCryptographicHash::Sha256);
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string block(std::size_t{1} << 16, '\0');
  while (ok) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    digest.addData(QByteArrayView(block.data(), got));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return "sha256 " + digest.result().toHex().toStdString();
}

std::string WorkingData::PlaceNewSeal(const std::string& fingerprint) const {
  const fs::path root(m_folder);
  const auto failed = [](const fs::path& place, DWORD code) {
    return "The data of the runs could not be kept with the working copy as " + place.string() + ": " +
           platform::FileErrorText(code) + ".";
  };
  const fs::path made = root / kNewSealName;
  if (const DWORD code = MakeOwnFolders(made, m_profile); code != ERROR_SUCCESS) return failed(made, code);
  std::error_code error;
  // The folders of the seal are on the disk before anything relies on them;
  // the files were synced by what wrote them, or are synced when staged.
  for (const fs::directory_entry& entry : fs::directory_iterator(made, error)) {
    if (TypeOf(entry.path()) == fs::file_type::directory && !m_steps.SyncFolder(entry.path().string()))
      return failed(entry.path(), platform::Win32ErrorFromErrno(errno));
  }
  const fs::path identity = made / kCopyName;
  if (const DWORD code = platform::ReplaceOwnFile(identity.string(), fingerprint, m_steps); code != ERROR_SUCCESS)
    return failed(identity, code);
  fs::remove_all(root / kOldSealName, error);
  fs::rename(root / kSealName, root / kOldSealName, error);
  if (!m_steps.Rename(made.string(), (root / kSealName).string()))
    return failed(root / kSealName, platform::Win32ErrorFromErrno(errno));
  if (!m_steps.SyncFolder(m_folder)) return failed(root, platform::Win32ErrorFromErrno(errno));
  fs::remove_all(root / kOldSealName, error);
  NoteUnsaved(m_folder, true);
  return {};
}

std::string WorkingData::Seal(const std::string& workingCopy) const {
  const fs::path root(m_folder);
  const auto failed = [](const fs::path& place, DWORD code) {
    return "The data of the runs could not be kept with the working copy as " + place.string() + ": " +
           platform::FileErrorText(code) + ".";
  };
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  // No working copy, nothing it names: the save that follows says it is missing.
  if (!copy && errno == ENOENT) return {};
  if (!Exists()) {
    if (HasUnsavedRuns(m_folder)) {
      return "The working data folder " + m_folder +
             " was removed while the profile was open: the data of the runs made since the last save is gone, so "
             "their results cannot be saved with the profile.";
    }
    // Every working copy the server writes has a seal, also one of no runs.
    if (const DWORD code = platform::MakeOwnFolder(m_folder, m_profile); code != ERROR_SUCCESS)
      return failed(root, code);
  }
  if (!copy) return failed(workingCopy, platform::Win32ErrorFromErrno(errno));
  std::error_code error;
  // Made whole under another name first: a seal cut short is never taken.
  fs::remove_all(root / kNewSealName, error);
  for (const std::string& file : FilesIn(root)) {
    if (const DWORD code = Keep(root / file, root / kNewSealName / file, m_profile); code != ERROR_SUCCESS)
      return failed(root / kNewSealName / file, code);
  }
  return PlaceNewSeal(*copy);
}

std::optional<std::string> WorkingData::SealOf(const std::string& fingerprint) const {
  // The new seal is whole once the old one has gone.
  for (const char* name : {kSealName, kNewSealName}) {
    const fs::path seal = fs::path(m_folder) / name;
    if (TypeOf(seal) != fs::file_type::directory) continue;
    if (platform::ReadFileContents((seal / kCopyName).string()) == fingerprint) return seal.string();
    return std::nullopt;
  }
  return std::nullopt;
}

bool WorkingData::IsSealedFor(const std::string& workingCopy) const {
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  return copy && SealOf(*copy);
}

bool WorkingData::NamesOnlyItsOwn(const std::string& workingCopy) const {
  return !Exists() || IsSealedFor(workingCopy);
}

std::string WorkingData::SealFor(const WorkingData& other, const std::string& otherCopy) const {
  const std::optional<std::string> copy = FingerprintOf(otherCopy);
  const fs::path made = fs::path(other.m_folder) / kNewSealName;
  const auto failed = [](const fs::path& place, DWORD code) {
    return "The data of the runs could not be kept with the profile's copy as " + place.string() + ": " +
           platform::FileErrorText(code) + ".";
  };
  if (!copy) return failed(otherCopy, platform::Win32ErrorFromErrno(errno));
  if (const DWORD code = platform::MakeOwnFolder(other.m_folder, other.m_profile); code != ERROR_SUCCESS)
    return failed(other.m_folder, code);
  std::error_code error;
  fs::remove_all(made, error);
  const std::string ownTable = fs::path(m_savedTable).filename().string();
  const std::string otherTable = fs::path(other.m_savedTable).filename().string();
  const std::vector<std::string> named = FilesIn(m_folder);
  const auto isNamed = [&named](const std::string& file) {
    return std::binary_search(named.begin(), named.end(), file);
  };
  std::vector<std::pair<fs::path, std::string>> kept;
  for (const std::string& file : named) {
    // Beside the simulation profiles' folders only the sweep table goes,
    // under the other profile's name.
    if (file.find('/') != std::string::npos)
      kept.emplace_back(fs::path(m_folder) / file, file);
    else if (file == ownTable || file == server::RemovedRecordName(ownTable))
      kept.emplace_back(fs::path(m_folder) / file, file == ownTable ? otherTable : server::RemovedRecordName(otherTable));
  }
  for (const std::string& file : SavedFilesBesides(m_savedFolder, named))
    kept.emplace_back(fs::path(m_savedFolder) / file, file);
  if (!isNamed(ownTable) && !isNamed(server::RemovedRecordName(ownTable)) &&
      TypeOf(m_savedTable) == fs::file_type::regular && MayReplaceTable(m_savedTable))
    kept.emplace_back(m_savedTable, otherTable);
  for (const auto& [file, name] : kept) {
    if (const DWORD code = Keep(file, made / name, other.m_profile); code != ERROR_SUCCESS) return failed(made / name, code);
  }
  // What an earlier save of the other profile left that this copy does not
  // name goes with its commit, as a save under the profile's own name
  // removes what its runs removed: only data files of the program's own
  // naming in folders of its own, and a sweep table it wrote.
  std::vector<fs::path> gone;
  for (const std::string& file : SavedFilesBesides(other.m_savedFolder, {})) {
    const fs::path saved(file);
    if (server::IsRunDataFileName(saved.filename().string()) && TypeOf(made / saved) == fs::file_type::not_found)
      gone.push_back(made / saved.parent_path() / server::RemovedRecordName(saved.filename().string()));
  }
  if (TypeOf(made / otherTable) == fs::file_type::not_found && TypeOf(other.m_savedTable) == fs::file_type::regular &&
      MayReplaceTable(other.m_savedTable))
    gone.push_back(made / server::RemovedRecordName(otherTable));
  for (const fs::path& record : gone) {
    if (const DWORD code = MakeOwnFolders(record.parent_path(), other.m_profile); code != ERROR_SUCCESS)
      return failed(record.parent_path(), code);
    if (const DWORD code = platform::ReplaceOwnFile(record.string(), {}, m_steps, other.m_profile);
        code != ERROR_SUCCESS)
      return failed(record, code);
  }
  return other.PlaceNewSeal(*copy);
}

bool WorkingData::PlanCommit(const std::string& seal, std::string& reason, std::vector<std::string>& leftAlone) {
  const std::string tableName = fs::path(m_savedTable).filename().string();
  const std::vector<std::string> named = FilesIn(seal);
  const auto isNamed = [&named](const std::string& file) {
    return std::binary_search(named.begin(), named.end(), file);
  };
  const auto refuse = [&reason](const fs::path& place, DWORD code) {
    reason = "The data of the runs cannot be saved as " + place.string() + ": " + platform::FileErrorText(code) +
             ". The profile was not saved; it and its saved data stay as they were.";
    return false;
  };
  const auto addMove = [this, &refuse](const fs::path& sealed, const fs::path& place) {
    if (const DWORD code = platform::OwnFilePlaceProblem(place.string()); code != ERROR_SUCCESS)
      return refuse(place, code);
    // Saved already: the data file is the one the saved folder holds.
    if (SameInode(sealed, place)) return true;
    const std::string staged = (place.parent_path() / platform::ExclusiveFileName(
                                                          platform::TemporaryPrefix(place.string()), kStagedSuffix))
                                   .string();
    m_plan.moves.push_back({staged, place.string()});
    m_sources.push_back(sealed.string());
    return true;
  };
  for (const std::string& file : named) {
    const fs::path sealed = fs::path(seal) / file;
    std::string removed;
    const bool removal = server::IsRemovedRecord(sealed.filename().string(), removed);
    if (file.find('/') == std::string::npos) {
      // Beside the simulation profiles' folders: the sweep table only, which
      // goes beside the profile where nothing but a table of its own stands.
      if (file != tableName && (!removal || removed != tableName)) continue;
      if (!MayReplaceTable(m_savedTable)) {
        leftAlone.push_back("The sweep table was not saved as " + m_savedTable +
                            ": a file that Corvant did not write stands there, and it is left as it is.");
        continue;
      }
      if (const DWORD code = FolderProblem(platform::FolderOf(m_savedTable)); code != ERROR_SUCCESS)
        return refuse(platform::FolderOf(m_savedTable), code);
      if (!removal && !addMove(sealed, m_savedTable)) return false;
      if (removal && !isNamed(tableName) && TypeOf(m_savedTable) == fs::file_type::regular)
        m_plan.removals.push_back(m_savedTable);
      continue;
    }
    const fs::path saved = fs::path(m_savedFolder) / file;
    for (const fs::path& folder : {fs::path(m_savedFolder), saved.parent_path()}) {
      if (const DWORD code = FolderProblem(folder); code != ERROR_SUCCESS) return refuse(folder, code);
    }
    if (!removal) {
      if (!addMove(sealed, saved)) return false;
      continue;
    }
    // Only in folders of the program's own, never through a link.
    const std::string data = sealed.parent_path().filename().string() + "/" + removed;
    if (!isNamed(data) && TypeOf(saved.parent_path() / removed) == fs::file_type::regular)
      m_plan.removals.push_back((saved.parent_path() / removed).string());
  }
  return true;
}

bool WorkingData::WriteRecord(std::string& reason) {
  const std::string base = platform::FolderOf(m_profile);
  std::ostringstream text;
  text << "copy\t" << m_plan.copy << "\n";
  for (const Move& move : m_plan.moves)
    text << "move\t" << Escaped(Relative(move.staged, base)) << "\t" << Escaped(Relative(move.place, base)) << "\n";
  for (const std::string& removal : m_plan.removals) text << "remove\t" << Escaped(Relative(removal, base)) << "\n";
  if (const DWORD code = platform::ReplaceOwnFile(RecordPath(), text.str(), m_steps); code != ERROR_SUCCESS) {
    reason = "The record of the save could not be written as " + RecordPath() + ": " + platform::FileErrorText(code) +
             ". The profile was not saved; it and its saved data stay as they were.";
    return false;
  }
  return true;
}

bool WorkingData::ReadRecord() {
  m_plan = {};
  const std::optional<std::string> text = platform::ReadFileContents(RecordPath());
  if (!text) return false;
  // Paths are kept from the profile's folder, so that a folder copied or
  // moved as a whole settles its own files.
  const fs::path base = platform::FolderOf(m_profile);
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    const auto path = [&base](const std::string& field) { return (base / Unescaped(field)).string(); };
    if (fields.size() == 2 && fields[0] == "copy") m_plan.copy = fields[1];
    if (fields.size() == 3 && fields[0] == "move") m_plan.moves.push_back({path(fields[1]), path(fields[2])});
    if (fields.size() == 2 && fields[0] == "remove") m_plan.removals.push_back(path(fields[1]));
  }
  return true;
}

bool WorkingData::Stage(std::string& reason) {
  const auto refuse = [&reason](const std::string& place, DWORD code) {
    reason = "The data of the runs cannot be saved as " + place + ": " + platform::FileErrorText(code) +
             ". The profile was not saved; it and its saved data stay as they were.";
    return false;
  };
  std::set<std::string> synced;
  for (std::size_t i = 0; i < m_plan.moves.size(); ++i) {
    const fs::path place(m_plan.moves[i].place);
    if (place.parent_path() != fs::path(platform::FolderOf(m_savedTable))) {
      for (const fs::path& folder : {fs::path(m_savedFolder), place.parent_path()}) {
        if (TypeOf(folder) != fs::file_type::not_found) continue;
        if (const DWORD code = platform::MakeOwnFolder(folder.string(), m_profile); code != ERROR_SUCCESS)
          return refuse(folder.string(), code);
        m_plan.madeFolders.push_back(folder.string());
        synced.insert(folder.parent_path().string());
      }
    }
    if (const DWORD code = platform::StageOwnFile(m_sources[i], m_plan.moves[i].staged, m_steps);
        code != ERROR_SUCCESS)
      return refuse(m_plan.moves[i].place, code);
    synced.insert(place.parent_path().string());
  }
  for (const std::string& folder : synced) {
    if (!m_steps.SyncFolder(folder)) return refuse(folder, platform::Win32ErrorFromErrno(errno));
  }
  return true;
}

bool WorkingData::PrepareCommit(const std::string& workingCopy, std::string& reason,
                                std::vector<std::string>& leftAlone) {
  m_plan = {};
  m_sources.clear();
  const char* const kept = " The profile was not saved; it and its saved data stay as they were.";
  if (!Exists()) {
    if (!HasUnsavedRuns(m_folder)) return true;
    reason = "The working data folder " + m_folder +
             " was removed while the profile was open: the data of the runs made since the last save is gone." + kept;
    return false;
  }
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  const std::optional<std::string> seal = copy ? SealOf(*copy) : std::nullopt;
  if (!seal) {
    reason = "The data of the runs was not kept with the working copy " + workingCopy +
             " when it was written, so the results it holds may name data that is gone." + kept;
    return false;
  }
  std::vector<std::string> alone;
  if (!PlanCommit(*seal, reason, alone)) {
    m_plan = {};
    return false;
  }
  leftAlone.insert(leftAlone.end(), alone.begin(), alone.end());
  if (m_plan.moves.empty() && m_plan.removals.empty()) return true;
  m_plan.copy = *copy;
  if (!WriteRecord(reason)) {
    m_plan = {};
    return false;
  }
  if (!Stage(reason)) {
    TakeBack();
    return false;
  }
  return true;
}

std::string WorkingData::Finish() {
  std::string why;
  const auto failed = [&why](const std::string& place, int error) {
    why += (why.empty() ? "" : " ") + std::string("The data file ") + place + " of the saved profile is not in place: " +
           platform::FileErrorText(platform::Win32ErrorFromErrno(error)) + ".";
  };
  std::set<std::string> folders;
  for (const Move& move : m_plan.moves) {
    folders.insert(platform::FolderOf(move.place));
    // Put in place before a kill.
    if (TypeOf(move.staged) == fs::file_type::not_found) continue;
    if (!m_steps.Rename(move.staged, move.place)) {
      failed(move.place, errno);
      continue;
    }
    // A rename onto another name of the same file leaves both.
    if (TypeOf(move.staged) != fs::file_type::not_found) ::unlink(move.staged.c_str());
  }
  for (const std::string& removal : m_plan.removals) {
    if (TypeOf(removal) == fs::file_type::regular && ::unlink(removal.c_str()) != 0) failed(removal, errno);
    folders.insert(platform::FolderOf(removal));
  }
  for (const std::string& folder : folders) {
    if (!m_steps.SyncFolder(folder)) failed(folder, errno);
  }
  if (!why.empty()) {
    return why + " The next open of the profile puts it in place; until then the profile's results may name data "
                 "that is not there.";
  }
  std::error_code error;
  fs::remove(RecordPath(), error);
  m_steps.SyncFolder(m_folder);
  // The runs sealed so far are saved: the working data may go.
  NoteUnsaved(m_folder, false);
  m_plan = {};
  return {};
}

void WorkingData::TakeBack() {
  for (const Move& move : m_plan.moves) {
    if (TypeOf(move.staged) == fs::file_type::regular) ::unlink(move.staged.c_str());
  }
  // Only folders left empty go.
  for (auto folder = m_plan.madeFolders.rbegin(); folder != m_plan.madeFolders.rend(); ++folder)
    ::rmdir(folder->c_str());
  std::error_code error;
  fs::remove(RecordPath(), error);
  m_plan = {};
  m_sources.clear();
}

WorkingData::LeftCommit WorkingData::SettleCommit(std::string& why) {
  if (m_plan.copy.empty() && !ReadRecord()) return LeftCommit::kNone;
  if (FingerprintOf(m_profile) == m_plan.copy && !m_plan.copy.empty()) {
    why = Finish();
    return why.empty() ? LeftCommit::kFinished : LeftCommit::kUnfinished;
  }
  TakeBack();
  return LeftCommit::kDropped;
}

void WorkingData::Drop() {
  // Anything but a folder of the program's at its place is someone else's.
  if (!Exists()) {
    NoteUnsaved(m_folder, false);
    return;
  }
  std::string why;
  // A commit whose data could not be put in place waits for the next open.
  if (SettleCommit(why) == LeftCommit::kUnfinished) return;
  std::error_code error;
  fs::remove_all(m_folder, error);
  NoteUnsaved(m_folder, false);
}

bool WorkingData::MoveTo(const std::string& workingCopy, const std::string& folder) {
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  // A copy without runs of its own names the saved data only: an empty
  // seal takes that along.
  if (!Exists() && copy) {
    if (platform::MakeOwnFolder(m_folder, m_profile) != ERROR_SUCCESS || !PlaceNewSeal(*copy).empty()) {
      errno = EIO;
      return false;
    }
  }
  const std::optional<std::string> seal = copy ? SealOf(*copy) : std::nullopt;
  if (seal) {
    const fs::path target = platform::ToNativePath(folder);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
      errno = EEXIST;
      return false;
    }
    // The copy names the runs of earlier saves too: their files go along,
    // and the records of what its runs removed have done their work.
    const std::vector<std::string> named = FilesIn(*seal);
    for (const std::string& file : SavedFilesBesides(m_savedFolder, named)) {
      if (const DWORD code = Keep(fs::path(m_savedFolder) / file, fs::path(*seal) / file, m_profile); code != ERROR_SUCCESS) {
        errno = EIO;
        return false;
      }
    }
    if (!platform::RenameNoReplace(*seal, target.string())) return false;
    for (const std::string& file : named) {
      std::string removed;
      if (server::IsRemovedRecord(file, removed)) fs::remove(target / file, error);
    }
  }
  // What runs wrote after the working copy goes: the copy names other results.
  Drop();
  return true;
}

std::optional<std::string> WorkingData::KeptAsideFingerprint(const std::string& folder) {
  const fs::path identity = fs::path(platform::ToNativePath(folder)) / kCopyName;
  if (TypeOf(identity) != fs::file_type::regular) return std::nullopt;
  return platform::ReadFileContents(identity.string());
}

void WorkingData::ForgetKeptAsideFingerprint(const std::string& folder) {
  std::error_code error;
  fs::remove(fs::path(platform::ToNativePath(folder)) / kCopyName, error);
}

}  // namespace corvant::app
