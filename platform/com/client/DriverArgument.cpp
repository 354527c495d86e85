/*
 * Releases an argument and fills it in one of two ways: by value, converted to the declared type,
 * or by reference, pointing at storage_ that holds the caller's current value.
 */
#include "platform/com/client/DriverArgument.h"

namespace corvant::com::driver {

Argument::~Argument() {
  // A by-reference value_ only points into storage_, so only storage_ is cleared.
  if (!(value_.vt & VT_BYREF)) VariantClear(&value_);
  VariantClear(&storage_);
}

HRESULT Argument::ByValue(VARTYPE declared, Variant given) {
  if (declared & VT_BYREF) return DISP_E_TYPEMISMATCH;
  if (declared == VT_VARIANT) {
    value_ = *given.get();
    *given.get() = VARIANT();
    return S_OK;
  }
  return VariantChangeType(&value_, given.get(), 0, declared);
}

HRESULT Argument::ByReference(VARTYPE declared, VARTYPE base, const void* target, Variant current,
                              std::function<void(VARIANT&)> writeBack) {
  if (declared != (VT_BYREF | base)) return DISP_E_TYPEMISMATCH;
  value_.vt = declared;
  if (!target) return S_OK;
  storage_ = *current.get();
  *current.get() = VARIANT();
  // Pointing at the start of the union serves every base type, because each member begins there.
  value_.byref = &storage_.llVal;
  writeBack_ = std::move(writeBack);
  return S_OK;
}

}  // namespace corvant::com::driver
