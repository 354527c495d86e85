#pragma once
// The text of a copy of a profile file, made from the file's own text rather
// than written anew from its contents: writing a profile of a hundred
// thousand sensitivity results takes seconds, copying its bytes none. The
// copy must read as the file reads, so in another folder the design, which
// a profile names relative to its folder, is named relative to the copy's.

#include <optional>
#include <string>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

// The text of a copy in the native `copyFolder` of the profile file in the
// native `folder` that holds `text`, which read as `contents`; none when
// only a text written from the contents will do (in another folder, smoke
// settings that name a derate file, which the text may name relative to
// its own folder).
std::optional<std::string> CopiedProfileText(std::string text, const ProfileContents& contents,
                                             const std::string& folder, const std::string& copyFolder);

}  // namespace corvant::server
