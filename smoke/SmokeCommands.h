#pragma once
// The commands of the Smoke window: the view's filters, bar titles,
// descriptions and dump, and the derating commands of the Smoke menu's
// "D&erating" popup, which the Smoke frame handles.

#include "platform/win32/WinDef.h"

namespace corvant::smoke {

// The view's commands.
inline constexpr UINT ID_SMOKE_AVERAGE = 32778;
inline constexpr UINT ID_SMOKE_RMS = 32779;
inline constexpr UINT ID_SMOKE_PEAK = 32780;
inline constexpr UINT ID_SMOKE_BAR_MAX = 32783;
inline constexpr UINT ID_SMOKE_BAR_DELTA = 32784;
inline constexpr UINT ID_SMOKE_BAR_ABSOLUTE = 32785;
inline constexpr UINT ID_SMOKE_TEMPERATURE_PARAMS = 32790;
inline constexpr UINT ID_SMOKE_FIND_IN_DESIGN = 32827;
inline constexpr UINT ID_SMOKE_ALL_PARAMS = 32845;
inline constexpr UINT ID_SMOKE_CURRENT_PARAMS = 32846;
inline constexpr UINT ID_SMOKE_POWER_PARAMS = 32847;
inline constexpr UINT ID_SMOKE_VOLTAGE_PARAMS = 32848;
inline constexpr UINT ID_SMOKE_DESCRIPTIONS = 32871;
inline constexpr UINT ID_SMOKE_DUMP = 32881;
inline constexpr UINT ID_SMOKE_HIDE_INVALID = 40058;
inline constexpr UINT ID_SMOKE_COMPONENT_FILTER = 40060;
// "&Delete\tDel" of the view's popup: never enabled.
inline constexpr UINT ID_SMOKE_DELETE = 57632;

// The derating commands.
inline constexpr UINT ID_SMOKE_NO_DERATING = 32816;
inline constexpr UINT ID_SMOKE_STANDARD_DERATING = 32817;
// One entry per custom derate file, at most seven.
inline constexpr UINT ID_SMOKE_DERATE_FILE_FIRST = 32818;
inline constexpr UINT ID_SMOKE_DERATE_FILE_LAST = 32824;
inline constexpr UINT ID_SMOKE_DERATE_FILE_END = 32825;
inline constexpr UINT ID_SMOKE_DERATE_SETTINGS = 32826;
inline constexpr UINT ID_SMOKE_CREATE_DERATE_FILE = 32889;
inline constexpr UINT ID_SMOKE_ADD_DERATE_FILE = 32890;
inline constexpr int kMaxDerateFileEntries = 7;

// The frame's Close command.
inline constexpr UINT ID_SMOKE_CLOSE = 32844;

}  // namespace corvant::smoke
