// The Smoke dump: its file, its texts, and the view's command that writes it.

#include "smoke/view/SmokeDump.h"

#include <string>

#include "app/document/AnalysisDump.h"
#include "app/manager/CorvantManager.h"
#include "app/status/StatusOutput.h"
#include "foundation/types/ZWString.h"
#include "smoke/view/SmokeRows.h"
#include "smoke/view/SmokeView.h"

namespace corvant::smoke {

namespace {

// The two banners bracket the title line and the rows of one dump. A grid without rows writes
// neither.
constexpr const char* kBegin = "*************************************BEGIN**************************************\n";
constexpr const char* kEnd = "**************************************END***************************************\n";
// Written in the tenth title field, because the title row has no colour cell to take it from.
constexpr const char* kColorTitle = "Color for % Max";
// The title line and every row: ten right-aligned fields.
constexpr char kDumpLine[] = "%10s%10s%10s%8s%14s%12s%14s%15s%12s%20s\n";

// The server's boilerplate that a dump leaves out, in the order it is taken out.
constexpr const char* kBoilerplate[] = {
    "Please verify Save Data and Data Collection options in the simulation profile",
    "data not found for Smoke test",
    "The following information is missing in the design property map:",
    "will not be Smoke checked.",
    "The default PDM value specified in the\n",
    "\tdesign property map will be used during smoke check.",
    "The following information is missing in the design property map:",
};
// Applied after the "NFE" and "Warn " replacements. Each Replace removes non-overlapping matches
// from the left, so "..." keeps one ".". The words go even inside longer text.
constexpr const char* kDropped[] = {"Voltage", "Current", "Power", "\t", "\n", ".."};

struct ColorName {
  COLORREF color;
  const char* name;
};
// A colour is looked up by exact COLORREF equality and the first equal entry wins. The last two
// entries are colours outside the kBar constants.
constexpr ColorName kColorNames[] = {
    {kBarRed, "Red"},
    {kBarGreen, "green"},
    {kBarAmber, "amber"},
    {kBarDarkGray, "dark gray"},
    {kBarSlightlyDarkGray, "slightly dark gray"},
    {kBarGray, "gray"},
    {RGB(240, 240, 240), "light gray"},
    {RGB(250, 250, 250), "grayish white"},
};

// Every pair of blanks becomes one, in one pass from the left.
CString HalveBlankPairs(const CString& text) {
  // Runs longer than two are not collapsed: three or four blanks both leave two.
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += text[i];
    // Skipping the second blank of a pair means it is never looked at again, so "a    b" gives "a
    // b".
    if (text[i] == ' ' && i + 1 < text.GetLength() && text[i + 1] == ' ') ++i;
  }
  return out;
}

}  // namespace

CString ShortenDumpStatus(const CString& status) {
  struct Undefined {
    UINT explanation;
    const char* shortText;
  };
  // An explanation matches only when it is the whole tip, compared without case, and then the
  // short text is returned with no further changes. A tip with any other text goes on through the
  // replacements.
  for (const Undefined& undefined : {Undefined{ExplanationId(SmokeValueType::Average), "Avg Undef"},
                                     Undefined{ExplanationId(SmokeValueType::Rms), "RMS Undef"},
                                     Undefined{ExplanationId(SmokeValueType::Peak), "Peak Undef"}}) {
    if (status.CompareNoCase(CZWString(undefined.explanation)) == 0) return undefined.shortText;
  }
  CString text = status;
  // The boilerplate goes before tabs and line breaks are dropped, because two of its entries
  // contain "\n" or "\t". Dropping those first would stop the entries matching.
  for (const char* boilerplate : kBoilerplate) text.Replace(boilerplate, "");
  text.Replace("Non-Fatal Error:", "NFE");
  // The blank after "Warn" can produce a double blank that the final halving undoes: "Warning: x"
  // becomes "Warn  x", then "Warn x".
  text.Replace("Warning:", "Warn ");
  for (const char* dropped : kDropped) text.Replace(dropped, "");
  return HalveBlankPairs(text);
}

const char* DumpColorName(COLORREF color) {
  for (const ColorName& entry : kColorNames) {
    if (entry.color == color) return entry.name;
  }
  return "default";
}

}  // namespace corvant::smoke

using namespace corvant::smoke;

// With no manager, no file is written. Otherwise the path is derived from the profile path, and a
// file is written even when the grid has no rows.
void CSmokeView::OnSmokeDump() {
  CCorvantManager* manager = SmokeManager();
  if (!manager) return;
  const std::string path = corvant::app::AnalysisDumpPath(manager->GetProfilePath(), corvant::app::kSmokeDumpSuffix);
  // Without rows the file is still made (and emptied, when dumps replace it).
  std::string dump;
  // Rows are dumped only if some data rows are counted and GetParam() returns non-null.
  if (m_nDataRowCount > 0 && GetParam()) {
    auto text = [this](ROWCOL row, ColumnId id) { return GetCellDisplayText(row, GridColumn(id)); };
    dump += kBegin;
    // Row 0 supplies the titles of the nine grid columns, in the same order as each data row.
    dump += FormatString(kDumpLine, text(0, kStatusColumn).GetString(), text(0, kComponentColumn).GetString(),
                         text(0, kParameterColumn).GetString(), text(0, kTypeColumn).GetString(),
                         text(0, kRatedColumn).GetString(), text(0, kDeratingColumn).GetString(),
                         text(0, kDeratedMaxColumn).GetString(), text(0, kMeasuredColumn).GetString(),
                         text(0, kBarColumn).GetString(), kColorTitle);
    // Data rows run from the row after the header rows up to and including row m_nDataRowCount.
    for (ROWCOL row = GetHeaderRows() + 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
      const CGXStyle& status = LookupStyleRowCol(row, GridColumn(kStatusColumn));
      // The status field is the cell's tooltip, shortened, not its displayed text.
      const CString tip = ShortenDumpStatus(status.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT));
      const CGXStyle& bar = LookupStyleRowCol(row, GridColumn(kBarColumn));
      const CString caption = bar.GetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK);
      // MakeBar's fixed captions are written as they stand. Any other caption is a mask such as
      // "%ld", so the cell's value is written in its place.
      const CString barText =
          caption.CompareNoCase("< MAX >") == 0 || caption.CompareNoCase("< MIN >") == 0 ? caption : bar.GetValue();
      // The cells' texts below look up other cells' styles, which replaces
      // the one `bar` refers to: its colour is read first.
      const char* colorName = DumpColorName(bar.GetTextColor());
      dump += FormatString(kDumpLine, tip.GetString(), text(row, kComponentColumn).GetString(),
                           text(row, kParameterColumn).GetString(), text(row, kTypeColumn).GetString(),
                           text(row, kRatedColumn).GetString(), text(row, kDeratingColumn).GetString(),
                           text(row, kDeratedMaxColumn).GetString(), text(row, kMeasuredColumn).GetString(),
                           barText.GetString(), colorName);
    }
    dump += kEnd;
  }
  // Returns text describing a failure, or an empty string on success. An empty dump still creates
  // the file, or empties it when dumps overwrite.
  const std::string problem = corvant::app::WriteAnalysisDump(path, dump, corvant::app::AnalysisDumpOverwrites(),
                                                              manager->GetProfilePath());
  // A failure is reported on the error output and nothing is retried.
  if (!problem.empty()) corvant::app::PrintOutput(OutputError, problem.c_str());
}
