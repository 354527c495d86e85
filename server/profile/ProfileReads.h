#pragma once
// What a server remembers of the profile texts it read and wrote, so that
// the same bytes are not parsed twice; with a long run history each parse
// takes seconds. The open that follows a check of a profile takes the
// contents the check read, the working copy made between the two holding the
// same text; and a check of a file that still holds a text the server read
// or wrote needs no parse (a save checks the profile it replaces, which the
// last save wrote). A file that stands as it stood when it was checked or
// copied is not read again either: each read of a profile of a hundred
// thousand results took seconds. Used on the program's thread only.

#include <time.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/profile/ProfileContents.h"
#include "server/profile/ReadStop.h"

namespace corvant::server {

// The parts of a profile's contents that the server checks beyond reading
// them: its design and the simulation profiles it names.
struct ProfileOutline {
  std::string designPath;
  std::vector<std::string> simulationProfiles;

  static ProfileOutline Of(const ProfileContents& contents) {
    return {contents.designPath, contents.simulationProfiles};
  }
};

class ProfileReads {
 public:
  // Whether the file at the native path reads as a profile, as
  // ReadProfileFile reads it, with the outline of its contents; the contents
  // wait for the Read of the same text that follows. False, remembering
  // nothing, when the stop stopped the read.
  bool Check(const std::string& nativePath, ProfileOutline& outline, std::string& error, const ReadStop& stop = {});
  // Reads the profile at the native path; `text`, when given, takes the
  // file's text. False when the stop stopped the read.
  bool Read(const std::string& nativePath, ProfileContents& contents, std::string& error,
            std::string* text = nullptr, const ReadStop& stop = {});
  // The text the server wrote to the file, of contents with that outline.
  void Wrote(const std::string& nativePath, std::string_view text, ProfileOutline outline);
  // The text the server wrote to the file as a copy of the contents, which
  // the Read of the copy that follows takes as they are.
  void Copied(const std::string& nativePath, std::string_view text, ProfileContents contents);

 private:
  // A text read or written whole, by its folder (a relative design path is
  // read against it), its size and its hash.
  struct Known {
    std::string folder;
    std::size_t size = 0;
    std::size_t hash = 0;
    ProfileOutline outline;
  };
  // A file as it stood: the same file, size and times hold the same text.
  struct Stamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified[2] = {0, 0};
    long long changed[2] = {0, 0};
    bool operator==(const Stamp& other) const = default;
  };
  // The contents of the text checked or copied last, for the read of the
  // same text that follows. The text is known by its size and hash, as
  // `known_` knows them; where the file is known by its stamp, the read
  // takes the contents (and the text, where kept) without reading it again.
  struct Checked {
    std::string folder;
    std::size_t size = 0;
    std::size_t hash = 0;
    ProfileContents contents;
    std::string path;
    std::optional<Stamp> stamp;
    std::optional<std::string> text;
  };

  static std::optional<Stamp> StampOf(const std::string& nativePath);
  // The stamp taken before a read that began then, where the file stood the
  // same after it and was last changed long enough before that a later
  // change is bound to change its times.
  static std::optional<Stamp> Settled(const std::optional<Stamp>& before, const struct timespec& began,
                                      const std::string& nativePath);

  const Known* Find(const std::string& folder, std::string_view text) const;
  void Remember(const std::string& folder, std::string_view text, ProfileOutline outline);

  // The last few texts, the newest last.
  std::vector<Known> known_;
  std::optional<Checked> checked_;
};

}  // namespace corvant::server
