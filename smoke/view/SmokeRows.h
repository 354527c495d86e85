#pragma once
// What the Smoke grid shows of the smoke results, as plain rules the view,
// its dump and the tests share: the value types of a row, which rows the
// filters let through, the bar of a row, and the instructions of a grid
// without rows.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/win32/WinDef.h"
#include "smoke/records/QXSmokeResults.h"

namespace corvant::smoke {

// The value types of the rows, in the order a record's rows are added.
enum class SmokeValueType { Average = 1, Rms = 2, Peak = 3 };
inline constexpr SmokeValueType kRowOrder[] = {SmokeValueType::Average, SmokeValueType::Peak, SmokeValueType::Rms};

// The type's bit in the view's value-type mask and in a record's value
// mask: Average 2, RMS 4, Peak 1.
int MaskBit(SmokeValueType type);
// "Average", "RMS", "Peak" (strings 3886, 3888, 3887).
UINT TitleId(SmokeValueType type);
// The tip of a row whose type has no limit (strings 3892, 3896, 3895).
UINT ExplanationId(SmokeValueType type);

// The view's filters, shared by every Smoke grid of the process and kept
// in the workspace (all but showInvalid).
struct SmokeViewSettings {
  int typeMask = 7;  // the types whose rows are shown
  int barMode = 1;   // 1 "% Max", 2 "% Delta", 3 "Absolute": the bar column's title only
  int allParams = 1;
  int currentOnly = 0;
  int powerOnly = 0;
  int temperatureOnly = 0;
  int voltageOnly = 0;
  int descriptions = 0;  // the Parameter column shows the description
  int showInvalid = 1;   // rows whose type has no limit are shown

  static SmokeViewSettings& Shared();
};

// Whether a component name matches the filter (case counts): blanks around
// the filter are dropped and an empty filter is "*"; "*" matches every name;
// a filter with a "*" matches the names that begin with its text before
// the first "*"; otherwise the name has the filter's length. A "?" stands
// for exactly one character, any other character for itself.
bool MatchesComponentFilter(const CString& filter, const CString& name);

// Whether the row of the record for the type is shown: its category passes
// (all parameters, or one of the chosen categories), its component the
// filter, its type the view's mask, and a type without a limit only while
// such rows are shown.
bool IsRowVisible(const SmokeViewSettings& settings, const CString& filter, const CQXSmokeResults& record,
                  SmokeValueType type);
// Whether the record has a limit for the type.
bool IsValidRow(const CQXSmokeResults& record, SmokeValueType type);

// The numbers of a row of the type: rated maximum, derating per cent,
// derated maximum, measured value and per cent of the derated maximum.
struct SmokeRowValues {
  double rated = 0;
  double deratingPercent = 0;
  double deratedMax = 0;
  double value = 0;
  double percent = 0;
};
SmokeRowValues RowValues(CQXSmokeResults& record, SmokeValueType type);

// The bar of a row: its caption (a mask the bar fills in, or a fixed text),
// its whole value, its maximum, and its text colour.
struct SmokeBar {
  CString caption;
  long value = 0;
  long maximum = 100;
  COLORREF color = 0;
};
// The text colours of the bars.
inline constexpr COLORREF kBarRed = RGB(200, 0, 0);
inline constexpr COLORREF kBarAmber = RGB(222, 183, 0);
inline constexpr COLORREF kBarGreen = RGB(0, 150, 0);
inline constexpr COLORREF kBarDarkGray = RGB(130, 130, 130);
inline constexpr COLORREF kBarSlightlyDarkGray = RGB(145, 145, 145);
inline constexpr COLORREF kBarGray = RGB(155, 155, 155);
// The bar's whole value for the largest per cent it can show.
inline constexpr long kBarMaxValue = 2147483647;

// The bar for a per cent of the derated maximum: 1e35 or more (or not a
// number) "< MAX >" full; -1e35 or less "< MIN >" empty; otherwise the per
// cent rounded up, shown as its value, full above 100 and empty below 0.
// Red above 100, amber from 91 to 100, green up to 90; greys instead for a
// row without a limit.
SmokeBar MakeBar(double percent, bool valid);

// The instructions of the grid (0: none), naming what emptied it: no
// results at all 3755; no type chosen 3894; no parameter category chosen
// 61468; no row of the categories chosen 61469; no component matching the
// filter 61470; else by the type mask: 3889 (Average only), 3890 (Peak
// only), 3891 (RMS only), else 3893.
UINT InstructionsId(const SmokeViewSettings& settings, const CString& filter,
                    const std::vector<CQXSmokeResults>& results, int visibleRows);

// How many rows the results give under the settings and the filter.
int CountVisibleRows(const SmokeViewSettings& settings, const CString& filter,
                     const std::vector<CQXSmokeResults>& results);

}  // namespace corvant::smoke
