#pragma once
// Path strings as the program writes them: "\" or "/" separators and an
// optional drive letter, as on Windows. The string functions here understand
// both; ToNativePath is the one place where such a path becomes the form the
// file system takes.

#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

// Splits a path into drive ("D:"), folder with its leading and trailing
// separators, file name and extension with its dot. Any output may be null;
// each part is cut to fit its _MAX_DRIVE, _MAX_DIR, _MAX_FNAME or _MAX_EXT
// buffer, so the callers' buffers never overflow.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Composes a path into a buffer of _MAX_PATH characters: the drive letter and
// ":", the folder with a separator added when it has none at its end, the file
// name, and the extension with a dot added when it has none. Any part may be
// null; the result is cut to fit.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

namespace corvant::platform {

struct PathParts {
  std::string drive;
  std::string dir;
  std::string fname;
  std::string ext;
};

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
// True for "X:" at the start of the path.
bool HasDriveLetter(std::string_view path);

// The parts of a path, uncut.
PathParts SplitPath(std::string_view path);
std::string MakePath(std::string_view drive, std::string_view dir, std::string_view fname, std::string_view ext);

// The native POSIX form of a program path. Every "\" becomes "/". Linux has a
// single root, so a drive letter names it: "X:" followed by a separator is
// dropped ("D:\a\b" is "/a/b"), and "X:" followed by a relative path means that
// path below the current directory, as on a drive whose current folder it is
// ("D:a" is "a", "D:" alone is "."). A native path comes back unchanged unless
// it starts with a letter and a colon.
std::string ToNativePath(std::string_view path);

}  // namespace corvant::platform
