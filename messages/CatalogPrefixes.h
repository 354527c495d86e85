#pragma once
// The catalog prefixes the program raises messages of.

// The program's own catalog.
inline constexpr const char* kCorvantCatalog = "ZKTVRQX";
// The suite's common catalog: help-system errors, registration outcomes.
inline constexpr const char* kCommonCatalog = "ZKGENRL";
// The waveform viewer's catalog.
inline constexpr const char* kViewerCatalog = "ZKVISTL";
