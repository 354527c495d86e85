#pragma once
// Switches the environment turns on or off. Each answer is computed on the
// first question and kept for the life of the process.

// Whether the switch is on: its variable is "TRUE" or "YES" (any case) or
// begins with "1". False for a null or empty name.
bool IsSwitchOn(const char* name);
// True unless the old resource menus are asked for
// (KELVO_USE_OLD_MENU_OBSOLETE); asked once per process.
bool UseXmlMenus();
