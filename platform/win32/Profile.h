#pragma once
// Ini files through the Win32 private-profile functions. Every call reads the
// file afresh and every write goes to the file at once: there is no cache.
// Names compare without regard to case; see IniDocument.h for the reading
// rules.
//
// The file name is a program path. A bare name without any folder ("app.ini")
// lives in the Windows directory, as on Windows; a null name is "win.ini"
// there.

#include <string>
#include <vector>

#include "platform/win32/IniDocument.h"
#include "platform/win32/WinDef.h"

// Copies the key's value (or the default, without its trailing blanks, when
// the key or file is missing; a null default is "") into the buffer, cut to
// size - 1 characters; returns the number of characters copied. A null key
// lists the section's key names, a null section the file's section names, each
// name ended by a zero and the list by another; when the list does not fit, the
// last name is cut, two zeros end the buffer and the result is size - 2.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
// The section names as GetPrivateProfileString with a null section gives them.
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName);
// The leading decimal number of the value (an optional sign, then digits; 0
// when it starts otherwise); the default when the key is missing or empty.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets key=value in the section, adding the section or key as needed; a null
// value deletes the key and a null key the whole section. Unlike Windows, a
// value with blanks around it or in a pair of quotes is written in double
// quotes, so that it reads back as it was written. The file is replaced
// in one step. Fails with ERROR_ACCESS_DENIED on a read-only file and with
// ERROR_INVALID_PARAMETER for names or values that would change the file's
// structure (line breaks, "=" in a key, "]" in a section name).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

namespace corvant::platform {

// The native path a profile function uses for the file name.
std::string ProfileFilePath(LPCSTR fileName);

// The whole value GetPrivateProfileString would copy for the key, however
// long it is: the key's value, or the default (without its trailing blanks;
// a null default is "") when the key, its section or the file is missing.
std::string GetPrivateProfileText(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName);

// The named sections of an ini file, read once for a reader that asks many
// of their values: each GetPrivateProfileText reads the whole file again,
// which a file of a hundred thousand other sections makes slow, while this
// reads it once and keeps nothing of the other sections.
class ProfileSections {
 public:
  ProfileSections(LPCSTR fileName, const std::vector<std::string>& sections);
  // What GetPrivateProfileText gave for the key of one of the sections when
  // the file was read.
  std::string Text(LPCSTR section, LPCSTR key, LPCSTR defaultValue) const;

 private:
  IniDocument document_;
};

}  // namespace corvant::platform
