// VariantChangeType: the conversions between the automation types that the
// dispatch layer applies to every argument, so a client may pass "5" or 5.0
// where a member takes a long, and a long where it takes a text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

#include "platform/com/types/Variant.h"
#include "platform/win32/TextBuffer.h"

namespace {

using corvant::com::AllocBstr;
using corvant::com::BstrText;
using corvant::platform::EqualsNoCase;

// A number read from a value: signed, unsigned (only above the signed range) or real.
using Number = std::variant<std::int64_t, std::uint64_t, double>;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text as a number, whitespace around it allowed; integers stay exact.
HRESULT ParseNumber(std::string_view text, Number* number) {
  text = Trim(text);
  // std::from_chars accepts no leading '+', so one is dropped here; a lone "+" is then empty and
  // fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return DISP_E_TYPEMISMATCH;
  const char* end = text.data() + text.size();
  std::int64_t integer = 0;
  // The signed integer is tried first so that whole numbers stay exact; a parse counts only if it
  // consumes the whole text, so "5.0" stops at '.' and falls through to the real.
  auto [intEnd, intError] = std::from_chars(text.data(), end, integer);
  if (intEnd == end && intError == std::errc()) {
    *number = integer;
    return S_OK;
  }
  // Reached for integers above the int64 range, such as "18446744073709551615"; from_chars rejects
  // a '-' for unsigned types, so negatives never land here.
  std::uint64_t unsignedInteger = 0;
  auto [uintEnd, uintError] = std::from_chars(text.data(), end, unsignedInteger);
  if (uintEnd == end && uintError == std::errc()) {
    *number = unsignedInteger;
    return S_OK;
  }
  double real = 0;
  // The general format takes decimals and exponents ("1e3" is 1000.0) and also "inf" and "nan";
  // ToInteger later turns those two into DISP_E_OVERFLOW.
  auto [realEnd, realError] = std::from_chars(text.data(), end, real);
  // The end is checked before the error, so text with anything left over is a mismatch even when
  // its number part is out of range.
  if (realEnd != end) return DISP_E_TYPEMISMATCH;
  // A value like "1e400" parses in full but has no double, so it overflows rather than
  // mismatching.
  if (realError == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (realError != std::errc()) return DISP_E_TYPEMISMATCH;
  *number = real;
  return S_OK;
}

// The number a value stands for; texts are read, booleans are -1 and 0.
HRESULT ReadNumber(const VARIANT& value, Number* number) {
  // Every integer type widens into int64, which keeps the rule that the uint64 alternative only
  // holds values above INT64_MAX.
  switch (value.vt) {
    case VT_EMPTY: *number = std::int64_t{0}; return S_OK;
    case VT_I2: *number = std::int64_t{value.iVal}; return S_OK;
    case VT_I4: *number = std::int64_t{value.lVal}; return S_OK;
    case VT_I8: *number = std::int64_t{value.llVal}; return S_OK;
    case VT_UI1: *number = std::int64_t{value.bVal}; return S_OK;
    case VT_UI2: *number = std::int64_t{value.uiVal}; return S_OK;
    case VT_UI4: *number = std::int64_t{value.ulVal}; return S_OK;
    case VT_UI8:
      // Only VT_UI8 can exceed INT64_MAX; it goes to the unsigned alternative so no value wraps to
      // a negative.
      if (value.ullVal > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        *number = std::uint64_t{value.ullVal};
      } else {
        *number = static_cast<std::int64_t>(value.ullVal);
      }
      return S_OK;
    case VT_R8: *number = value.dblVal; return S_OK;
    // Any nonzero boolVal, not only VARIANT_TRUE, reads as -1.
    case VT_BOOL: *number = std::int64_t{value.boolVal ? -1 : 0}; return S_OK;
    case VT_BSTR: return ParseNumber(BstrText(value.bstrVal), number);
    // Types without a case here, such as dates or currency, are a mismatch.
    default: return DISP_E_TYPEMISMATCH;
  }
}

// An integer in [low, high]; reals are rounded half to even, as automation does.
template <class T>
HRESULT ToInteger(const Number& number, T* out) {
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  if (auto* real = std::get_if<double>(&number)) {
    if (!std::isfinite(*real)) return DISP_E_OVERFLOW;
    // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4,
    // -0.5 gives -0.
    const double rounded = std::nearbyint(*real);
    // The upper bound is high + 1 built as an exact power of two, because high itself may not fit
    // a double (INT64_MAX converts up to 2^63). For int32: high / 2 + 1 is 1073741824, doubled
    // 2147483648, so 2147483647.4 fits and 2147483647.5 (rounding to 2147483648) overflows.
    if (rounded < static_cast<double>(low) || rounded >= std::ldexp(static_cast<double>(high / 2 + 1), 1))
      return DISP_E_OVERFLOW;
    *out = static_cast<T>(rounded);
    return S_OK;
  }
  if (auto* unsignedValue = std::get_if<std::uint64_t>(&number)) {
    // Since this alternative is always above INT64_MAX, only a uint64 target can take it.
    if (*unsignedValue > static_cast<std::uint64_t>(high)) return DISP_E_OVERFLOW;
    *out = static_cast<T>(*unsignedValue);
    return S_OK;
  }
  const std::int64_t value = std::get<std::int64_t>(number);
  if constexpr (std::is_signed_v<T>) {
    if (value < static_cast<std::int64_t>(low) || value > static_cast<std::int64_t>(high)) return DISP_E_OVERFLOW;
  } else {
    // Negative values never fit an unsigned target: -1 to VT_UI4 overflows instead of wrapping.
    if (value < 0 || static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(high)) return DISP_E_OVERFLOW;
  }
  *out = static_cast<T>(value);
  return S_OK;
}

double ToReal(const Number& number) {
  // Integers beyond 2^53 may lose their lowest digits in the double.
  return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

bool IsNonZero(const Number& number) {
  return std::visit([](auto value) { return value != 0; }, number);
}

std::string NumberText(const Number& number) {
  char text[40];
  // 40 bytes hold the longest result: a signed int64 needs 20, and a double's shortest round-trip
  // form (e.g. "-2.2250738585072014e-308") needs 24.
  auto result = std::visit([&](auto value) { return std::to_chars(text, text + sizeof text, value); }, number);
  return std::string(text, result.ptr);
}

HRESULT ToText(const VARIANT& value, USHORT flags, BSTR* out) {
  std::string text;
  // Booleans are handled before ReadNumber so that VARIANT_ALPHABOOL can choose words over the
  // numbers -1 and 0.
  if (value.vt == VT_BOOL) {
    if (flags & VARIANT_ALPHABOOL) {
      text = value.boolVal ? "True" : "False";
    } else {
      text = value.boolVal ? "-1" : "0";
    }
  } else if (value.vt == VT_EMPTY) {
    text.clear();
  } else {
    Number number;
    if (HRESULT hr = ReadNumber(value, &number); FAILED(hr)) return hr;
    text = NumberText(number);
  }
  *out = AllocBstr(text);
  // A null result from AllocBstr is reported as out of memory.
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ToBool(const VARIANT& value, VARIANT_BOOL* out) {
  // Only texts get the words "true" and "false", in any case and with spaces around; other texts
  // go on to be read as numbers, so "0" is false, "2" is true and "yes" is a mismatch.
  if (value.vt == VT_BSTR) {
    const std::string text(Trim(BstrText(value.bstrVal)));
    if (EqualsNoCase(text, "true")) {
      *out = VARIANT_TRUE;
      return S_OK;
    }
    if (EqualsNoCase(text, "false")) {
      *out = VARIANT_FALSE;
      return S_OK;
    }
  }
  Number number;
  if (HRESULT hr = ReadNumber(value, &number); FAILED(hr)) return hr;
  *out = IsNonZero(number) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ToInterface(const VARIANT& value, VARTYPE type, VARIANT* out) {
  // An empty value has no interface to give, so its source stays null.
  IUnknown* source = value.vt == VT_DISPATCH ? value.pdispVal : value.vt == VT_UNKNOWN ? value.punkVal : nullptr;
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN && value.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
  out->vt = type;
  if (!source) return S_OK;
  // IDispatch derives from IUnknown, so an IUnknown target takes either pointer as it is, with one
  // more reference for the copy it now holds.
  if (type == VT_UNKNOWN) {
    source->AddRef();
    out->punkVal = source;
    return S_OK;
  }
  void* dispatch = nullptr;
  // Only a VT_UNKNOWN source reaches here; QueryInterface either adds the reference held by out or
  // fails as a type mismatch.
  if (FAILED(source->QueryInterface(IID_IDispatch, &dispatch))) return DISP_E_TYPEMISMATCH;
  out->pdispVal = static_cast<IDispatch*>(dispatch);
  return S_OK;
}

// value is never VT_BYREF here and never of the target type.
HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT* out) {
  // Null and error values never convert, in either direction.
  if (value.vt == VT_NULL || value.vt == VT_ERROR || type == VT_NULL || type == VT_ERROR) return DISP_E_TYPEMISMATCH;
  // Interface targets come before the check below so that interface-to-interface conversions reach
  // ToInterface.
  if (type == VT_DISPATCH || type == VT_UNKNOWN) return ToInterface(value, type, out);
  // An interface converts to nothing but another interface.
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  if (type == VT_BSTR) {
    out->vt = VT_BSTR;
    return ToText(value, flags, &out->bstrVal);
  }
  if (type == VT_BOOL) {
    out->vt = VT_BOOL;
    return ToBool(value, &out->boolVal);
  }
  Number number;
  // Every target left is numeric, so the source is read as a Number once and then narrowed.
  if (HRESULT hr = ReadNumber(value, &number); FAILED(hr)) return hr;
  out->vt = type;
  switch (type) {
    case VT_I2: return ToInteger(number, &out->iVal);
    case VT_I4: return ToInteger(number, &out->lVal);
    case VT_I8: return ToInteger(number, &out->llVal);
    case VT_UI1: return ToInteger(number, &out->bVal);
    case VT_UI2: return ToInteger(number, &out->uiVal);
    case VT_UI4: return ToInteger(number, &out->ulVal);
    case VT_UI8: return ToInteger(number, &out->ullVal);
    case VT_R8: out->dblVal = ToReal(number); return S_OK;
    // Any other target type gets DISP_E_BADVARTYPE, even after its source was read.
    default: return DISP_E_BADVARTYPE;
  }
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* target, const VARIANTARG* source, USHORT flags, VARTYPE type) {
  if (!target || !source) return E_INVALIDARG;
  if ((type & VT_BYREF) || type == VT_VARIANT || !corvant::com::IsKnownVarType(type) ||
      !corvant::com::IsKnownVarType(source->vt))
    return DISP_E_BADVARTYPE;
  VARIANT value;
  // VariantCopyInd gives an owned copy with any VT_BYREF followed, which is what Convert requires.
  if (HRESULT hr = VariantCopyInd(&value, source); FAILED(hr)) return hr;
  VARIANT converted;
  HRESULT hr = S_OK;
  if (value.vt == type) {
    // Ownership of the copy moves to converted and value becomes VT_EMPTY, so nothing is freed
    // twice.
    converted = std::exchange(value, VARIANT());
  } else {
    hr = Convert(value, flags, type, &converted);
    // The copy is freed whether or not the conversion worked; on failure target is left untouched.
    VariantClear(&value);
  }
  if (FAILED(hr)) {
    VariantClear(&converted);
    return hr;
  }
  // Cleared only now: target may be source, which value was read from.
  VariantClear(target);
  *target = converted;
  return S_OK;
}
