#include "server/profile/ProfileReads.h"

#include <functional>
#include <utility>

#include "server/profile/ProfileFile.h"

namespace corvant::server {

namespace {

// The texts remembered: the profile open, its working copy and the saves
// between them are few.
constexpr std::size_t kKnownTexts = 4;

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

const ProfileReads::Known* ProfileReads::Find(const std::string& folder, std::string_view text) const {
  const std::size_t hash = HashOf(text);
  for (const Known& known : known_) {
    if (known.folder == folder && known.size == text.size() && known.hash == hash) return &known;
  }
  return nullptr;
}

void ProfileReads::Remember(const std::string& folder, std::string_view text, ProfileOutline outline) {
  if (Find(folder, text)) return;
  if (known_.size() == kKnownTexts) known_.erase(known_.begin());
  known_.push_back({folder, text.size(), HashOf(text), std::move(outline)});
}

bool ProfileReads::Check(const std::string& nativePath, ProfileOutline& outline, std::string& error) {
  checked_.reset();
  std::optional<std::string> text = ReadProfileText(nativePath, error);
  if (!text) return false;
  const std::string folder = platform::FolderOf(nativePath);
  if (const Known* known = Find(folder, *text)) {
    outline = known->outline;
    return true;
  }
  ProfileContents contents;
  if (!ParseProfileText(*text, nativePath, contents, error)) return false;
  outline = ProfileOutline::Of(contents);
  Remember(folder, *text, outline);
  checked_ = Checked{folder, text->size(), HashOf(*text), std::move(contents)};
  return true;
}

bool ProfileReads::Read(const std::string& nativePath, ProfileContents& contents, std::string& error,
                        std::string* text) {
  std::optional<Checked> checked = std::exchange(checked_, std::nullopt);
  std::optional<std::string> read = ReadProfileText(nativePath, error);
  if (!read) return false;
  const std::string folder = platform::FolderOf(nativePath);
  if (checked && checked->folder == folder && checked->size == read->size() && checked->hash == HashOf(*read)) {
    contents = std::move(checked->contents);
  } else if (!ParseProfileText(*read, nativePath, contents, error)) {
    return false;
  }
  Remember(folder, *read, ProfileOutline::Of(contents));
  if (text != nullptr) *text = std::move(*read);
  return true;
}

void ProfileReads::Wrote(const std::string& nativePath, std::string_view text, ProfileOutline outline) {
  Remember(platform::FolderOf(nativePath), text, std::move(outline));
}

void ProfileReads::Copied(const std::string& nativePath, std::string_view text, ProfileContents contents) {
  const std::string folder = platform::FolderOf(nativePath);
  Remember(folder, text, ProfileOutline::Of(contents));
  checked_ = Checked{folder, text.size(), HashOf(text), std::move(contents)};
}

}  // namespace corvant::server
