/*
 * Carries one bus call to an automation object and sends back its reply. InvokeFromBus lines up
 * the caller's args with the member's declared parameters and gives each out parameter a typed
 * slot. It then reverses the list for DISPPARAMS and calls Invoke. The reply lists the result and
 * the out slots, and a failure becomes a D-Bus error through ReplyFailure.
 */
#include "platform/com/dbus/BusCall.h"

#include <QDBusVariant>

#include "platform/com/activation/ClassTable.h"
#include "platform/com/dbus/BusValues.h"

namespace corvant::com::bus {

namespace {

// The bus argument (counted from 1) that the parameter at this position of
// the dispatch arguments stands for.
int BusArgumentOf(const BusCall& call, UINT position, bool withOutSlots) {
  const auto& params = call.member.params;
  const size_t count = withOutSlots ? params.size() : call.args.size();
  if (position >= count) return 0;
  // Invoke counts positions in the reversed DISPPARAMS order, so position 0 is the last declared
  // argument. With parameters (a in, b out, c in) the array is [c, &b, a]. Position 0 gives param
  // 2, and counting the in parameters a and c up to it yields bus argument 2.
  const size_t param = count - 1 - position;
  if (!withOutSlots) return static_cast<int>(param) + 1;
  int number = 0;
  for (size_t i = 0; i <= param; ++i)
    if (!(params[i].type & VT_BYREF)) ++number;
  return number;
}

void ReplyFailure(const BusCall& call, HRESULT hr, const EXCEPINFO& exception, int argument) {
  const QString code = QStringLiteral("0x%1").arg(static_cast<quint32>(hr), 8, 16, QChar('0'));
  // Only the argument errors name a position; any status not listed is reported as Failed with its
  // code in hexadecimal, zero-padded to eight digits.
  switch (hr) {
    case DISP_E_BADPARAMCOUNT:
      call.ReplyError(kInvalidArgs, QStringLiteral("wrong number of arguments"));
      return;
    case DISP_E_TYPEMISMATCH:
      call.ReplyError(kInvalidArgs, QStringLiteral("argument %1 has the wrong type").arg(argument));
      return;
    case DISP_E_OVERFLOW:
      call.ReplyError(kInvalidArgs, QStringLiteral("argument %1 is out of range").arg(argument));
      return;
    case DISP_E_MEMBERNOTFOUND:
      call.ReplyError(kUnknownMethod, QStringLiteral("no such method"));
      return;
    case DISP_E_EXCEPTION:
      call.ReplyError(call.errorPrefix + kExceptionError,
                      QString::fromStdString(BstrText(exception.bstrDescription)));
      return;
    default:
      call.ReplyError(kFailed, QStringLiteral("the call failed (%1)").arg(code));
  }
}

}  // namespace

HRESULT InvokeFromBus(IDispatch* object, BusCall& call) {
  // The caller's arguments for the in parameters and a slot for each out
  // one; with a count that does not fit, the caller's alone, for the
  // dispatch layer to refuse.
  const auto& params = call.member.params;
  size_t inCount = 0;
  for (const ParamDescription& param : params)
    if (!(param.type & VT_BYREF)) ++inCount;
  const bool withOutSlots = call.args.size() == inCount;
  // One Variant per declared parameter, so index i matches params[i]; only the out entries are
  // used, and the references below point into them until Invoke returns.
  std::vector<Variant> outValues(params.size());
  std::vector<VARIANT> ordered;
  if (withOutSlots) {
    size_t next = 0;
    for (size_t i = 0; i < params.size(); ++i) {
      if (!(params[i].type & VT_BYREF)) {
        ordered.push_back(*call.args[next++].get());
        continue;
      }
      const VARTYPE base = params[i].type & VT_TYPEMASK;
      VARIANT slot;
      // Setting the slot's base type first means a value the callee writes through the reference
      // lands in a typed VARIANT that FromVariant can read; a VT_VARIANT slot is left for the
      // callee to fill whole.
      if (base != VT_VARIANT) slot.vt = base;
      *outValues[i].get() = slot;
      VARIANT reference;
      reference.vt = params[i].type;
      // A VT_VARIANT reference points at the whole VARIANT; any other points at its value union,
      // whose members all start at the address of llVal.
      reference.byref = base == VT_VARIANT ? static_cast<void*>(outValues[i].get())
                                           : static_cast<void*>(&outValues[i].get()->llVal);
      ordered.push_back(reference);
    }
  } else {
    for (const Variant& arg : call.args) ordered.push_back(*arg.get());
  }
  // The callee reads the values in place and frees none of them.
  std::vector<VARIANT> reversed(ordered.rbegin(), ordered.rend());
  DISPPARAMS dispatchParams{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant result;
  EXCEPINFO exception;
  UINT argError = 0;
  HRESULT hr = object->Invoke(call.member.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dispatchParams,
                              result.get(), &exception, &argError);
  if (FAILED(hr)) {
    ReplyFailure(call, hr, exception, BusArgumentOf(call, argError, withOutSlots));
    ClearExcepInfo(&exception);
    return hr;
  }
  QList<QVariant> reply;
  // The result comes first, then the out parameters in declared order, matching the out arguments
  // that Introspection lists.
  if (call.member.result != VT_EMPTY) reply << FromVariant(*result.get());
  for (size_t i = 0; i < params.size(); ++i) {
    if (!(params[i].type & VT_BYREF)) continue;
    QVariant out = FromVariant(*outValues[i].get());
    // A VT_VARIANT out value is wrapped in QDBusVariant so it goes with signature v, as described.
    reply << ((params[i].type & VT_TYPEMASK) == VT_VARIANT ? QVariant::fromValue(QDBusVariant(out)) : out);
  }
  call.Reply(reply);
  return hr;
}

HRESULT ServeOnNewObject(BusCall& call) {
  RefPtr<IDispatch> object;
  HRESULT hr = CoCreateInstance(call.clsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                                reinterpret_cast<LPVOID*>(object.Receive()));
  if (FAILED(hr)) {
    call.ReplyError(kFailed, QStringLiteral("the object is not available (0x%1)")
                                 .arg(static_cast<quint32>(hr), 8, 16, QChar('0')));
    return hr;
  }
  return InvokeFromBus(object.get(), call);
}

bool BusCall::TakeArguments() {
  const QList<QVariant> arguments = message.arguments();
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    Variant value;
    QString problem;
    // Stops at the first value that has no automation counterpart, after replying; values
    // converted before it stay in args. The error text counts positions from 1.
    if (!ToVariant(arguments[i], &value, &problem)) {
      ReplyError(kInvalidArgs, QStringLiteral("argument %1: %2").arg(QString::number(i + 1), problem));
      return false;
    }
    args.push_back(std::move(value));
  }
  return true;
}

}  // namespace corvant::com::bus
