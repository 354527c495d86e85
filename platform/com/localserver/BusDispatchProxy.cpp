/*
 * Builds a client-side IDispatch for an object served by another program over the bus. The
 * constructor turns the server's described members into a DispatchInterface without thunks, used
 * only for name lookup and checks. Invoke checks thread, member, flags and argument count,
 * converts in arguments to their declared types, sends the call through CallOverBus, and TakeReply
 * converts the reply and writes out values through the caller's references. The last Release sends
 * a release message for the remote instance without waiting.
 */
#include "platform/com/localserver/BusDispatchProxy.h"

#include <QDBusVariant>

#include "platform/com/dbus/BusNames.h"
#include "platform/com/dbus/BusValues.h"
#include "platform/com/dispatch/ProxyDispatch.h"
#include "platform/com/localserver/BusOutgoingCall.h"
#include "platform/win32/Thread.h"

namespace corvant::com::bus {

namespace {

// The value of an in argument as the bus carries the declared type.
HRESULT ToBusArgument(const VARIANT& given, VARTYPE type, QVariant* out) {
  Variant value;
  // VariantCopyInd drops one level of VT_BYREF, so an in value passed by reference is converted
  // from the value it points to.
  if (HRESULT hr = VariantCopyInd(value.get(), &given); FAILED(hr)) return hr;
  // A VARIANT parameter goes as a bus variant wrapping whatever type it holds, with no conversion.
  if (type == VT_VARIANT) {
    *out = QVariant::fromValue(QDBusVariant(FromVariant(*value.get())));
    return S_OK;
  }
  Variant converted;
  // Other declared types are forced with VariantChangeType: a VT_BSTR "42" for a VT_I4 parameter
  // goes as the integer 42, while "x" fails with DISP_E_TYPEMISMATCH before anything is sent.
  if (HRESULT hr = VariantChangeType(converted.get(), value.get(), 0, type); FAILED(hr)) return hr;
  *out = FromVariant(*converted.get());
  return S_OK;
}

// A value of the reply converted to the declared type.
HRESULT FromBusValue(const QVariant& value, VARTYPE type, Variant* out) {
  Variant got;
  QString problem;
  // A bus value with no automation equivalent counts as a type mismatch; the problem text is
  // dropped.
  if (!ToVariant(value, &got, &problem)) return DISP_E_TYPEMISMATCH;
  if (type == VT_VARIANT) {
    *out = std::move(got);
    return S_OK;
  }
  return VariantChangeType(out->get(), got.get(), 0, type);
}

// Writes an out value through the caller's reference (a null one takes nothing).
void WriteThrough(VARIANT& reference, Variant& value) {
  if (!reference.byref) return;
  VARIANT& held = *value.get();
  switch (reference.vt & VT_TYPEMASK) {
    case VT_VARIANT:
      // The caller's old value is cleared and the new one moved in; held is left empty so its
      // destructor does not free what the caller now owns.
      VariantClear(reference.pvarVal);
      *reference.pvarVal = std::exchange(held, VARIANT());
      return;
    case VT_BSTR:
      // The caller's previous string is freed first, and the new BSTR is taken out of held for the
      // same reason.
      SysFreeString(*reference.pbstrVal);
      *reference.pbstrVal = std::exchange(held.bstrVal, nullptr);
      held.vt = VT_EMPTY;
      return;
    case VT_I2: *reference.piVal = held.iVal; return;
    case VT_I4: *reference.plVal = held.lVal; return;
    case VT_I8: *reference.pllVal = held.llVal; return;
    case VT_UI1: *reference.pbVal = held.bVal; return;
    case VT_UI2: *reference.puiVal = held.uiVal; return;
    case VT_UI4: *reference.pulVal = held.ulVal; return;
    case VT_UI8: *reference.pullVal = held.ullVal; return;
    case VT_BOOL: *reference.pboolVal = held.boolVal; return;
    case VT_R8: *reference.pdblVal = held.dblVal; return;
    default: return;
  }
}

class BusDispatchProxy final : public ProxyDispatch {
 public:
  BusDispatchProxy(RemoteObject remote, std::chrono::milliseconds callLimit)
      : ProxyDispatch(remote.interface.iid),
        remote_(std::move(remote)),
        table_(remote_.interface.name.toStdString(), remote_.interface.iid, Members(remote_.interface)),
        callLimit_(callLimit),
        clientThread_(GetCurrentThreadId()) {}

  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return table_.GetIDsOfNames(names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                 UINT* argError) override {
    if (GetCurrentThreadId() != clientThread_) return RPC_E_WRONG_THREAD;
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    const DispatchMember* found = table_.FindMember(id);
    if (!found || !(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    const MemberDescription& member = found->description;
    DISPPARAMS none;
    const DISPPARAMS& given = params ? *params : none;
    if (given.cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    if (given.cArgs != member.params.size()) return DISP_E_BADPARAMCOUNT;
    if (given.cArgs > 0 && !given.rgvarg) return E_INVALIDARG;

    QDBusMessage call = QDBusMessage::createMethodCall(remote_.service, remote_.path, remote_.interface.name,
                                                       QString::fromStdString(member.name));
    QList<QVariant> arguments;
    for (size_t i = 0; i < member.params.size(); ++i) {
      // rgvarg holds arguments in reverse: with three arguments, declared parameter 0 is
      // rgvarg[2].
      const VARIANT& arg = given.rgvarg[given.cArgs - 1 - i];
      const VARTYPE declared = member.params[i].type;
      HRESULT hr = S_OK;
      // Out arguments send nothing; they are only checked to be references the reply can later be
      // written through.
      if (declared & VT_BYREF) {
        // An out argument is a reference of the declared type, or to a VARIANT.
        const VARTYPE base = declared & VT_TYPEMASK;
        // Accepted are exactly the declared reference, or VT_BYREF|VT_VARIANT only when the
        // declared type is itself a VARIANT reference; a VARIANT reference for a VT_BYREF|VT_I4
        // parameter is refused.
        if (arg.vt != declared && arg.vt != (VT_BYREF | VT_VARIANT)) hr = DISP_E_TYPEMISMATCH;
        if (arg.vt == (VT_BYREF | VT_VARIANT) && base != VT_VARIANT) hr = DISP_E_TYPEMISMATCH;
      } else {
        QVariant value;
        hr = ToBusArgument(arg, declared, &value);
        arguments << value;
      }
      if (FAILED(hr)) {
        // argError uses rgvarg's reversed numbering, as IDispatch callers read it.
        if (argError) *argError = given.cArgs - 1 - static_cast<UINT>(i);
        return hr;
      }
    }
    call.setArguments(arguments);

    QDBusMessage reply;
    HRESULT hr = CallOverBus(remote_.connection, call, callLimit_, &reply, exception);
    if (FAILED(hr)) return hr;
    return TakeReply(member, reply, given, result);
  }

 private:
  // Members carry a null thunk: the table only describes and checks, and calls go over the bus.
  static std::vector<DispatchMember> Members(const RemoteInterface& remote) {
    std::vector<DispatchMember> members;
    for (const MemberDescription& member : remote.members) members.push_back({member, nullptr});
    return members;
  }

  // The result first, then the out values in the order of their parameters.
  static HRESULT TakeReply(const MemberDescription& member, const QDBusMessage& reply, const DISPPARAMS& given,
                           VARIANT* result) {
    const QList<QVariant> values = reply.arguments();
    qsizetype next = 0;
    Variant resultValue;
    if (member.result != VT_EMPTY) {
      // When the member declares a result, the reply must carry it first; a missing value is a
      // type mismatch.
      if (values.isEmpty()) return DISP_E_TYPEMISMATCH;
      if (HRESULT hr = FromBusValue(values[next++], member.result, &resultValue); FAILED(hr)) return hr;
    }
    std::vector<Variant> outs(member.params.size());
    for (size_t i = 0; i < member.params.size(); ++i) {
      if (!(member.params[i].type & VT_BYREF)) continue;
      if (next >= values.size()) return DISP_E_TYPEMISMATCH;
      if (HRESULT hr = FromBusValue(values[next++], member.params[i].type & VT_TYPEMASK, &outs[i]); FAILED(hr))
        return hr;
    }
    // Writing back starts only after every value converted, so a failed conversion leaves all the
    // caller's references untouched.
    for (size_t i = 0; i < member.params.size(); ++i)
      if (member.params[i].type & VT_BYREF) WriteThrough(given.rgvarg[given.cArgs - 1 - i], outs[i]);
    if (result) {
      // The caller's old result is cleared and the converted one moved in; with no declared result
      // resultValue stays VT_EMPTY.
      VariantClear(result);
      *result = std::exchange(*resultValue.get(), VARIANT());
    }
    return S_OK;
  }

  // The server holds the instance until it hears that the client let go; it
  // hears it without the client waiting, and also when the client leaves.
  void GiveBack() override {
    QDBusMessage release = QDBusMessage::createMethodCall(remote_.service, remote_.path,
                                                          QLatin1String(kInstanceInterface), QLatin1String(kRelease));
    // Auto-start is off so a release never launches a server that has already gone; send does not
    // wait for an answer.
    release.setAutoStartService(false);
    remote_.connection.send(release);
  }

  RemoteObject remote_;
  DispatchInterface table_;
  std::chrono::milliseconds callLimit_;
  DWORD clientThread_;
};

}  // namespace

IDispatch* NewBusDispatchProxy(RemoteObject remote, std::chrono::milliseconds callLimit) {
  return new BusDispatchProxy(std::move(remote), callLimit);
}

}  // namespace corvant::com::bus
