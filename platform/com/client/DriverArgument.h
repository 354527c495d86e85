#pragma once
// How COleDispatchDriver turns the program's C++ values into the arguments
// of a dispatch call and the call's result back into C++ values. Each
// argument is checked against the type its parameter-info byte names before
// anything is called; a value that does not fit is DISP_E_TYPEMISMATCH (or
// DISP_E_OVERFLOW), never a misread.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/com/types/Variant.h"

namespace corvant::com::driver {

// One argument as it is handed over, with what goes back after the call for
// an out argument.
class Argument {
 public:
  Argument() = default;
  ~Argument();
  Argument(const Argument&) = delete;
  Argument& operator=(const Argument&) = delete;

  template <class T>
  HRESULT Prepare(VARTYPE declared, T&& value);

  VARIANT& Value() { return value_; }
  // After a successful call: the out value goes to the caller's variable.
  void WriteBack() {
    if (writeBack_) writeBack_(storage_);
  }

 private:
  HRESULT ByValue(VARTYPE declared, Variant given);
  // A reference to storage of the declared type, filled from current (the
  // caller's variable, in and out); target is null for a null pointer.
  HRESULT ByReference(VARTYPE declared, VARTYPE base, const void* target, Variant current,
                      std::function<void(VARIANT&)> writeBack);

  VARIANT value_;
  VARIANT storage_;
  std::function<void(VARIANT&)> writeBack_;
};

template <class T>
HRESULT Argument::Prepare(VARTYPE declared, T&& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    return ByValue(declared, Variant(value));
  } else if constexpr (std::is_integral_v<V>) {
    VARIANT wide;
    wide.vt = VT_I8;
    wide.llVal = static_cast<LONGLONG>(value);
    if constexpr (std::is_unsigned_v<V>) {
      if (value > static_cast<V>(INT64_MAX)) return DISP_E_OVERFLOW;
    }
    return ByValue(declared, Variant::Adopt(wide));
  } else if constexpr (std::is_floating_point_v<V>) {
    return ByValue(declared, Variant(static_cast<double>(value)));
  } else if constexpr (std::is_same_v<V, VARIANT>) {
    if (declared != VT_VARIANT) return DISP_E_TYPEMISMATCH;
    Variant copy;
    HRESULT hr = VariantCopyInd(copy.get(), &value);
    return FAILED(hr) ? hr : ByValue(declared, std::move(copy));
  } else if constexpr (std::is_same_v<V, LONG*> || std::is_same_v<V, long*>) {
    return ByReference(declared, VT_I4, value, Variant(static_cast<LONG>(value ? *value : 0)),
                       [value](VARIANT& out) { *value = out.lVal; });
  } else if constexpr (std::is_same_v<V, std::string*>) {
    return ByReference(declared, VT_BSTR, value, Variant(value ? std::string_view(*value) : std::string_view()),
                       [value](VARIANT& out) { *value = BstrText(out.bstrVal); });
  } else if constexpr (std::is_convertible_v<T, const char*>) {
    const char* text = value;
    return ByValue(declared, Variant(text ? std::string_view(text) : std::string_view()));
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return ByValue(declared, Variant(std::string_view(value)));
  } else {
    static_assert(sizeof(V) == 0, "no automation type for this argument");
  }
}

// Whether a result variable of type R takes a result of type declared.
template <class R>
bool ResultFits(VARTYPE declared) {
  if constexpr (std::is_same_v<R, std::nullptr_t>) return declared == VT_EMPTY;
  else if constexpr (std::is_same_v<R, LONG*> || std::is_same_v<R, long*>) return declared == VT_I4 || declared == VT_BOOL;
  else if constexpr (std::is_same_v<R, SHORT*>) return declared == VT_I2;
  else if constexpr (std::is_same_v<R, double*>) return declared == VT_R8;
  else if constexpr (std::is_same_v<R, bool*>) return declared == VT_BOOL;
  else if constexpr (std::is_same_v<R, std::string*>) return declared == VT_BSTR;
  else static_assert(sizeof(R) == 0, "no automation type for this result");
}

// Stores a result already converted to the declared type.
template <class R>
void StoreResult(VARIANT& result, R target) {
  if constexpr (std::is_same_v<R, std::nullptr_t>) {
    return;
  } else if constexpr (std::is_same_v<R, LONG*> || std::is_same_v<R, long*>) {
    *target = result.vt == VT_BOOL ? (result.boolVal ? TRUE : FALSE) : result.lVal;
  } else if constexpr (std::is_same_v<R, SHORT*>) {
    *target = result.iVal;
  } else if constexpr (std::is_same_v<R, double*>) {
    *target = result.dblVal;
  } else if constexpr (std::is_same_v<R, bool*>) {
    *target = result.boolVal != VARIANT_FALSE;
  } else if constexpr (std::is_same_v<R, std::string*>) {
    *target = BstrText(result.bstrVal);
  }
}

}  // namespace corvant::com::driver
