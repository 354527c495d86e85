#pragma once
// Copies of the repository's examples (examples/<name>/) for tests that open
// or run them: a test never works in the checkout, and never sees what a run
// of the program left there (a data folder, logs, a lock, a working copy or a
// backup beside the profile).

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace corvant::testing {

// Copies the files the example is made of (its netlists and includes, its
// profile, its simulation profiles and their vector lists) into the folder,
// which is made when it is not there. Returns the folder.
std::filesystem::path CopyExample(std::string_view name, const std::filesystem::path& folder);

// Copies only the named files of the example into the folder.
void CopyExampleFiles(std::string_view name, const std::filesystem::path& folder,
                      std::initializer_list<std::string_view> files);

}  // namespace corvant::testing
