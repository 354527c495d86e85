#pragma once
// Writing derate files: the text of a derate table in the layout of the
// installed "standard.drt" (DerateFile.h has the syntax), which reads back
// into the same table.

#include <string>

#include "platform/win32/FileContents.h"
#include "server/engines/smoke/DerateFile.h"

namespace corvant::server {

// Whether a name, category or factor key can stand in a derate file: a
// text without double quotes and line breaks.
bool IsDerateAtom(const std::string& text);

// The file's text: lines end with CR LF; the list opens with
// ("FILE_TYPE" "Derate File", the comment follows when there is one, then
// each derate type with its category and factors, one pair a line; the
// values in the fewest digits that read back to the same number. False
// (nothing written into text) for a table that no derate file can hold:
// a text that IsDerateAtom refuses, a factor below zero or not finite.
bool FormatDerateText(const DerateTable& table, std::string& text);

// Formats the table and replaces the file by the safe-save steps; false with
// a text naming the file and the fault, the old file then left whole.
bool WriteDerateFile(const std::string& nativePath, const DerateTable& table, platform::ReplaceSteps& steps,
                     std::string& error);

}  // namespace corvant::server
