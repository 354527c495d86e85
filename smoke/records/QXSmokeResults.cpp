/*
 * Fills one result row. The status text sets the severity by searching its case-folded form for
 * "warning" and then "fatal". The keyword sets four 0/1 category flags by a case-blind lookup in
 * fixed keyword tables. The row's output line joins two string-table labels with the component,
 * the keyword and the status text. Every number starts at FLT_MIN with 14 digits until a reading
 * replaces it.
 */
#include "smoke/records/QXSmokeResults.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <initializer_list>

namespace {

constexpr int kDigits = 14;
constexpr UINT kComponentString = 3719;
constexpr UINT kParameterString = 3720;

// Each table entry must match the whole keyword, without regard to case, so "pdm" counts as power
// but "PDMX" counts as nothing. A keyword in no table leaves all four flags 0.
const std::initializer_list<const char*> kCurrentKeywords = {
    "CI", "IB", "IC", "ICM", "ID", "IF", "IFM", "IG", "IMINUS", "IOUT", "IPLUS", "IRMX", "ITM", "LI", "LIDC"};
const std::initializer_list<const char*> kPowerKeywords = {"PDM", "SB", "SBMIN", "SBINT", "SBSLP", "SBTSLP", "PDML"};
const std::initializer_list<const char*> kTemperatureKeywords = {"TJ", "TB", "THE", "THVAC", "THVDC", "TJL"};
const std::initializer_list<const char*> kVoltageKeywords = {
    "CV",    "EARV",  "LV",     "RV",    "VCB",  "VCCMAX", "VCE",   "VCG",  "VDG", "VDIFF",
    "VDS",   "VEB",   "VEEMAX", "VGEF",  "VGER", "VGS",    "VGSF",  "VGSR", "VI",  "VINMAX",
    "VMMAX", "VMMIN", "VPMAX",  "VPMIN", "VR",   "VRRM",   "VSMAX", "VSMIN"};

// Returns 1 or 0 rather than bool, since the category flags are stored and returned as int.
int InTable(const std::string& keyword, const std::initializer_list<const char*>& table) {
  CString text(keyword.c_str());
  return std::any_of(table.begin(), table.end(), [&](const char* entry) { return text.CompareNoCase(entry) == 0; }) ? 1
                                                                                                                    : 0;
}

}  // namespace

CQXSmokeResults::CQXSmokeResults()
    : m_ratedMax(FLT_MIN, kDigits),
      m_rmsDeratedMax(FLT_MIN, kDigits),
      m_rmsValue(FLT_MIN, kDigits),
      m_rmsPercent(FLT_MIN, kDigits),
      m_averageDeratedMax(FLT_MIN, kDigits),
      m_averageValue(FLT_MIN, kDigits),
      m_averagePercent(FLT_MIN, kDigits),
      m_peakDeratedMax(FLT_MIN, kDigits),
      m_peakValue(FLT_MIN, kDigits),
      m_peakPercent(FLT_MIN, kDigits),
      m_rmsDeratingPercent(FLT_MIN, kDigits),
      m_averageDeratingPercent(FLT_MIN, kDigits),
      m_peakDeratingPercent(FLT_MIN, kDigits) {}

void CQXSmokeResults::SetStatusText(const std::string& text) {
  m_statusText = text.c_str();
  // Drops leading blanks, tabs and line ends. For an all-blank text, find_first_not_of gives npos,
  // the min turns that into the size, and the result is empty, so the severity is none.
  std::string folded = text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "warning" is tested first, so a text holding both words, like "fatal and warning", is a
  // warning, not fatal.
  m_severity = folded.find("warning") != std::string::npos ? QX_SMOKE_WARNING
               : folded.find("fatal") != std::string::npos ? QX_SMOKE_FATAL
                                                           : QX_SMOKE_NONE;
}

void CQXSmokeResults::SetKeyword(const std::string& keyword) {
  m_keyword = keyword.c_str();
  // Every flag is computed again, so setting a later keyword clears the flags of the one before.
  m_isCurrent = InTable(keyword, kCurrentKeywords);
  m_isPower = InTable(keyword, kPowerKeywords);
  m_isTemperature = InTable(keyword, kTemperatureKeywords);
  m_isVoltage = InTable(keyword, kVoltageKeywords);
}

CString CQXSmokeResults::FormatStatusMessage() const {
  CString component;
  component.LoadString(kComponentString);
  CString parameter;
  parameter.LoadString(kParameterString);
  // Both labels come from the string table by resource id. Tabs inside the status text become
  // blanks only after the whole line is joined.
  CString text = component + ": " + m_refDes + ", " + parameter + ": " + m_keyword + "\n" + m_statusText;
  text.Replace('\t', ' ');
  return text;
}
