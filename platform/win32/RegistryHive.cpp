/*
 * Keeps a hive's key tree in memory and in step with its file. Key holds children by upper-cased
 * name and values in a list searched without regard to case, so lookups ignore case while the
 * first spelling given is kept. Hive reloads the tree whenever the file's device, inode, size or
 * modification time differ from what it last read. Modify runs a change under an exclusive lock
 * between two such checks and writes the file only when the formatted text differs.
 */
#include "platform/win32/RegistryHive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/RegistryFormat.h"
#include "platform/win32/TextBuffer.h"

namespace fs = std::filesystem;

namespace corvant::platform::registry {

Key* Key::Child(std::string_view name) const {
  auto found = children_.find(ToUpperAscii(name));
  return found == children_.end() ? nullptr : found->second.get();
}

// An empty path gives this key, and any missing name gives null.
Key* Key::Find(const KeyPath& path) {
  Key* key = this;
  for (const auto& name : path) {
    key = key->Child(name);
    if (!key) return nullptr;
  }
  return key;
}

// Makes every missing key on the path and returns the last; an existing key keeps the spelling it
// was made with, whatever the case given now.
Key& Key::Make(const KeyPath& path) {
  Key* key = this;
  for (const auto& name : path) {
    auto& slot = key->children_[ToUpperAscii(name)];
    if (!slot) slot = std::make_unique<Key>(name);
    key = slot.get();
  }
  return *key;
}

// Erasing the owning pointer drops the whole sub-tree; the result is true only when a child of
// that name was there.
bool Key::RemoveChild(std::string_view name) { return children_.erase(ToUpperAscii(name)) > 0; }

const Value* Key::FindValue(std::string_view name) const {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const Value& value) { return EqualsNoCase(value.name, name); });
  return found == values_.end() ? nullptr : &*found;
}

// Replacing keeps the value's first spelling and its place in the list, which is the order
// FormatKey writes.
void Key::SetValue(std::string_view name, DWORD type, std::vector<BYTE> data) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const Value& value) { return EqualsNoCase(value.name, name); });
  if (found == values_.end()) {
    values_.push_back(Value{std::string(name), type, std::move(data)});
  } else {
    found->type = type;
    found->data = std::move(data);
  }
}

bool Key::DeleteValue(std::string_view name) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const Value& value) { return EqualsNoCase(value.name, name); });
  if (found == values_.end()) return false;
  values_.erase(found);
  return true;
}

namespace {

// Holds an exclusive lock on the hive's lock file for one change, so that
// another process's read-modify-save cannot interleave with ours.
class LockFile {
 public:
  explicit LockFile(const std::string& hiveFile) {
    fs::path file(hiveFile);
    // The lock is a separate file beside the hive: machine.reg is locked through
    // .machine.reg.lock.
    std::string lock = (file.parent_path() / ("." + file.filename().string() + ".lock")).string();
    // O_NOFOLLOW refuses a symbolic link in the lock file's place.
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
      // Waits for the lock and tries again when a signal interrupts the wait; closing the
      // descriptor in the destructor releases it.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~LockFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

Hive::Hive(std::string nativeFile) : file_(std::move(nativeFile)) {}

Hive::Stamp Hive::CurrentStamp() const {
  struct stat info {};
  Stamp stamp;
  // A file that cannot be stat'ed gives a stamp with exists false and nothing else set.
  if (::stat(file_.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = static_cast<unsigned long long>(info.st_size);
  // Nanoseconds, device and inode together let a replaced file be seen even when it keeps its size
  // and its second.
  stamp.modifiedSeconds = info.st_mtim.tv_sec;
  stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return stamp;
}

void Hive::Reload(const Stamp& stamp) {
  // The tree is cleared first. A missing file loads as an empty, intact hive, an unreadable one as
  // empty and not intact, and a partly parsed file keeps what it read.
  root_ = Key();
  intact_ = true;
  if (stamp.exists) {
    auto text = ReadFileContents(file_);
    intact_ = text && ParseHive(*text, root_);
  }
  stamp_ = stamp;
  loaded_ = true;
}

void Hive::Refresh() {
  Stamp now = CurrentStamp();
  // Reloads on first use or when the stamp has changed, which is how another process's save is
  // seen at the next call.
  if (!loaded_ || !(now == stamp_)) Reload(now);
}

Key& Hive::Root() {
  Refresh();
  return root_;
}

LONG Hive::WriteStatus() {
  Refresh();
  // A hive that did not load in full refuses writes, because saving it would drop the lines that
  // could not be read.
  if (!intact_) return ERROR_REGISTRY_CORRUPT;
  return IsWritableFile(file_) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG Hive::Modify(const std::function<LONG(Key& root)>& change) {
  std::error_code error;
  // Makes the folder first so the lock file can be made in it; errors here are ignored and left to
  // the checks and the lock that follow.
  fs::create_directories(fs::path(file_).parent_path(), error);
  // Checked before taking the lock, so a read-only or corrupt hive fails without waiting.
  if (LONG status = WriteStatus(); status != ERROR_SUCCESS) return status;
  LockFile lock(file_);
  if (!lock.Held()) return static_cast<LONG>(Win32ErrorFromErrno(errno));
  // Another process may have changed the file while we waited for the lock.
  if (LONG status = WriteStatus(); status != ERROR_SUCCESS) return status;
  const std::string before = FormatHive(root_);
  if (LONG status = change(root_); status != ERROR_SUCCESS) {
    // The change may have edited the tree before failing; marking it unloaded makes the next call
    // read the file again.
    loaded_ = false;
    return status;
  }
  // A change that leaves the tree as it was (a value set again, a key
  // opened that is there) costs no write: settings are saved when they change.
  std::string after = FormatHive(root_);
  if (after == before) return ERROR_SUCCESS;
  DWORD saved = ReplaceFileContents(file_, after);
  // After a failed save the tree no longer matches the file: read it again.
  loaded_ = saved == ERROR_SUCCESS;
  // Taking the stamp of this save keeps the next call from reloading it; the lock is still held,
  // so no other save can come in between.
  if (loaded_) stamp_ = CurrentStamp();
  return static_cast<LONG>(saved);
}

}  // namespace corvant::platform::registry
