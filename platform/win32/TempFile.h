#pragma once
// Temporary files that nobody else can predict, replace or read: each is made
// exclusively (O_CREAT | O_EXCL | O_NOFOLLOW, mode 0600) under a random name,
// by default in a folder of this process's own.

#include <string>
#include <string_view>

namespace corvant::platform {

// Creates a new file named prefix + random letters + suffix in the folder and
// returns its open, close-on-exec descriptor and its path; -1 with the last
// error set when it cannot be made. Prefix and suffix may not hold a separator.
int OpenExclusiveFile(const std::string& folder, std::string_view prefix, std::string_view suffix, std::string& path);
// Whether a file name is one OpenExclusiveFile makes with the prefix and suffix.
bool IsExclusiveFileName(std::string_view name, std::string_view prefix, std::string_view suffix);
// A name as OpenExclusiveFile makes it, for a file made later by other means
// (a link) under a name a record must give beforehand; no file is made.
std::string ExclusiveFileName(std::string_view prefix, std::string_view suffix);

// This process's private temporary folder, mode 0700 under $TMPDIR (or /tmp),
// made on first use and removed with its contents when the process exits.
// The folders that processes of this user left when they were killed go
// when it is made (RemoveAbandonedPrivateFolders). Empty, with the last
// error set, when it cannot be made.
std::string PrivateTempDirectory();
// Removes from the folder the private folders of this user's processes that
// ended without removing theirs: each holds a file that its process keeps
// locked while it lives. One without that file (an older release's) stays.
void RemoveAbandonedPrivateFolders(const std::string& temporaryFolder);

// A new, empty, closed file in the private folder; its path, or empty with the
// last error set.
std::string CreateExclusiveTempFile(std::string_view prefix, std::string_view suffix);

}  // namespace corvant::platform
