#include "app/document/FolderCopy.h"

#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"

namespace corvant::app {

namespace fs = std::filesystem;

bool CopyOneFile(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::create_directories(to.parent_path(), error);
  if (error) return false;
  fs::create_hard_link(from, to, error);
  if (!error) return true;
  error.clear();
  const fs::file_time_type written = fs::last_write_time(from, error);
  // Copied by the program's own copy, which says why it stopped (a full
  // disk), where the library's says "Input/output error" for a copy cut short.
  if (!error && !CopyFile(from.c_str(), to.c_str(), FALSE)) error = platform::FileErrorCode(GetLastError());
  // The time of writing is what tells a file that a run replaced from one it did not.
  if (!error) fs::last_write_time(to, written, error);
  return !error;
}

bool CopyFolderFiles(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code fault;
  if (!fs::is_directory(fs::symlink_status(from, fault))) return true;
  for (auto entry = fs::recursive_directory_iterator(from, fault); !fault && entry != fs::recursive_directory_iterator();
       entry.increment(fault)) {
    if (!fs::is_regular_file(entry->symlink_status(fault))) continue;
    const fs::path target = to / fs::relative(entry->path(), from);
    if (!CopyOneFile(entry->path(), target, fault)) {
      error = entry->path().string() + ": " + fault.message();
      return false;
    }
  }
  if (fault) error = from.string() + ": " + fault.message();
  return !fault;
}

}  // namespace corvant::app
