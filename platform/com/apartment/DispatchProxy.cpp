/*
 * Lets one apartment use an automation object that lives in another. LendDispatch keeps the object
 * as a stub in the owner's apartment and hands out a DispatchProxy bound to the owner and the
 * client's thread. The proxy turns GetIDsOfNames and Invoke into work run on the owner's thread
 * through CallAcrossApartments. InvokeRecord carries one Invoke across: it copies the arguments,
 * runs the real call on the owner's thread, lends any returned interface as a further proxy, and
 * writes results back on the client's thread. When the last proxy reference goes, GiveBack posts a
 * housekeeping call that removes the stub.
 */
#include "platform/com/apartment/DispatchProxy.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/com/apartment/OutgoingCall.h"
#include "platform/com/dispatch/ProxyDispatch.h"
#include "platform/com/types/Variant.h"
#include "platform/win32/Thread.h"

namespace corvant::com {

namespace {

bool IsInterface(VARTYPE type) {
  // The VT_BYREF and VT_ARRAY flags are masked off, so a reference to an interface counts as an
  // interface too.
  const VARTYPE base = type & VT_TYPEMASK;
  return base == VT_DISPATCH || base == VT_UNKNOWN;
}

// Bytes written back for a by-reference scalar. Any type not listed writes 8 bytes, the size of
// the llVal slot.
size_t ValueSize(VARTYPE base) {
  switch (base) {
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_ERROR: return 4;
    case VT_UI1: return 1;
    case VT_BSTR: return sizeof(BSTR);
    default: return 8;
  }
}

// One Invoke as it travels: copies of the caller's arguments (and of what its
// references point at), and what comes back.
class InvokeRecord {
 public:
  InvokeRecord(DISPID member, WORD flags, bool wantResult) : member_(member), flags_(flags), wantResult_(wantResult) {}
  ~InvokeRecord() {
    // storage_ owns the copies behind by-reference arguments. args_ entries with VT_BYREF only
    // point into storage_, so they are not cleared themselves.
    for (VARIANT& value : storage_) VariantClear(&value);
    for (VARIANT& value : args_)
      if (!(value.vt & VT_BYREF)) VariantClear(&value);
    VariantClear(&result_);
    ClearExcepInfo(&exception_);
  }
  InvokeRecord(const InvokeRecord&) = delete;
  InvokeRecord& operator=(const InvokeRecord&) = delete;

  // Copies the caller's parameters; on failure, argError names the argument.
  HRESULT CopyIn(const DISPPARAMS& params, UINT* argError) {
    if (params.cArgs > 0 && !params.rgvarg) return E_INVALIDARG;
    if (params.cNamedArgs > 0 && !params.rgdispidNamedArgs) return E_INVALIDARG;
    // Both vectors are sized before any pointer into storage_ is taken; a later resize would move
    // what args_ points at.
    args_.resize(params.cArgs);
    storage_.resize(params.cArgs);
    named_.assign(params.rgdispidNamedArgs, params.rgdispidNamedArgs + params.cNamedArgs);
    for (UINT i = 0; i < params.cArgs; ++i) {
      const VARIANT& arg = params.rgvarg[i];
      if (!IsKnownVarType(arg.vt)) return DISP_E_BADVARTYPE;
      // Interface arguments, direct or behind a reference, are refused with their index in
      // argError. Only copied values cross to the owner.
      if (IsInterface(arg.vt)) {
        if (argError) *argError = i;
        return DISP_E_TYPEMISMATCH;
      }
      if (!(arg.vt & VT_BYREF)) {
        if (HRESULT hr = VariantCopy(&args_[i], &arg); FAILED(hr)) return hr;
        continue;
      }
      // A by-reference argument keeps its type but points at a copy in storage_. A null reference
      // is passed on as null.
      args_[i].vt = arg.vt;
      if (!arg.byref) continue;
      if (HRESULT hr = VariantCopyInd(&storage_[i], &arg); FAILED(hr)) return hr;
      if (IsInterface(storage_[i].vt)) {
        if (argError) *argError = i;
        return DISP_E_TYPEMISMATCH;
      }
      // VT_BYREF|VT_VARIANT points at the whole copied VARIANT. Any other type points at llVal,
      // which shares the union's offset with every value member.
      args_[i].byref = (arg.vt & VT_TYPEMASK) == VT_VARIANT ? static_cast<void*>(&storage_[i])
                                                             : static_cast<void*>(&storage_[i].llVal);
    }
    return S_OK;
  }

  // On the owner's thread.
  HRESULT Invoke(IDispatch* object, DWORD clientThread) {
    // DISPPARAMS field order: argument array, named ids, then the two counts.
    DISPPARAMS params{args_.data(), named_.data(), static_cast<UINT>(args_.size()), static_cast<UINT>(named_.size())};
    HRESULT hr = object->Invoke(member_, IID_NULL, LOCALE_USER_DEFAULT, flags_, &params,
                                wantResult_ ? &result_ : nullptr, &exception_, &argError_);
    // A returned interface is swapped for a proxy lent from the owner's apartment to the client's
    // thread.
    if (SUCCEEDED(hr) && IsInterface(result_.vt)) hr = LendResult(clientThread);
    return hr;
  }

  // On the caller's thread, after the call ran: what the server wrote.
  void CopyOut(const DISPPARAMS& params, HRESULT hr, VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    // EXCEPINFO is copied only on DISP_E_EXCEPTION, and argError only for the three errors that
    // name an argument.
    if (hr == DISP_E_EXCEPTION && exception) CopyExcepInfo(exception, exception_);
    if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW || hr == DISP_E_PARAMNOTFOUND) && argError)
      *argError = argError_;
    // On failure, by-reference arguments and the result stay as the caller had them.
    if (FAILED(hr)) return;
    for (UINT i = 0; i < params.cArgs; ++i) {
      VARIANT& arg = params.rgvarg[i];
      if ((arg.vt & VT_BYREF) && arg.byref) WriteBack(arg, storage_[i]);
    }
    if (result) {
      // The caller's old result is cleared, then result_ is moved out and left empty so the
      // destructor does not free it.
      VariantClear(result);
      *result = std::exchange(result_, VARIANT());
    }
  }

 private:
  static void WriteBack(VARIANT& arg, VARIANT& value) {
    const VARTYPE base = arg.vt & VT_TYPEMASK;
    // VARIANT and BSTR targets are freed before the moved value replaces them. Other types are
    // copied byte for byte, for example 2 bytes for VT_I2.
    if (base == VT_VARIANT) {
      VariantClear(arg.pvarVal);
      *arg.pvarVal = std::exchange(value, VARIANT());
    } else if (base == VT_BSTR) {
      SysFreeString(*arg.pbstrVal);
      *arg.pbstrVal = std::exchange(value.bstrVal, nullptr);
      value.vt = VT_EMPTY;
    } else {
      std::memcpy(arg.byref, &value.llVal, ValueSize(base));
    }
  }

  HRESULT LendResult(DWORD clientThread) {
    IDispatch* dispatch = nullptr;
    // pdispVal and punkVal share storage. A null interface becomes a null VT_DISPATCH result.
    IUnknown* unknown = result_.vt == VT_DISPATCH ? result_.pdispVal : result_.punkVal;
    if (unknown && FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      VariantClear(&result_);
      return DISP_E_TYPEMISMATCH;
    }
    IDispatch* proxy = nullptr;
    // This runs on the owner's thread, so LendDispatch lends from the owner's apartment. The stub
    // takes its own reference, so the one from QueryInterface is released right after.
    HRESULT hr = dispatch ? LendDispatch(dispatch, IID_IDispatch, clientThread, &proxy) : S_OK;
    if (dispatch) dispatch->Release();
    VariantClear(&result_);
    if (FAILED(hr)) return hr;
    result_.vt = VT_DISPATCH;
    result_.pdispVal = proxy;
    return S_OK;
  }

  DISPID member_;
  WORD flags_;
  bool wantResult_;
  std::vector<VARIANT> args_;
  std::vector<VARIANT> storage_;
  std::vector<DISPID> named_;
  VARIANT result_;
  EXCEPINFO exception_;
  UINT argError_ = 0;
};

class DispatchProxy final : public ProxyDispatch {
 public:
  DispatchProxy(std::shared_ptr<Apartment> owner, DWORD stub, const IID& iid, DWORD clientThread)
      : ProxyDispatch(iid), owner_(std::move(owner)), stub_(stub), clientThread_(clientThread) {}

  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    // A proxy works only on the thread it was lent to.
    if (GetCurrentThreadId() != clientThread_) return RPC_E_WRONG_THREAD;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // Names and results travel in shared_ptrs, so the work, even if it runs after the caller
    // stopped waiting, never touches the caller's arrays. Ids are copied back afterwards, with
    // DISPID_UNKNOWN where nothing was written.
    auto copies = std::make_shared<std::vector<std::u16string>>();
    for (UINT i = 0; i < count; ++i) copies->emplace_back(names[i] ? names[i] : u"");
    auto found = std::make_shared<std::vector<DISPID>>(count, DISPID_UNKNOWN);
    const IID requested = riid;
    HRESULT hr = CallAcrossApartments(owner_, [owner = owner_, stub = stub_, copies, found, requested, lcid] {
      IDispatch* object = owner->FindStub(stub);
      // A stub already removed, for example because the owner closed, answers RPC_E_DISCONNECTED.
      if (!object) return RPC_E_DISCONNECTED;
      std::vector<LPOLESTR> pointers;
      for (std::u16string& name : *copies) pointers.push_back(name.data());
      return object->GetIDsOfNames(requested, pointers.data(), static_cast<UINT>(pointers.size()), lcid,
                                   found->data());
    });
    for (UINT i = 0; i < count; ++i) ids[i] = (*found)[i];
    return hr;
  }
  HRESULT Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    if (GetCurrentThreadId() != clientThread_) return RPC_E_WRONG_THREAD;
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    DISPPARAMS none;
    const DISPPARAMS& given = params ? *params : none;
    // Shared, so the record outlives a call the client stopped waiting for.
    auto record = std::make_shared<InvokeRecord>(member, flags, result != nullptr);
    if (HRESULT hr = record->CopyIn(given, argError); FAILED(hr)) return hr;
    HRESULT hr = CallAcrossApartments(owner_, [owner = owner_, stub = stub_, record, client = clientThread_] {
      IDispatch* object = owner->FindStub(stub);
      return object ? record->Invoke(object, client) : RPC_E_DISCONNECTED;
    });
    record->CopyOut(given, hr, result, exception, argError);
    return hr;
  }

 private:
  // The owner keeps the object until the last proxy reference goes.
  void GiveBack() override {
    // Copies are captured because the proxy is going away before the owner runs the call.
    auto owner = owner_;
    const DWORD stub = stub_;
    // Posted as housekeeping, so the owner's filter cannot turn it away; no finisher is needed.
    owner->Post(std::make_unique<IncomingCall>(
        clientThread_,
        [owner, stub] {
          owner->RemoveStub(stub);
          return S_OK;
        },
        nullptr, true));
  }

  std::shared_ptr<Apartment> owner_;
  DWORD stub_;
  DWORD clientThread_;
};

}  // namespace

HRESULT LendDispatch(IDispatch* object, REFIID iid, DWORD clientThread, IDispatch** proxy) {
  if (!proxy) return E_POINTER;
  *proxy = nullptr;
  std::shared_ptr<Apartment> owner = Apartment::Current();
  if (!owner) return CO_E_NOTINITIALIZED;
  // *proxy is already cleared, so each failure leaves it null.
  if (!object) return E_POINTER;
  *proxy = new DispatchProxy(owner, owner->AddStub(object), iid, clientThread);
  return S_OK;
}

}  // namespace corvant::com
