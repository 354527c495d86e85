#pragma once
// The outcome text of one registration run, from the suite's common catalog.

#include <string>

// Message 11077 (the registration ran and succeeded) or 11078 (it failed) of
// "ZKGENRL" with the mode word ("admin" or "user") and the server's path.
// Empty when the catalog has no such message.
std::string RegistrationOutcomeText(bool succeeded, const std::string& mode, const std::string& path);
