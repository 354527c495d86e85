#pragma once
// Helpers for the ini files the framework keeps: whole values whatever their
// length, and the user's own application profile.

#include <string>

#include "platform/mfc/String.h"

// The value of the key (or the default when the key is missing), read whole
// however long it is.
CString AfxReadPrivateProfileText(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName);

// The application profile of a program: <settings>/corvant/<name>.ini, where
// <settings> is $XDG_CONFIG_HOME, or $HOME/.config when that is not set;
// with neither, the bare "<name>.ini", which the ini functions keep in the
// Windows folder. Characters that cannot stand in a file name become "_".
std::string AfxUserProfilePath(const char* appName);
