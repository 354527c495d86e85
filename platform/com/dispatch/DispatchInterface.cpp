#include "platform/com/dispatch/DispatchInterface.h"

#include <exception>

#include "platform/com/types/Utf16.h"
#include "platform/win32/TextBuffer.h"

namespace corvant::com {

namespace {

using platform::EqualsNoCase;

// The converted arguments of one call, freed when the call is over.
class ConvertedArguments {
 public:
  explicit ConvertedArguments(size_t count) : values_(count), pointers_(count, nullptr) {}
  ~ConvertedArguments() {
    for (VARIANT& value : values_) VariantClear(&value);
  }
  ConvertedArguments(const ConvertedArguments&) = delete;
  ConvertedArguments& operator=(const ConvertedArguments&) = delete;

  // Makes argument i from the caller's value; declared is the parameter's type.
  HRESULT Set(size_t i, VARIANT& actual, VARTYPE declared) {
    if (declared & VT_BYREF) {
      // An out parameter writes to the caller's own variable, so it must be
      // exactly that variable's type.
      if (actual.vt != declared) return DISP_E_TYPEMISMATCH;
      pointers_[i] = &actual;
      return S_OK;
    }
    HRESULT hr = declared == VT_VARIANT ? VariantCopyInd(&values_[i], &actual)
                                        : VariantChangeType(&values_[i], &actual, 0, declared);
    if (FAILED(hr)) return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    pointers_[i] = &values_[i];
    return S_OK;
  }

  VARIANT* const* Pointers() const { return pointers_.data(); }

 private:
  std::vector<VARIANT> values_;
  std::vector<VARIANT*> pointers_;
};

void FillException(EXCEPINFO* exception, const std::string& source, const char* what) {
  if (!exception) return;
  ClearExcepInfo(exception);
  exception->scode = E_FAIL;
  exception->bstrSource = AllocBstr(source);
  exception->bstrDescription = AllocBstr(what);
}

}  // namespace

DispatchInterface::DispatchInterface(std::string name, const IID& iid, std::vector<DispatchMember> members)
    : name_(std::move(name)), iid_(iid), members_(std::move(members)) {}

const DispatchMember* DispatchInterface::FindMember(DISPID id) const {
  for (const DispatchMember& member : members_)
    if (member.description.id == id) return &member;
  return nullptr;
}

const DispatchMember* DispatchInterface::FindMember(std::string_view name) const {
  for (const DispatchMember& member : members_)
    if (EqualsNoCase(member.description.name, name)) return &member;
  return nullptr;
}

HRESULT DispatchInterface::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return E_INVALIDARG;
  const DispatchMember* member = FindMember(Utf8FromUtf16(names[0]));
  if (!member) return DISP_E_UNKNOWNNAME;
  ids[0] = member->description.id;
  HRESULT hr = S_OK;
  const auto& params = member->description.params;
  for (UINT i = 1; i < count; ++i) {
    const std::string name = names[i] ? Utf8FromUtf16(names[i]) : std::string();
    for (size_t p = 0; p < params.size(); ++p)
      if (EqualsNoCase(params[p].name, name)) ids[i] = static_cast<DISPID>(p);
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT DispatchInterface::Invoke(AutomationObject& object, DISPID id, WORD flags, DISPPARAMS* params,
                                  VARIANT* result, EXCEPINFO* exception, UINT* argError) const {
  const DispatchMember* member = FindMember(id);
  if (!member || !(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none;
  if (!params) params = &none;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  const auto& declared = member->description.params;
  if (params->cArgs != declared.size()) return DISP_E_BADPARAMCOUNT;
  if (params->cArgs > 0 && !params->rgvarg) return E_INVALIDARG;

  ConvertedArguments args(declared.size());
  for (size_t i = 0; i < declared.size(); ++i) {
    // The caller's arguments come last one first.
    const UINT position = params->cArgs - 1 - static_cast<UINT>(i);
    if (HRESULT hr = args.Set(i, params->rgvarg[position], declared[i].type); FAILED(hr)) {
      if (argError) *argError = position;
      return hr;
    }
  }
  VARIANT value;
  HRESULT hr = S_OK;
  try {
    hr = member->call(object, args.Pointers(), &value);
  } catch (const std::exception& error) {
    // Member code reports its failures; this only keeps a fault from
    // reaching the caller, which may be another program.
    VariantClear(&value);
    FillException(exception, name_, error.what());
    return DISP_E_EXCEPTION;
  }
  if (FAILED(hr)) {
    VariantClear(&value);
    return hr;
  }
  if (result) {
    VariantClear(result);
    *result = value;
  } else {
    VariantClear(&value);
  }
  return S_OK;
}

const DispatchInterface& EmptyDispatchInterface() {
  static const DispatchInterface empty("", IID_NULL, {});
  return empty;
}

}  // namespace corvant::com
