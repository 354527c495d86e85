#pragma once
// A copy of the files of a folder that takes no room where it can: each
// file is linked into the copy (a second name for the same data), or copied
// with its time of writing where the file systems differ or link nothing.
// A link is safe because the program never writes into a data file: it
// writes a new one and renames it over the old, so the copy keeps the data
// the old one had. Links and special files in the folder are none of the
// program's and are left out.
//
//   std::string error;
//   if (!CopyFolderFiles("/home/u/filter-data", "/tmp/run/filter-data", error)) ...;

#include <filesystem>
#include <string>

namespace corvant::app {

// Every file of `from`, at every depth, at the same place under `to` (made
// when missing). A missing `from` copies nothing. False with a text naming
// the file that could not be copied; what was copied before stays.
bool CopyFolderFiles(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// One file, linked or copied as above; false with the error.
bool CopyOneFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

}  // namespace corvant::app
