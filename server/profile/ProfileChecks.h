#pragma once
// What a profile must hold to be opened, beyond reading as a profile: Monte
// Carlo results no more than the runs that made them, plotter states the
// plotter knows, no entry named twice in one list (DuplicateEntries.h) and
// simulation profiles whose data keep apart. The open refuses a profile that
// fails one, and a write refuses to make one, so that what is saved opens
// again; a check added here applies to both.

#include <string>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

// False, with a text naming the list, the entry and what is wrong, at the
// first check the contents fail.
bool CheckProfileContents(const ProfileContents& contents, std::string& error);

}  // namespace corvant::server
