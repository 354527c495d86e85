#pragma once
// VARIANT: a value of one of the automation types, tagged by its VARTYPE.
// A VARIANT owns what it holds (a BSTR, an interface reference) unless it is
// VT_BYREF, which points at a value someone else owns. The types here are
// the ones the program's dispatch members and the bus carry.

#include <string>
#include <string_view>

#include "platform/com/types/Dispatch.h"

using VARTYPE = USHORT;
using VARIANT_BOOL = SHORT;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,  // only with VT_BYREF
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// VariantChangeType flags.
#define VARIANT_NOVALUEPROP 0x01u
#define VARIANT_ALPHABOOL 0x02u  // booleans become "True" and "False", not "-1" and "0"

struct tagVARIANT {
  VARTYPE vt = VT_EMPTY;
  WORD wReserved1 = 0;
  WORD wReserved2 = 0;
  WORD wReserved3 = 0;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    void* byref;
  };
  tagVARIANT() : llVal(0) {}
};
using LPVARIANT = VARIANT*;
using LPVARIANTARG = VARIANTARG*;

void VariantInit(VARIANTARG* value);
// Frees what the value owns and leaves it VT_EMPTY; DISP_E_BADVARTYPE for a
// type this model does not have.
HRESULT VariantClear(VARIANTARG* value);
// A deep copy: texts are copied, interfaces get a reference; a VT_BYREF
// value copies the pointer.
HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source);
// As VariantCopy, but a VT_BYREF source gives a copy of the value it points at.
HRESULT VariantCopyInd(VARIANT* target, const VARIANTARG* source);
// Converts source (read through VT_BYREF) to type into target, which may be
// source itself. Numbers are read and written in the C locale; a number out
// of the target's range is DISP_E_OVERFLOW, anything that cannot become the
// type DISP_E_TYPEMISMATCH; target is unchanged on failure.
HRESULT VariantChangeType(VARIANTARG* target, const VARIANTARG* source, USHORT flags, VARTYPE type);

namespace corvant::com {

// Whether the model knows the type (with or without VT_BYREF).
bool IsKnownVarType(VARTYPE type);

// A VARIANT that frees what it holds when it goes.
class Variant {
 public:
  Variant() = default;
  explicit Variant(LONG value);
  explicit Variant(SHORT value);
  explicit Variant(double value);
  explicit Variant(bool value);
  // VT_BSTR with the UTF-8 text.
  explicit Variant(std::string_view text);
  explicit Variant(const char* text) : Variant(std::string_view(text)) {}
  // Takes over what value holds and leaves it VT_EMPTY.
  static Variant Adopt(VARIANT& value);
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant other) noexcept;
  ~Variant();

  VARIANT* get() { return &value_; }
  const VARIANT* get() const { return &value_; }
  const VARIANT& operator*() const { return value_; }
  VARTYPE Type() const { return value_.vt; }
  // The text of a VT_BSTR value, UTF-8.
  std::string Text() const;

 private:
  VARIANT value_;
};

}  // namespace corvant::com
