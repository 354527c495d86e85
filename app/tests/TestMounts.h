#pragma once
// File systems a test puts where a program keeps its files, as a machine
// has them: a small tmpfs (another file system, one that fills up) and a
// read-only folder. Mounting needs root; elsewhere Mount gives none and the
// test says it is skipped, and a read-only folder falls back to its mode.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace corvant::app::testing {

class Mount {
 public:
  // A tmpfs of the size ("64k", "1m") over the folder, holding what the
  // folder held; null where none can be mounted.
  static std::unique_ptr<Mount> Tmpfs(const std::filesystem::path& folder, const char* size) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) return nullptr;
    const fs::path held = folder.string() + ".held";
    fs::create_directories(folder);
    fs::rename(folder, held);
    fs::create_directory(folder);
    auto mount = std::make_unique<Mount>(folder);
    mount->mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    if (mount->mounted_) fs::copy(held, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(mount->mounted_ ? held : folder);
    if (!mount->mounted_) fs::rename(held, folder);
    return mount->mounted_ ? std::move(mount) : nullptr;
  }
  // The folder itself, read-only; null where it cannot be mounted.
  static std::unique_ptr<Mount> ReadOnly(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return nullptr;
    auto mount = std::make_unique<Mount>(folder);
    mount->mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (mount->mounted_ && ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return nullptr;
    return mount->mounted_ ? std::move(mount) : nullptr;
  }

  explicit Mount(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~Mount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  Mount(const Mount&) = delete;
  Mount& operator=(const Mount&) = delete;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// Fills the file system the folder is on, with "filler.bin" in it: nothing
// more can be written there until that file shrinks or goes.
inline void Fill(const std::filesystem::path& folder) {
  const int fd = ::open((folder / "filler.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string block(1 << 16, 'f');
  for (std::size_t size = block.size(); size > 0;) {
    if (::write(fd, block.data(), size) < 0) size /= 2;
  }
  ::close(fd);
}

// A folder made read-only as a user can: a read-only mount for root (whom
// no mode keeps out), its mode for others; as it was once it goes.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder), mount_(Mount::ReadOnly(folder)) {
    namespace fs = std::filesystem;
    if (!mount_) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ~ReadOnlyFolder() {
    if (!mount_) std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Mount> mount_;
};

}  // namespace corvant::app::testing
