#pragma once
// The numbers that the chart's users pass and test: component codes, chart
// kinds (bits 16 to 23 of a display's graph-style word), the axis-style bits
// the displays honour, measurement modes and the shapes a drag selects.

#include "platform/win32/WinDef.h"

// Component codes, by which the chart looks its components up.
inline constexpr int SRG_COMPONENT_BACKGROUND = 53525;
inline constexpr int SRG_COMPONENT_DISPLAY = 53528;
inline constexpr int SRG_COMPONENT_LABEL = 53531;

// A component's rectangle and anchor are in device pixels, or in percent of
// the drawing area. A rectangle of (-1, -1, -1, -1) is the whole area in
// either mode.
inline constexpr int SRG_MEASURE_PIXELS = 0;
inline constexpr int SRG_MEASURE_PERCENT = 3;

// Chart kinds.
inline constexpr DWORD SRG_KIND_MASK = 0x00FF0000;
inline constexpr int SRG_KIND_INDEXED_LINE = 0x10000;
// Bars, each item centred in a column of its own along X.
inline constexpr int SRG_KIND_BAR_CENTRED = 0x30000;
// A kind whose groups belong together in pairs (0 and 1, 2 and 3, ...).
inline constexpr int SRG_KIND_GROUP_PAIRS = 0x1E0000;
inline constexpr int SRG_KIND_XY_SCATTER = 0x150000;
inline constexpr int SRG_KIND_XY_LOGX = 0x220000;

// Indexed kinds place the items of a group at their indexes along X; the
// chart draws each of them as lines between the items.
bool SRGIsIndexedKind(int kind);
// Kinds whose data are pairs of groups (X values, Y values) drawn by the
// display's scatter drawing.
bool SRGIsScatterKind(int kind);
// Kinds whose X axis has a logarithmic flag of its own (bit 31 of the second
// style word) beside the axis-style flag for Y.
bool SRGHasOwnLogXFlag(int kind);

// Axis-style bits.
inline constexpr DWORD SRG_AXIS_NO_YTICKS = 0x800;
inline constexpr DWORD SRG_AXIS_NO_XTICKS = 0x1000;
inline constexpr DWORD SRG_AXIS_NO_HGRID = 0x8000;
inline constexpr DWORD SRG_AXIS_NO_VGRID = 0x10000;
inline constexpr DWORD SRG_AXIS_LOG = 0x8000000;
inline constexpr DWORD SRG_AXIS_FILL = 0x20000000;
// Second style word: logarithmic X for the kinds of SRGHasOwnLogXFlag.
inline constexpr DWORD SRG_STYLE2_LOGX = 0x80000000;

// Selection shapes a position reports for dragging over it: a rectangle (the
// codes 0, 0x10000 and 0x20000 all select one), a pie sector and a ring. The
// displays of this library select rectangles.
inline constexpr int SRG_SELECT_RECT = 0;
inline constexpr int SRG_SELECT_SECTOR = 0x30000;
inline constexpr int SRG_SELECT_RING = 0x40000;
bool SRGIsRectangleSelection(int shape);

// The logarithmic form of a value: log10 of it, with every value at or below
// 0 taken as 0.001 (a logarithmic axis cannot reach 0).
double SRGLogForm(double value);
