#pragma once
// The private folder that holds the user's program sockets: only its owner
// may enter it, so no other user can listen in the program's place, read a
// request, or put a socket of theirs where the program looks for its own.

#include <string>

namespace corvant::instance {

// Whether the path is a folder (not a link to one) owned by the calling
// user with the mode 0700; false with the reason otherwise.
bool IsPrivateFolder(const std::string& folder, std::string* error = nullptr);
// The user's folder for the program's sockets: "corvant" in
// $XDG_RUNTIME_DIR when that is itself a private folder, else
// /tmp/corvant-<uid>; made with mode 0700 when missing. False with the
// reason when it cannot be made or is not private (someone else made it,
// or opened it up).
bool PrivateRuntimeFolder(std::string& folder, std::string* error = nullptr);

}  // namespace corvant::instance
