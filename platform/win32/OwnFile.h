#pragma once
// The files the program makes for itself beside a user's file: a profile's
// working copy and backup, the analysis logs and dumps, the parametric
// plotter's table and plot files, the run data and its folders. Whoever may
// write that folder may have put a symbolic link, a FIFO or a device where
// such a file goes. The program never writes through the link (into the file
// it names, perhaps one of the user's own elsewhere) and never opens the
// FIFO (which would wait for a reader for ever): it refuses the place, and
// the caller says why with FileErrorText. The user's own files may be links
// on purpose and are written with ReplaceFileContents.
//
// Every function answers ERROR_SUCCESS or a Win32 code (or a null stream with
// the last error set): ERROR_STOPPED_ON_SYMLINK for a link in the file's
// place, ERROR_DIRECTORY_NOT_SUPPORTED for a folder, ERROR_BAD_FILE_TYPE for
// a FIFO, a device or a socket, else the code of what the system refused.
// Paths are native; the folders above the file may be links, as the user
// chose them.

#include <string>
#include <string_view>

#include "platform/win32/FileContents.h"
#include "platform/win32/StdioFile.h"

namespace corvant::platform {

// Why the program cannot put its file at the path, looked at without
// following a link there: ERROR_SUCCESS when nothing is there yet or a
// regular file is.
DWORD OwnFilePlaceProblem(const std::string& nativePath);

// ReplaceFileContents for a file of the program's own: the new file is
// renamed into the place, which replaces whatever stands there without
// writing through it, and a link there is refused beforehand.
DWORD ReplaceOwnFile(const std::string& nativePath, std::string_view contents);
// `accessOf` names the file whose mode and group a copy takes (FileContents.h).
DWORD ReplaceOwnFile(const std::string& nativePath, std::string_view contents, ReplaceSteps& steps,
                     const std::string& accessOf = {});

// Moves a file of the program's own to the place, replacing a file there
// (anything else there is refused as ReplaceOwnFile refuses it), so that a
// crash at any instant leaves the old file or the new one whole at the
// place, and the moved file at one place at least: one rename where both
// are on one file system; across file systems the file is copied into a new
// file beside the place (its mode and time of writing kept), synced and
// renamed over it, and only then removed. What earlier writes or copies of
// the place cut short left beside it goes first. The place's folder is synced. ERROR_SUCCESS or a
// Win32 code; the file stays where it was when the move failed.
DWORD MoveOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps);

// A new file at `to`, where nothing may stand yet, holding what the file of
// the program's own at `from` holds, synced: a second link to it where both
// are on one file system and it has links, else a copy (its mode and time of
// writing kept). Nothing is left at `to` when it fails. ERROR_SUCCESS or a
// Win32 code (ERROR_ALREADY_EXISTS for something at `to`).
DWORD StageOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps);
// The same, but a file of its own that never shares what it holds with
// `from` (a file written in place later changes only one of them): a clone
// of its blocks where the file system makes one, which costs no copy, else
// a copy.
DWORD CopyOwnFile(const std::string& from, const std::string& to, ReplaceSteps& steps);

enum class OwnFileWrite { Append, Replace };

// A stream that appends to the file or replaces its contents, the file made
// with the mode (less the umask) when missing. The open neither follows a
// link nor waits for a FIFO's reader. With `accessOf` (the user's file the
// file is made for) the file takes that file's access instead (TakeAccessOf),
// also when it was there already, as far as this user may give it: it holds
// what that file holds.
StdioFile OpenOwnFile(const std::string& nativePath, OwnFileWrite how, unsigned mode = 0666,
                      const std::string& accessOf = {});

// Makes the folder when it is missing (its parent must exist) and makes sure
// that a folder of its own stands there: a link is refused, and so is a
// file (ERROR_DIRECTORY). With `accessOf` the folder takes that file's
// access (TakeAccessOf), as far as this user may give it.
DWORD MakeOwnFolder(const std::string& nativePath, const std::string& accessOf = {});

}  // namespace corvant::platform
