#pragma once
// The standard derating template: the derate file the program carries
// (the installed "standard.drt", built in), written out to this process's
// private temporary folder while the derate-file editor is open, so that
// the editor can read the device categories and their factors from it.
// Nothing is written beside the profile: its folder holds only what the
// user names.

#include <string>
#include <string_view>

#include "platform/mfc/String.h"

namespace corvant::smoke {

// The template's text.
std::string_view StandardDerateText();

// Writes the template to a new file of its own in the private temporary
// folder ("standard-<random>.drt", which nobody else can read or replace).
// True with the path of the file made here, which the caller deletes when
// the editor has closed (the folder goes when the program ends, should a
// kill come first); false without a profile (no message, as the commands
// that edit derate files work for an open profile) or when the file cannot
// be made or written (catalog message 2002; nothing is left behind).
bool WriteStandardDerateTemplate(CString& path);

}  // namespace corvant::smoke
