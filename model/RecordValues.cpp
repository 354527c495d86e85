/*
 * Implements the value rules shared by the records. Numbers are built with 14 digits, and FLT_MIN
 * marks an unset number. Text setters turn null into empty. A byte-wide flag is accessed inside a
 * 32-bit field, and severity codes are mapped both ways between the server and the records.
 */
#include "model/RecordValues.h"

#include <cfloat>

#include "platform/win32/TextBuffer.h"

namespace corvant::model {

// FLT_MIN, widened to double, is the marker that the exchange code compares against to tell an
// unset number from a given one.
CZWDoubleEx UnsetNumber() { return CZWDoubleEx(static_cast<double>(FLT_MIN), kRecordDigits); }

void AssignNumberFromText(CZWDoubleEx& field, const char* text) { field = CZWDoubleEx(text, kRecordDigits); }

CString SavedNumberText(const CZWDoubleEx& number) {
  // An unset number has empty text, so it saves as empty rather than as the marker's digits.
  if (number.FormatText().IsEmpty()) return CString();
  return CString(number.FormatSignificant(kRecordDigits));
}

void AssignText(CString& field, const char* text) { field = text ? text : ""; }

void AssignLowerText(CString& field, const char* text) {
  AssignText(field, text);
  field.MakeLower();
}

void AssignLowByte(std::int32_t& field, BYTE value) {
  const auto bits = static_cast<std::uint32_t>(field);
  // Example: a field of 0x12345678 given value 1 becomes 0x12345601, and the upper three bytes
  // survive.
  field = static_cast<std::int32_t>((bits & ~std::uint32_t{0xFF}) | value);
}

BYTE LowByte(std::int32_t field) { return static_cast<BYTE>(static_cast<std::uint32_t>(field) & 0xFFu); }

// Codes already in record form pass through, so a code read back from a record is kept.
int SeverityFromServer(int code) {
  switch (code) {
    case 2:
      return kStatusWarning;
    case 3:
    case 4:
    case 5:
      return kStatusError;
    case kStatusOk:
    case kStatusNote:
    case kStatusWarning:
    case kStatusError:
      return code;
    default:
      return kStatusOk;
  }
}

// Round trip: 4096 -> 2 -> 4096 and 8192 -> 3 -> 8192, but 2048 -> 1 -> 1024, so a note comes back
// as ok.
int SeverityForServer(int storedCode, bool raw) {
  if (raw) return storedCode;
  if (storedCode == kStatusWarning) return 2;
  if (storedCode == kStatusError) return 3;
  return 1;
}

CString LoadRecordString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool EqualNoCase(const char* a, const char* b) {
  return corvant::platform::EqualsNoCase(a ? a : "", b ? b : "");
}

}  // namespace corvant::model
