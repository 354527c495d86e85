#pragma once
// Reading a JSON text into a document whose objects keep their members in
// the text's order. The library's own reader builds each object member by
// member in place, and every time an object's member list grows it copies
// the members it holds, whole subtrees with them: a profile with a long run
// history was copied several times over while it was read. Here each
// object's members are gathered first and moved into it once complete.

#include <string_view>

#include "server/profile/ProfileContents.h"

namespace corvant::server {

// The document, or a discarded value (is_discarded()) when the text is no
// complete JSON document. A key given twice in one object keeps its first
// place and its last value, as the library's reader does, and sets
// `repeatedKey` when given.
Json ParseJsonDocument(std::string_view text, bool* repeatedKey = nullptr);

}  // namespace corvant::server
