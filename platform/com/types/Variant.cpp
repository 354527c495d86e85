/*
 * Implements the VARIANT primitives for the types IsKnownVarType accepts, plus the owning Variant
 * wrapper. VariantClear frees only what a non-reference value owns. VariantCopy takes a fresh text
 * or reference before it replaces its target, and VariantCopyInd reads through VT_BYREF and passes
 * the plain value to VariantCopy. Variant's constructors fill the union directly, while its
 * copying, assignment and destruction go through VariantCopy and VariantClear.
 */
#include "platform/com/types/Variant.h"

#include <utility>

namespace corvant::com {

bool IsKnownVarType(VARTYPE type) {
  const VARTYPE base = type & VT_TYPEMASK;
  // Any bit outside the base type and VT_BYREF, such as 0x2000, makes the type unknown.
  if (type & ~(VT_TYPEMASK | VT_BYREF)) return false;
  switch (base) {
    // VT_EMPTY and VT_NULL carry no value, so a reference to one is refused, while VT_VARIANT is
    // accepted only as a reference.
    case VT_EMPTY:
    case VT_NULL:
      return !(type & VT_BYREF);
    case VT_VARIANT:
      return (type & VT_BYREF) != 0;
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
      return true;
    default:
      return false;
  }
}

}  // namespace corvant::com

void VariantInit(VARIANTARG* value) {
  if (value) *value = VARIANT();
}

HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  if (!corvant::com::IsKnownVarType(value->vt)) return DISP_E_BADVARTYPE;
  // The switch compares the whole vt, so a VT_BYREF value lands in default and frees nothing it
  // points at.
  switch (value->vt) {
    case VT_BSTR:
      SysFreeString(value->bstrVal);
      break;
    case VT_DISPATCH:
      if (value->pdispVal) value->pdispVal->Release();
      break;
    case VT_UNKNOWN:
      if (value->punkVal) value->punkVal->Release();
      break;
    default:
      break;
  }
  *value = VARIANT();
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source) {
  if (!target || !source) return E_INVALIDARG;
  if (target == source) return S_OK;
  if (!corvant::com::IsKnownVarType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    // On failure, target has not been touched yet.
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if (source->vt == VT_DISPATCH && source->pdispVal) {
    source->pdispVal->AddRef();
  } else if (source->vt == VT_UNKNOWN && source->punkVal) {
    source->punkVal->AddRef();
  }
  // The reference is taken before target is cleared, so if target held the same interface, its
  // count never reaches zero in between.
  VariantClear(target);
  *target = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANTARG* source) {
  if (!target || !source) return E_INVALIDARG;
  if (!(source->vt & VT_BYREF)) return VariantCopy(target, source);
  if (!source->byref) return E_INVALIDARG;
  const VARTYPE base = source->vt & VT_TYPEMASK;
  // The pointed-at VARIANT goes through VariantCopyInd again, so a chain of references is followed
  // down to a plain value.
  if (base == VT_VARIANT) return VariantCopyInd(target, source->pvarVal);
  VARIANT value;
  value.vt = base;
  switch (base) {
    case VT_I2: value.iVal = *source->piVal; break;
    case VT_I4: value.lVal = *source->plVal; break;
    case VT_R8: value.dblVal = *source->pdblVal; break;
    case VT_BSTR: value.bstrVal = *source->pbstrVal; break;
    case VT_DISPATCH: value.pdispVal = *source->ppdispVal; break;
    case VT_ERROR: value.scode = *source->pscode; break;
    case VT_BOOL: value.boolVal = *source->pboolVal; break;
    case VT_UNKNOWN: value.punkVal = *source->ppunkVal; break;
    case VT_UI1: value.bVal = *source->pbVal; break;
    case VT_UI2: value.uiVal = *source->puiVal; break;
    case VT_UI4: value.ulVal = *source->pulVal; break;
    case VT_I8: value.llVal = *source->pllVal; break;
    case VT_UI8: value.ullVal = *source->pullVal; break;
    default: return DISP_E_BADVARTYPE;
  }
  // value only borrows what the reference points at; the copy owns its own.
  VARIANT copy;
  HRESULT hr = VariantCopy(&copy, &value);
  // target keeps its old value when the copy fails.
  if (FAILED(hr)) return hr;
  VariantClear(target);
  *target = copy;
  return S_OK;
}

namespace corvant::com {

Variant::Variant(LONG value) {
  value_.vt = VT_I4;
  value_.lVal = value;
}

Variant::Variant(SHORT value) {
  value_.vt = VT_I2;
  value_.iVal = value;
}

Variant::Variant(double value) {
  value_.vt = VT_R8;
  value_.dblVal = value;
}

Variant::Variant(bool value) {
  value_.vt = VT_BOOL;
  value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::string_view text) {
  value_.vt = VT_BSTR;
  value_.bstrVal = AllocBstr(text);
}

Variant Variant::Adopt(VARIANT& value) {
  Variant adopted;
  // The source is left VT_EMPTY, so only the new Variant frees what it held.
  adopted.value_ = std::exchange(value, VARIANT());
  return adopted;
}

Variant::Variant(const Variant& other) { VariantCopy(&value_, &other.value_); }

Variant::Variant(Variant&& other) noexcept : value_(std::exchange(other.value_, VARIANT())) {}

// The previous value ends up in the parameter and is cleared when the parameter goes.
Variant& Variant::operator=(Variant other) noexcept {
  std::swap(value_, other.value_);
  return *this;
}

Variant::~Variant() { VariantClear(&value_); }

// Any other type, numbers included, gives an empty string rather than a conversion.
std::string Variant::Text() const { return value_.vt == VT_BSTR ? BstrText(value_.bstrVal) : std::string(); }

}  // namespace corvant::com
