#pragma once
// The standard derating template: the derate file the program carries
// (the installed "standard.drt", built in), written out beside the open
// profile while the derate-file editor is open, so that the editor can read
// the device categories and their factors from it.

#include <string>
#include <string_view>

#include "platform/mfc/String.h"

namespace corvant::smoke {

// The template's text.
std::string_view StandardDerateText();

// Writes the template into the folder of the open profile as
// "standard.drt", or under a new unique name there when a file of that name
// exists (which is never touched). True with the path of the file made
// here, which the caller deletes when the editor has closed; false without
// a profile (no message) or when the file cannot be made or written
// (catalog message 2002; nothing is left behind).
bool WriteStandardDerateTemplate(CString& path);

}  // namespace corvant::smoke
