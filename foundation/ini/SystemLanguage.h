#pragma once
// The language whose folders the installation's localised files are read
// from.

#include <string>

// The three-letter abbreviation of the system's language ("ENU", "DEU", ...)
// from the locale the environment names; "ENU" when it names none we know.
std::string GetSystemLanguageAbbrev();
// The language whose folders are used: the system's, or "ENU" when
// localisation is off.
std::string ResourceLanguage(bool localize);
