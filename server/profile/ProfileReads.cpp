/*
 * Caches parsed profile texts so that a check followed by an open, or a save that rereads what it
 * wrote, avoids a second parse. Texts are recognised by folder, size and hash in a small list of
 * known outlines. The last check or copy also keeps its full contents in `checked_`, which the
 * next Read consumes. When the file's identity and times show it unchanged since then, Read skips
 * even the disk read.
 */
#include "server/profile/ProfileReads.h"

#include <sys/stat.h>
#include <time.h>

#include <functional>
#include <utility>

#include "server/profile/ProfileFile.h"

namespace corvant::server {

namespace {

// The texts remembered: the profile open, its working copy and the saves
// between them are few.
constexpr std::size_t kKnownTexts = 4;

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

// A file's times move on in ticks of the clock: a change within the tick of
// the last one may leave them as they were. A file last changed over a second
// before its read began cannot change unseen after it.
bool ChangedWellBefore(const struct timespec& time, const struct timespec& now) {
  // Only whole seconds are compared: a time of 100 s settles for a read begun at 102 s but not at
  // 101 s.
  return time.tv_sec + 1 < now.tv_sec;
}

}  // namespace

std::optional<ProfileReads::Stamp> ProfileReads::StampOf(const std::string& nativePath) {
  struct stat info {};
  if (::stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  Stamp stamp;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified[0] = info.st_mtim.tv_sec;
  stamp.modified[1] = info.st_mtim.tv_nsec;
  stamp.changed[0] = info.st_ctim.tv_sec;
  stamp.changed[1] = info.st_ctim.tv_nsec;
  return stamp;
}

std::optional<ProfileReads::Stamp> ProfileReads::Settled(const std::optional<Stamp>& before,
                                                         const struct timespec& began, const std::string& nativePath) {
  // The file must be unchanged from before the read to after it, so the bytes read belong to that
  // stamp.
  if (!before || !(StampOf(nativePath) == before)) return std::nullopt;
  const struct timespec modified = {static_cast<time_t>(before->modified[0]), before->modified[1]};
  const struct timespec changed = {static_cast<time_t>(before->changed[0]), before->changed[1]};
  if (!ChangedWellBefore(modified, began) || !ChangedWellBefore(changed, began)) return std::nullopt;
  return before;
}

const ProfileReads::Known* ProfileReads::Find(const std::string& folder, std::string_view text) const {
  const std::size_t hash = HashOf(text);
  for (const Known& known : known_) {
    // A match of size and hash counts as the same text, and the folder must also match because
    // relative design paths resolve against it.
    if (known.folder == folder && known.size == text.size() && known.hash == hash) return &known;
  }
  return nullptr;
}

void ProfileReads::Remember(const std::string& folder, std::string_view text, ProfileOutline outline) {
  if (Find(folder, text)) return;
  // The oldest entry goes first; a text that is already known is not moved to the newest place.
  if (known_.size() == kKnownTexts) known_.erase(known_.begin());
  known_.push_back({folder, text.size(), HashOf(text), std::move(outline)});
}

bool ProfileReads::Check(const std::string& nativePath, ProfileOutline& outline, std::string& error,
                         const ReadStop& stop) {
  // Cleared first, so that a failed or stopped check leaves nothing for the following Read to
  // take.
  checked_.reset();
  struct timespec began {};
  ::clock_gettime(CLOCK_REALTIME, &began);
  const std::optional<Stamp> before = StampOf(nativePath);
  std::optional<std::string> text = ReadProfileText(nativePath, error, stop);
  if (!text) return false;
  const std::string folder = platform::FolderOf(nativePath);
  // A known text returns its outline without a parse, and `checked_` stays empty, so the Read that
  // follows parses again.
  if (const Known* known = Find(folder, *text)) {
    outline = known->outline;
    return true;
  }
  ProfileContents contents;
  if (!ParseProfileText(*text, nativePath, contents, error, stop)) return false;
  outline = ProfileOutline::Of(contents);
  Remember(folder, *text, outline);
  std::optional<Stamp> stamp = Settled(before, began, nativePath);
  const std::size_t size = text->size();
  const std::size_t hash = HashOf(*text);
  // An unsettled file keeps only its size and hash; Read must then fetch the text again and
  // compare it against them.
  if (!stamp) text.reset();
  checked_ = Checked{folder, size, hash, std::move(contents), nativePath, stamp, std::move(text)};
  return true;
}

bool ProfileReads::Read(const std::string& nativePath, ProfileContents& contents, std::string& error,
                        std::string* text, const ReadStop& stop) {
  // Taken out of `checked_`, so the cached contents serve one Read at most.
  std::optional<Checked> checked = std::exchange(checked_, std::nullopt);
  // The fast path also needs the kept text when the caller asks for it; copies never keep one.
  if (checked && checked->stamp && checked->path == nativePath && (text == nullptr || checked->text) &&
      StampOf(nativePath) == checked->stamp) {
    contents = std::move(checked->contents);
    if (text != nullptr) *text = std::move(*checked->text);
    return true;
  }
  std::optional<std::string> read = ReadProfileText(nativePath, error, stop);
  if (!read) return false;
  const std::string folder = platform::FolderOf(nativePath);
  // The file was read again but holds the checked bytes, so the checked contents are moved over
  // instead of being parsed.
  if (checked && checked->folder == folder && checked->size == read->size() && checked->hash == HashOf(*read)) {
    contents = std::move(checked->contents);
  } else if (!ParseProfileText(*read, nativePath, contents, error, stop)) {
    return false;
  }
  Remember(folder, *read, ProfileOutline::Of(contents));
  if (text != nullptr) *text = std::move(*read);
  return true;
}

void ProfileReads::Wrote(const std::string& nativePath, std::string_view text, ProfileOutline outline) {
  // Only the outline is kept, so a later Check of this text skips the parse, while a Read still
  // parses.
  Remember(platform::FolderOf(nativePath), text, std::move(outline));
}

void ProfileReads::Copied(const std::string& nativePath, std::string_view text, ProfileContents contents) {
  const std::string folder = platform::FolderOf(nativePath);
  // The copy's outline is remembered, so a Check of the copy also needs no parse.
  Remember(folder, text, ProfileOutline::Of(contents));
  // The server wrote the copy just now, in a folder it holds: its stamp,
  // taken after the write, is the copy's own however new it is.
  checked_ = Checked{folder, text.size(), HashOf(text), std::move(contents), nativePath, StampOf(nativePath), {}};
}

}  // namespace corvant::server
