/*
 * Holds the process's system colour scheme as a fixed table of atomic entries that GetSysColor
 * reads and SetSysColors overwrites, and does scaled integer arithmetic with rounding for MulDiv.
 * Both colour functions accept indexes through one range check.
 */
#include "platform/win32/WinGdi.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

// One scheme for the whole process, the same on every desktop, until
// SetSysColors changes it.
std::atomic<COLORREF> g_sysColors[] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

// Valid indexes run from 0 to the table's entry count minus one; negative indexes fail the first
// test.
bool IsSysColorIndex(int index) { return index >= 0 && index < static_cast<int>(std::size(g_sysColors)); }

}  // namespace

DWORD GetSysColor(int index) { return IsSysColorIndex(index) ? g_sysColors[index].load() : 0; }

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
  // A count of 0 succeeds with null arrays and changes nothing.
  if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
  for (int i = 0; i < count; ++i) {
    // Every index is checked before any store, so one bad index leaves the whole scheme as it was.
    if (!IsSysColorIndex(indexes[i])) return FALSE;
  }
  // Each store is atomic by itself, not the batch, so a concurrent reader may see some new colours
  // and some old ones.
  for (int i = 0; i < count; ++i) g_sysColors[indexes[i]] = colors[i];
  return TRUE;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // Two ints multiplied in 64 bits cannot overflow: the largest magnitude is 2^62.
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // Rounds the magnitude half up, then applies the sign. MulDiv(7, 1, 2): (7 + 1) / 2 = 4;
  // MulDiv(-7, 1, 2): magnitude 4, negated to -4.
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
  const long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX || result < INT_MIN) return -1;
  return static_cast<int>(result);
}
