#pragma once
// Keeps tests off the user's own files: every test process runs with its own
// HOME, registry folder and temporary folder, and a test can take a fresh
// folder or a saved environment for itself.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win32/Environment.h"

namespace corvant::testing {

// Points HOME, TMPDIR, the registry folder and the program's settings folders
// at a private folder that is removed when the process ends.
void PrepareTestProcess();

// For a fuzz target, which writes its input to a file many times a second:
// PrepareTestProcess with the private folder in memory-backed storage when
// the system has it, so that the files cost no disk syncs. Returns a folder
// of the process's own below it.
const std::filesystem::path& PrepareFuzzProcess();

// A fresh private folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Writes a text file below the folder (creating its parents) and returns its path.
  std::filesystem::path WriteFile(const std::filesystem::path& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
// Replaces the file's bytes with the text.
void WriteFile(const std::filesystem::path& path, std::string_view text);

// The folder of the repository's sources, for fixtures kept beside the tests.
std::filesystem::path SourceDir();

using ScopedEnvironment = platform::EnvironmentSnapshot;

}  // namespace corvant::testing
