#pragma once
// The user's setup files: private copies of the suite's installed settings
// files, kept in $HOME/nvssetup/<product>/<version>, and the searches of the
// setup hierarchy (the installation library's) that find them.

#include <list>
#include <string>

#include "foundation/ReleaseVersion.h"

// The version folder of the program's setup files.
inline constexpr const char* kSetupVersion = CORVANT_RELEASE;

// The folder of the user's copies of a product's setup files,
// $HOME/nvssetup/<product>; empty without HOME. Named only: nothing is made.
std::string UserSetupFolder(const std::string& product);
// The folder below the temporary folder that holds the copies when the
// user's own folder cannot be written. Named only: nothing is made.
std::string PrivateSetupFolder();

// Finds or makes the user's copy of a setup file; true when out names a copy
// that can be read and written.
bool GetUserSetupFileCopy(const std::string& product, const std::string& version, const std::string& installedPath,
                          std::string& out);
// Searches the setup hierarchy for <product>/<kSetupVersion>[/<fileName>].
bool FindProductSetupFile(const std::string& product, const std::string& fileName, std::string& out);
// One search of the setup hierarchy for a relative path of "/"-separated parts.
bool FindSetupFile(const std::string& relativePath, std::string& out);

// The installation's tools folder (the program's own folder when there is no
// installation root); always true.
bool GetInstallToolsDir(std::string& out);
// Every copy of a setup file: the user's (version folder, then product
// folder), then the installed one below tools/<subFolder> when it exists.
// False for an empty file name.
bool CollectSetupFileLocations(const std::string& product, const std::string& subFolder, const std::string& fileName,
                               std::list<std::string>& locations);
// The first of those locations, or an empty text.
std::string FindFirstSetupFileLocation(const std::string& product, const std::string& subFolder,
                                       const std::string& fileName);
// Whether the user has a copy of the file at path: path itself can be read
// and written, or a copy is in the user's version folder.
bool HasUserSetupFile(const std::string& product, const std::string& version, const std::string& path);
