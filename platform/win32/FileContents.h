#pragma once
// Whole-file reads and all-or-nothing replacement, for the small text files
// the layer keeps (ini files, registry hives).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/LastError.h"
#include "platform/win32/WinDef.h"

namespace corvant::platform {

// The Win32 code of a read refused because the path names a FIFO, a device
// or a socket rather than a file.
#ifndef ERROR_BAD_FILE_TYPE
#define ERROR_BAD_FILE_TYPE 222L
#endif

// What keeps an entry of that st_mode from being read or written as a file:
// ERROR_SUCCESS for a regular file, ERROR_DIRECTORY_NOT_SUPPORTED for a
// folder, ERROR_STOPPED_ON_SYMLINK for a symbolic link (when the entry was
// looked at without following it), and ERROR_BAD_FILE_TYPE for a FIFO, a
// device or a socket, whose open or read may wait or never end: readers and
// writers alike refuse those at once.
DWORD FileTypeProblem(unsigned mode);

// Files beyond this size are refused rather than read into memory.
constexpr std::size_t kMaxTextFileSize = 64u << 20;

// The file's bytes, or nullopt with the last error set (ERROR_FILE_NOT_FOUND
// when there is no file, FileTypeProblem's code for a folder, a FIFO, a
// device or a socket, which are refused at once rather than waited on,
// ERROR_INVALID_DATA for a file longer than `maxSize`, and
// ERROR_OPERATION_ABORTED when `stopped`, asked between the blocks read,
// answered true).
std::optional<std::string> ReadFileContents(const std::string& nativePath, std::size_t maxSize = kMaxTextFileSize,
                                            const std::function<bool()>& stopped = {});

// Writes the whole text to the descriptor, going on after short writes and
// interrupted calls; false when the descriptor refuses the rest.
bool WriteAll(int fd, std::string_view text);

// The file-system calls of a replacement, one per step, so that a test can
// make any single step fail. The defaults are the plain POSIX calls. A failed
// CreateTemporary leaves the last error set, every other failed step errno.
class ReplaceSteps {
 public:
  virtual ~ReplaceSteps() = default;
  // A new file in the folder that nobody else can predict (OpenExclusiveFile).
  virtual int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path);
  virtual bool Write(int fd, std::string_view text);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  // Makes the rename itself durable.
  virtual bool SyncFolder(const std::string& folder);
};

// What a replacement does with a symbolic link at the path: the user's own
// files (a profile, an ini file) may be links on purpose, and the file the
// link names is replaced; the files the program makes for itself never are
// (OwnFile.h), and a link in their place is refused.
enum class LinkAtPath { ReplaceTarget, Refuse };

// Replaces the file's contents so that a crash leaves either the old or the
// new file, never a mix: the text goes into a new file beside the target,
// flushed to the disk, which is then renamed over it, and the folder is
// synced. An existing target keeps its permission bits, owner and group; a
// file named by `accessOf` (a copy's original) gives its own instead, so
// that a copy is readable by nobody who cannot read the original. A group
// that cannot be given (its user is not in it) leaves the group no rights
// rather than hand them to the user's own group. A folder,
// a FIFO, a device or a socket at the path is refused (FileTypeProblem), and
// so is a symbolic link when the caller says so. Returns ERROR_SUCCESS or a
// Win32 code. A failure before the rename leaves the old file untouched and
// no temporary file behind; a failed folder sync after it is reported
// although the new contents are in place.
DWORD ReplaceFileContents(const std::string& nativePath, std::string_view contents);
DWORD ReplaceFileContents(const std::string& nativePath, std::string_view contents, ReplaceSteps& steps,
                          LinkAtPath link = LinkAtPath::ReplaceTarget, const std::string& accessOf = {});

// Gives the open file the model file's group and the rights it gives its
// group and others, as a copy of it gets them (ReplaceFileContents'
// accessOf); the owner may always read and write it. A folder gets the
// search bit wherever it may be read (and always its owner's), a file no
// execute bit. False when the model cannot be looked at or the access not
// given.
bool TakeAccessOf(int fd, const std::string& modelPath, bool folder = false);

// The folder the file is in, "." for a bare name: where its replacement is
// made and what is synced after a rename.
std::string FolderOf(const std::string& target);

// The new file of a replacement of the file is named after it, in its
// folder: this prefix, something unpredictable and ".tmp".
std::string TemporaryPrefix(const std::string& target);

// Removes the temporary files that replacements of the file left behind when
// they were cut short (a program killed while saving): only files named as
// the plain steps name them for this file, never a link. The caller makes sure no
// replacement of the file is under way. Returns how many went.
int RemoveLeftoverTemporaries(const std::string& nativePath);
// Whether the candidate (a native path, by whatever spelling: links, "..")
// is, or would be once made, a file that RemoveLeftoverTemporaries removes
// for the file: nothing else may be written under such a name.
bool IsLeftoverTemporary(const std::string& nativePath, const std::string& candidate);

// What a file call's Win32 code means, for the texts that name the file:
// "the file does not exist", "access is denied", "the disk is full", ...
std::string FileErrorText(DWORD error);

// Whether a write that failed with the code may have met a full disk: the
// disk or the user's quota is full, or the reason is not known. Only then is
// the user sent to look at the free space.
bool MayBeOutOfSpace(DWORD error);

}  // namespace corvant::platform
