/*
 * Classifies chart kinds and selection shapes by their codes, and gives the logarithmic form of a
 * value.
 */
#include "platform/chart/ChartKinds.h"

#include <cmath>

bool SRGIsIndexedKind(int kind) {
  return kind == SRG_KIND_INDEXED_LINE || kind == 0xE0000 || kind == 0x1F0000 || kind == 0x240000;
}

bool SRGIsScatterKind(int kind) { return kind == SRG_KIND_XY_SCATTER || kind == SRG_KIND_XY_LOGX; }

bool SRGHasOwnLogXFlag(int kind) { return kind >= 0x200000 && kind <= SRG_KIND_XY_LOGX; }

// Example: 100 gives 2, while 0 and -5 both give log10(0.001) = -3.
double SRGLogForm(double value) { return std::log10(value > 0.0 ? value : 0.001); }

bool SRGIsRectangleSelection(int shape) { return shape == SRG_SELECT_RECT || shape == 0x10000 || shape == 0x20000; }
