#pragma once
// The discrete tables configured for the simulator: three program-wide,
// index-aligned lists (the table file's full path, its alias and its part
// type), filled from the simulator's ini file whenever optimizer settings
// are built, and read by the optimizer's views and dialogs.

#include "foundation/types/ZWStringArray.h"

CZWStringArray& ConfiguredDiscreteTableFiles();
CZWStringArray& ConfiguredDiscreteTableAliases();
CZWStringArray& ConfiguredDiscreteTableTypes();

// Refills the three lists from section "TEVRA CORVANT" of the simulator's ini
// file ("DISCRETE_TABLE_COUNT", then "DISCRETE_TABLE_FILE<n>", "_ALIAS<n>"
// and "_TYPE<n>" for n from 1), looking each file up along the library path
// ("LIBPATH" of section "TEVRA"). Fails silently: without an ini file or a
// library path the lists stay empty, and a file the path does not hold gets
// an empty path while its alias and type are still read. The count is read
// as at most kMaxConfiguredDiscreteTables; a negative count reads none.
void LoadConfiguredDiscreteTables();

inline constexpr int kMaxConfiguredDiscreteTables = 1000;
