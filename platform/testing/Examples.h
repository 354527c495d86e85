#pragma once
// The repository's examples (examples/<name>/) for the tests that open, run
// or read them, as the repository holds them: the build takes them from the
// commit checked out. A test never works in the checkout, and never sees
// what a run of the program or an edit left in its working tree (results in
// a profile, a data folder, logs, a lock, a working copy or a backup).

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace corvant::testing {

// The example's committed folder, for a test that only reads its files; a
// test that opens, runs or changes the example works on a copy.
std::filesystem::path ExampleFolder(std::string_view name);

// Copies the example's files into the folder, which is made when it is not
// there. Returns the folder.
std::filesystem::path CopyExample(std::string_view name, const std::filesystem::path& folder);

// Copies only the named files of the example into the folder.
void CopyExampleFiles(std::string_view name, const std::filesystem::path& folder,
                      std::initializer_list<std::string_view> files);

}  // namespace corvant::testing
