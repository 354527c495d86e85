#pragma once
// Keys of the simulator's ini file that hold ";"-separated lists of folders or
// files. An entry may name an environment variable ("$NAME", optionally
// followed by "\sub\folders") or be relative to the ini file's own folder
// (".\..." or "..\..."); reading such a key gives the list fully expanded,
// ready for a file search. Expanded and resolved paths use "/" between their
// parts; entries written as plain paths are kept as written.

#include <list>
#include <string>

#include "platform/win32/WinDef.h"

// Reads the key and writes the expanded list into buffer (at most size-1
// characters and a terminator). Returns 1 after reading and expanding, 0 when
// the key gives no characters (the buffer then holds the default). A value
// longer than the buffer is still read whole; an expanded list that does not
// fit is cut after the last whole entry that fits, so no caller ever sees
// half a path. When nothing is left after expansion, the buffer holds the
// value as read.
int GetExpandedProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                             LPCSTR iniFile, bool quoteEntries);

// Writes a new list back, keeping the stored list's "$" and relative entries
// in place of the paths they expand to; "$" entries are written bare, the
// other entries quoted when asked. A list written back as it was read reads
// the same again. A null newValue writes an empty value.
BOOL WriteExpandedProfileString(LPCSTR section, LPCSTR key, LPCSTR newValue, LPCSTR iniFile, bool quoteEntries);
// A "$NAME\tail" text expanded to its ";"-list (each entry quoted when asked);
// a text without "$", or naming an unset variable, comes back unchanged.
void ExpandPathVariableText(const std::string& text, std::string& out, bool quoteEntries);

// Appends the expansions of one variable entry (given without its "$").
void ExpandEnvPathEntry(const std::string& entry, std::list<std::string>& list);
// Appends the resolution of one ".\" or "..\" entry against the folder of the
// simulator's ini file at iniPath (GetSimulatorIniPath); nothing when iniPath
// is empty.
void ResolveRelativePathEntry(const std::string& entry, const std::string& iniPath, std::list<std::string>& list);
// The list without neighbouring repeats, its non-empty entries joined with
// ";" (each quoted when asked); empty when no entry is left.
std::string JoinPathList(std::list<std::string>& list, bool quoteEntries);
// Of neighbouring equal entries (case-sensitive) only the first stays.
void RemoveDuplicatePathEntries(std::list<std::string>& list);
void TrimLeadingChars(std::string& text, char c);
void TrimTrailingChars(std::string& text, char c);
// True when the text's first and last characters are c ("c" alone counts).
bool IsEnclosedIn(const std::string& text, char c);
