#pragma once
// The rules that every analysis record follows when it stores a value: how a
// text becomes an engineering number, how names are normalised, how a status
// code travels between the records and the analysis server, and the texts
// the records start with.

#include <cstdint>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/String.h"
#include "platform/win32/WinDef.h"

namespace corvant::model {

// Every engineering number a record holds keeps 14 significant digits.
inline constexpr int kRecordDigits = 14;

// Record status codes.
inline constexpr int kStatusOk = 1024;
inline constexpr int kStatusNote = 2048;
inline constexpr int kStatusWarning = 4096;
inline constexpr int kStatusError = 8192;

// The smallest and largest value a settings range allows until the server
// sends its own limits: the negative of the smallest normal double (not the
// most negative double) and the largest double.
inline constexpr double kRangeFloor = -2.2250738585072014e-308;
inline constexpr double kRangeCeiling = 1.7976931348623157e308;

// String-table texts of the records.
inline constexpr UINT IDS_QX_OKAY = 2300;

// A number with 14 digits that holds the unset value and shows as empty text.
CZWDoubleEx UnsetNumber();

// The number setter of every record: the text is read as an engineering
// number with 14 digits and the capital-M-means-mega flag off, and every part
// of that number (value, scale, unit, digits, flags, cached text) replaces
// the field. A text that is not a number leaves the field unset.
void AssignNumberFromText(CZWDoubleEx& field, const char* text);
// The text a worked-out number is saved as: its 14 significant digits, no
// more, with its scale suffix and unit ("99.74%", "306.89507920078m"), so
// that it reads as the number shown and not as the binary fraction that
// holds it (99.73999999999999%). Empty for an unset number.
CString SavedNumberText(const CZWDoubleEx& number);
// A null text stores the empty text.
void AssignText(CString& field, const char* text);
// Simulation-profile names and the parametric plotter's names are kept
// lower-cased.
void AssignLowerText(CString& field, const char* text);

// A flag that lives in a 32-bit field but is set through a byte: only the
// lowest byte changes, and the getter reads only that byte.
void AssignLowByte(std::int32_t& field, BYTE value);
BYTE LowByte(std::int32_t field);

// The server speaks of 1 ok, 2 warning and 3 to 5 error; the records keep
// 1024, 2048, 4096 and 8192. Any code the records do not know is ok.
int SeverityFromServer(int code);
// raw: the stored code; otherwise the server's term (4096 -> 2, 8192 -> 3,
// anything else -> 1).
int SeverityForServer(int storedCode, bool raw);

// The string-table text, empty when the table has none.
CString LoadRecordString(UINT id);

// ASCII letters compared without case; a null text counts as empty.
bool EqualNoCase(const char* a, const char* b);

}  // namespace corvant::model
