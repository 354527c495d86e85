#pragma once
// Files and folders through the Win32 names the program calls. Every path
// argument is a program path (see PathName.h) and goes through ToNativePath.
// Failures return FALSE (or 0) and leave the reason in GetLastError.

#include <string>

#include "platform/win32/WinDef.h"

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_READONLY for an entry
// without its owner-write bit, FILE_ATTRIBUTE_NORMAL for a plain file;
// INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD GetFileAttributes(LPCSTR path);
// Only the read-only attribute is kept: set, it takes every write bit away;
// cleared (FILE_ATTRIBUTE_NORMAL), it gives the owner the write bit back.
BOOL SetFileAttributes(LPCSTR path, DWORD attributes);
BOOL PathFileExists(LPCSTR path);
BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES securityAttributes);
// Fails with ERROR_ACCESS_DENIED on a folder or a read-only file, as on Windows.
BOOL DeleteFile(LPCSTR path);
// Copies contents and permission bits (a read-only source gives a read-only
// copy). Never truncates the source onto itself; a read-only target is not
// replaced. A FIFO, a device or a socket at either end is refused at once
// (ERROR_BAD_FILE_TYPE) rather than waited on.
BOOL CopyFile(LPCSTR existing, LPCSTR target, BOOL failIfExists);
// MOVEFILE_REPLACE_EXISTING and MOVEFILE_COPY_ALLOWED (a file moved to another
// file system is copied and then deleted).
BOOL MoveFileEx(LPCSTR existing, LPCSTR target, DWORD flags);

// Text-returning functions answer in the Win32 way: the length copied without
// the terminator, or the size needed with it when the buffer is too small.
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectory(LPCSTR path);
// The running program's file for a null module; any other module fails with
// ERROR_INVALID_HANDLE. A short buffer gets the truncated name, the result is
// then the buffer size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
// The temporary folder with its trailing separator.
DWORD GetTempPath(DWORD size, LPSTR buffer);
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

namespace corvant::platform {

std::string CurrentDirectory();
std::string ModuleFileName();
// $TMPDIR (or /tmp) with a trailing "/".
std::string TempPath();
// The folder that stands for the Windows directory: $CORVANT_WINDOWS_DIR, else
// the user's state folder ($XDG_STATE_HOME or $HOME/.local/state) + "/corvant".
// It is created when missing; empty, with the last error set, when that fails.
std::string WindowsDirectory();
// The same folder, named only: nothing is made; empty without any of the
// variables.
std::string WindowsDirectoryPath();

// Whether the program may change the native file: its owner-write bit (the
// read-only attribute) and the caller's access. For a file that does not exist
// yet, the same test on the nearest existing folder above it. The bit counts
// even for a superuser, to whom access(2) grants everything.
bool IsWritableFile(const std::string& nativePath);

// The file a native path reaches, as one absolute path without links: every
// symbolic link on the way is followed (one whose target does not exist yet
// too, since a write through it would make that target), and "." and ".."
// are taken where the file system takes them. What does not exist is kept
// as written. Two paths that give the same answer name the same file, or
// would once it is made. Links nested deeper than the system follows are
// left as they are.
std::string RealPath(const std::string& nativePath);

// Whether two native paths reach one file: the same file when both exist
// (hard links included), else the same file once it is made, whatever links
// and other spellings ("..", a relative path, /proc/self/cwd) lead there.
bool SameFile(const std::string& first, const std::string& second);

// Renames the native file or folder to a name where nothing stands, not
// even a link: never over anything, and never through a link to another
// place. False with errno set (EEXIST when something is there).
bool RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace corvant::platform
