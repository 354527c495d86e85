#include "app/document/WorkingData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <filesystem>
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
#include "server/services/SimDataFile.h"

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

// The names a simulation profile's folder holds of the program's: its run
// data files, and the records that runs removed them.
std::vector<std::string> OwnFileNames() {
  std::vector<std::string> names;
  for (const std::string& name : server::RunDataFileNames()) {
    names.push_back(name);
    names.push_back(server::RemovedRecordName(name));
  }
  return names;
}

// The folders of the simulation profiles in a data folder, each once.
std::vector<std::string> FoldersOf(const std::vector<std::string>& simulationProfiles) {
  std::vector<std::string> folders;
  for (const std::string& profile : simulationProfiles) {
    const std::string name = server::SimulationDataFolderName(profile);
    if (!name.empty() && std::find(folders.begin(), folders.end(), name) == folders.end()) folders.push_back(name);
  }
  return folders;
}

// The folders of a seal: those of the simulation profiles of its copy.
std::vector<std::string> SealedFolders(const fs::path& seal) {
  std::vector<std::string> folders;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(seal, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsHidden(name) && TypeOf(entry.path()) == fs::file_type::directory) folders.push_back(name);
  }
  return folders;
}

// Whether the file at the path is a data file the program wrote, as its
// header says: a file of the user's that has a data file's name is not.
bool IsProgramDataFile(const fs::path& path) {
  std::string stamp;
  return server::ReadDataFileStamp(path.string(), stamp);
}

// The data files of the saved folder in the simulation profiles' folders
// given (only where it and they are folders of the program's) that files of
// the list do not replace or remove, by their paths in it. Each is looked
// for by its name, and only a file the program wrote is one: whatever else
// the user keeps there is never read beyond its header.
std::vector<std::string> SavedFilesBesides(const fs::path& saved, const std::vector<std::string>& folders,
                                           const std::vector<std::string>& named) {
  std::vector<std::string> files;
  if (TypeOf(saved) != fs::file_type::directory) return files;
  const auto isNamed = [&named](const std::string& file) {
    return std::find(named.begin(), named.end(), file) != named.end();
  };
  for (const std::string& folder : folders) {
    if (TypeOf(saved / folder) != fs::file_type::directory) continue;
    for (const std::string& name : server::RunDataFileNames()) {
      const std::string file = folder + "/" + name;
      if (TypeOf(saved / file) == fs::file_type::regular && !isNamed(file) &&
          !isNamed(server::RemovedRecordName(file)) && IsProgramDataFile(saved / file))
        files.push_back(file);
    }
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

bool SameInode(const fs::path& first, const fs::path& second) {
  struct stat one {};
  struct stat two {};
  return ::lstat(first.c_str(), &one) == 0 && ::lstat(second.c_str(), &two) == 0 && one.st_dev == two.st_dev &&
         one.st_ino == two.st_ino;
}

// The file at the second place too, on the disk before anything relies on
// it: a link to it, or where the file system has none, a copy, synced
// either way; the folders made for it take the access of the profile
// given. ERROR_SUCCESS or why not.
DWORD Keep(const fs::path& file, const fs::path& place, const std::string& accessOf, platform::ReplaceSteps& steps) {
  if (const DWORD code = MakeOwnFolders(place.parent_path(), accessOf); code != ERROR_SUCCESS) return code;
  return platform::StageOwnFile(file.string(), place.string(), steps);
}

// The same for a file that goes to another profile: a file of its own,
// never a second link, so that a file one of them writes in place leaves the
// other's as it was.
DWORD KeepApart(const fs::path& file, const fs::path& place, const std::string& accessOf,
                platform::ReplaceSteps& steps) {
  if (const DWORD code = MakeOwnFolders(place.parent_path(), accessOf); code != ERROR_SUCCESS) return code;
  return platform::CopyOwnFile(file.string(), place.string(), steps);
}

// A kept file that is one file with the saved one (the seal links the
// working data's files, which a save links into the saved folder) becomes a
// file of its own, in the same place. ERROR_SUCCESS or why not.
DWORD PartFrom(const fs::path& kept, const fs::path& saved, platform::ReplaceSteps& steps) {
  if (!SameInode(kept, saved)) return ERROR_SUCCESS;
  const fs::path copy =
      kept.parent_path() / platform::ExclusiveFileName(platform::TemporaryPrefix(kept.string()), kStagedSuffix);
  if (const DWORD code = platform::CopyOwnFile(saved.string(), copy.string(), steps); code != ERROR_SUCCESS)
    return code;
  if (steps.Rename(copy.string(), kept.string())) return ERROR_SUCCESS;
  const DWORD code = platform::Win32ErrorFromErrno(errno);
  ::unlink(copy.c_str());
  return code;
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

// Why the data of the runs was not sealed with the working copy.
std::string SealFailure(const fs::path& place, DWORD code) {
  return "The data of the runs could not be kept with the working copy as " + place.string() + ": " +
         platform::FileErrorText(code) + ".";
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

std::vector<std::string> WorkingData::DataFilesIn(const std::string& folder,
                                                  const std::vector<std::string>& folders) const {
  std::vector<std::string> files;
  const std::string table = fs::path(m_savedTable).filename().string();
  for (const std::string& name : {table, server::RemovedRecordName(table)}) {
    if (TypeOf(fs::path(folder) / name) == fs::file_type::regular) files.push_back(name);
  }
  for (const std::string& inner : folders) {
    for (const std::string& name : OwnFileNames()) {
      if (TypeOf(fs::path(folder) / inner / name) == fs::file_type::regular) files.push_back(inner + "/" + name);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string WorkingData::MakeNewSeal(const std::vector<std::string>& folders, std::string& why) const {
  const fs::path made = fs::path(m_folder) / kNewSealName;
  std::error_code error;
  // Made whole under another name first: a seal cut short is never taken.
  fs::remove_all(made, error);
  if (const DWORD code = MakeOwnFolders(made, m_profile); code != ERROR_SUCCESS) {
    why = SealFailure(made, code);
    return {};
  }
  for (const std::string& folder : folders) {
    if (const DWORD code = platform::MakeOwnFolder((made / folder).string(), m_profile); code != ERROR_SUCCESS) {
      why = SealFailure(made / folder, code);
      return {};
    }
  }
  return made.string();
}

std::string WorkingData::PlaceNewSeal(const std::string& fingerprint) const {
  const fs::path root(m_folder);
  const fs::path made = root / kNewSealName;
  std::error_code error;
  // The folders of the seal are on the disk before anything relies on them;
  // its files were synced as they were kept.
  for (const fs::directory_entry& entry : fs::directory_iterator(made, error)) {
    if (TypeOf(entry.path()) == fs::file_type::directory && !m_steps.SyncFolder(entry.path().string()))
      return SealFailure(entry.path(), platform::Win32ErrorFromErrno(errno));
  }
  const fs::path identity = made / kCopyName;
  if (const DWORD code = platform::ReplaceOwnFile(identity.string(), fingerprint, m_steps); code != ERROR_SUCCESS)
    return SealFailure(identity, code);
  fs::remove_all(root / kOldSealName, error);
  fs::rename(root / kSealName, root / kOldSealName, error);
  if (!m_steps.Rename(made.string(), (root / kSealName).string()))
    return SealFailure(root / kSealName, platform::Win32ErrorFromErrno(errno));
  if (!m_steps.SyncFolder(m_folder)) return SealFailure(root, platform::Win32ErrorFromErrno(errno));
  fs::remove_all(root / kOldSealName, error);
  return {};
}

std::string WorkingData::Restore() const {
  switch (TypeOf(m_folder)) {
    case fs::file_type::directory:
      return {};
    case fs::file_type::not_found:
      break;
    default:
      // A link or a file in its place is someone else's: nothing is written through it.
      return SealFailure(m_folder, FolderProblem(m_folder));
  }
  if (const DWORD code = platform::MakeOwnFolder(m_folder, m_profile); code != ERROR_SUCCESS)
    return SealFailure(m_folder, code);
  if (!m_steps.SyncFolder(platform::FolderOf(m_folder)))
    return SealFailure(platform::FolderOf(m_folder), platform::Win32ErrorFromErrno(errno));
  return {};
}

std::string WorkingData::Begin(const std::string& workingCopy,
                               const std::vector<std::string>& simulationProfiles) const {
  return Seal(workingCopy, simulationProfiles, {});
}

std::string WorkingData::Seal(const std::string& workingCopy, const std::vector<std::string>& simulationProfiles,
                              const std::vector<QXRunDataFile>& dataFiles) const {
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  // No working copy, nothing it names: the save that follows says it is missing.
  if (!copy && errno == ENOENT) return {};
  // Removed while the profile was open, the folder is made again: what the
  // runs wrote there is gone, and their results are sealed without it.
  if (std::string why = Restore(); !why.empty()) return why;
  if (!copy) return SealFailure(workingCopy, platform::Win32ErrorFromErrno(errno));
  std::vector<std::string> folders = FoldersOf(simulationProfiles);
  for (const QXRunDataFile& file : dataFiles) {
    const std::string folder = fs::path(file.place).parent_path().string();
    if (file.written && std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  std::string why;
  const std::string made = MakeNewSeal(folders, why);
  if (made.empty()) return why;
  // The sweep table as the working data holds it.
  for (const std::string& file : DataFilesIn(m_folder, {})) {
    if (const DWORD code = Keep(fs::path(m_folder) / file, fs::path(made) / file, m_profile, m_steps);
        code != ERROR_SUCCESS)
      return SealFailure(fs::path(made) / file, code);
  }
  // What this session's runs left: the file each wrote that is still the one
  // its results name; where none is (not kept, or gone since), the record
  // that the saved file goes with the save, which no results name any more.
  // A saved file that is the one the results name stays where it is.
  for (const QXRunDataFile& file : dataFiles) {
    if (!file.written) continue;
    const fs::path sealed = fs::path(made) / file.place;
    DWORD code = ERROR_SUCCESS;
    if (file.path.empty()) {
      code = platform::ReplaceOwnFile((sealed.parent_path() / server::RemovedRecordName(sealed.filename().string()))
                                          .string(),
                                      {}, m_steps, m_profile);
    } else if (platform::SameFile(fs::path(file.path).parent_path().parent_path().string(), m_folder)) {
      code = Keep(file.path, sealed, m_profile, m_steps);
    }
    if (code != ERROR_SUCCESS) return SealFailure(sealed, code);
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

std::string WorkingData::SealFor(const WorkingData& other, const std::vector<std::string>& simulationProfiles,
                                 const std::vector<QXRunDataFile>& dataFiles) const {
  if (const DWORD code = platform::MakeOwnFolder(other.m_folder, other.m_profile); code != ERROR_SUCCESS)
    return SealFailure(other.m_folder, code);
  const std::vector<std::string> folders = FoldersOf(simulationProfiles);
  std::string why;
  const std::string madeText = other.MakeNewSeal(folders, why);
  if (madeText.empty()) return why;
  const fs::path made(madeText);
  const std::string ownTable = fs::path(m_savedTable).filename().string();
  const std::string otherTable = fs::path(other.m_savedTable).filename().string();
  // Each file the copy names becomes the other profile's own.
  std::vector<std::pair<fs::path, std::string>> kept;
  const std::vector<std::string> tables = DataFilesIn(m_folder, {});
  for (const std::string& file : tables) {
    // The sweep table goes under the other profile's name.
    kept.emplace_back(fs::path(m_folder) / file,
                      file == ownTable ? otherTable : server::RemovedRecordName(otherTable));
  }
  if (tables.empty() && TypeOf(m_savedTable) == fs::file_type::regular && MayReplaceTable(m_savedTable))
    kept.emplace_back(m_savedTable, otherTable);
  for (const QXRunDataFile& file : dataFiles) {
    const bool listed =
        std::find(folders.begin(), folders.end(), fs::path(file.place).parent_path().string()) != folders.end();
    if (listed && !file.path.empty()) kept.emplace_back(file.path, file.place);
  }
  for (const auto& [file, name] : kept) {
    std::string removed;
    const DWORD code = server::IsRemovedRecord(name, removed)
                           ? platform::ReplaceOwnFile((made / name).string(), {}, m_steps, other.m_profile)
                           : KeepApart(file, made / name, other.m_profile, m_steps);
    if (code != ERROR_SUCCESS) return SealFailure(made / name, code);
  }
  // What an earlier save of the other profile left in the folders of these
  // simulation profiles that this copy does not name goes with its commit,
  // as a save under the profile's own name removes what its runs removed;
  // and so does a sweep table the program wrote.
  std::vector<fs::path> gone;
  for (const std::string& file : SavedFilesBesides(other.m_savedFolder, folders, {})) {
    const fs::path saved(file);
    if (TypeOf(made / saved) == fs::file_type::not_found)
      gone.push_back(made / saved.parent_path() / server::RemovedRecordName(saved.filename().string()));
  }
  if (TypeOf(made / otherTable) == fs::file_type::not_found && TypeOf(other.m_savedTable) == fs::file_type::regular &&
      MayReplaceTable(other.m_savedTable))
    gone.push_back(made / server::RemovedRecordName(otherTable));
  for (const fs::path& record : gone) {
    if (TypeOf(record) != fs::file_type::not_found) continue;
    if (const DWORD code = platform::ReplaceOwnFile(record.string(), {}, m_steps, other.m_profile);
        code != ERROR_SUCCESS)
      return SealFailure(record, code);
  }
  return {};
}

std::string WorkingData::SealPrepared(const std::string& workingCopy) const {
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  if (!copy) return SealFailure(workingCopy, platform::Win32ErrorFromErrno(errno));
  return PlaceNewSeal(*copy);
}

bool WorkingData::PlanCommit(const std::string& seal, std::string& reason, std::vector<std::string>& leftAlone) {
  const std::string tableName = fs::path(m_savedTable).filename().string();
  const std::vector<std::string> named = DataFilesIn(seal, SealedFolders(seal));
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
      // Only a data file the program wrote is its to replace.
      if (TypeOf(saved) == fs::file_type::regular && !SameInode(sealed, saved) && !IsProgramDataFile(saved)) {
        reason = "The data of the runs cannot be saved as " + saved.string() +
                 ": a file that Corvant did not write stands there. Move it away, then save again. The profile "
                 "was not saved; it and its saved data stay as they were.";
        return false;
      }
      if (!addMove(sealed, saved)) return false;
      continue;
    }
    // Only in folders of the program's own, never through a link, and only a
    // data file the program wrote: a user's file of that name stays.
    const std::string data = sealed.parent_path().filename().string() + "/" + removed;
    const fs::path stale = saved.parent_path() / removed;
    if (!isNamed(data) && TypeOf(stale) == fs::file_type::regular && IsProgramDataFile(stale))
      m_plan.removals.push_back(stale.string());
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
  const char* const kept = " The profile was not saved; it and its saved data stay as they were.";
  if (!Exists()) {
    reason = "The working data folder " + m_folder +
             " was removed while the profile was open: the data of the runs made since the last save is gone." + kept;
    return false;
  }
  // A commit an earlier save could not finish comes first: a new record
  // would take the place of the one that finishes it.
  m_plan = {};
  std::string why;
  if (SettleCommit(why) == LeftCommit::kUnfinished) {
    reason = "The data of the profile's last save is not all in place yet. " + why + kept;
    return false;
  }
  m_plan = {};
  m_sources.clear();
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
  if (!Exists()) return;
  std::string why;
  // A commit whose data could not be put in place waits for the next open.
  if (SettleCommit(why) == LeftCommit::kUnfinished) return;
  std::error_code error;
  fs::remove_all(m_folder, error);
}

bool WorkingData::MoveTo(const std::string& workingCopy, const std::string& folder) {
  const std::optional<std::string> copy = FingerprintOf(workingCopy);
  // A copy without a seal of its own may name data that is gone: it takes
  // none along, rather than data of another save.
  const std::optional<std::string> seal = copy ? SealOf(*copy) : std::nullopt;
  if (seal) {
    const fs::path target = platform::ToNativePath(folder);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
      errno = EEXIST;
      return false;
    }
    // The copy names the runs of earlier saves too: their files go along,
    // and the records of what its runs removed have done their work. What
    // goes aside is a profile of its own, whose files are never the saved
    // profile's files under a second name.
    const std::vector<std::string> folders = SealedFolders(*seal);
    const std::vector<std::string> named = DataFilesIn(*seal, folders);
    const std::string tableName = fs::path(m_savedTable).filename().string();
    std::set<std::string> added;
    const auto failed = [] {
      errno = EIO;
      return false;
    };
    for (const std::string& file : named) {
      const fs::path kept = fs::path(*seal) / file;
      const fs::path saved = file == tableName ? fs::path(m_savedTable) : fs::path(m_savedFolder) / file;
      if (PartFrom(kept, saved, m_steps) != ERROR_SUCCESS) return failed();
      added.insert(kept.parent_path().string());
    }
    for (const std::string& file : SavedFilesBesides(m_savedFolder, folders, named)) {
      const fs::path kept = fs::path(*seal) / file;
      if (KeepApart(fs::path(m_savedFolder) / file, kept, m_profile, m_steps) != ERROR_SUCCESS) return failed();
      added.insert(kept.parent_path().string());
    }
    for (const std::string& inner : added) {
      if (!m_steps.SyncFolder(inner)) return false;
    }
    if (!platform::RenameNoReplace(*seal, target.string())) return false;
    if (!m_steps.SyncFolder(platform::FolderOf(target.string()))) return false;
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
