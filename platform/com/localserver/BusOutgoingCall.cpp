/*
 * Sends a bus method call asynchronously and lets the apartment's outgoing-call loop wait for it.
 * Each send makes a BusAttempt over a pending reply; the loop polls Settled, a busy error counts
 * as a rejection the message filter may retry, and any other reply ends the call with the status
 * StatusOfError maps it to.
 */
#include "platform/com/localserver/BusOutgoingCall.h"

#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QRegularExpression>
#include <algorithm>

#include "platform/com/apartment/OutgoingCall.h"
#include "platform/com/dbus/BusCall.h"

namespace corvant::com::bus {

namespace {

bool IsBusy(const QDBusMessage& reply) {
  // Only the suffix after ".Error." is matched, so the busy error counts under any name prefix.
  return reply.type() == QDBusMessage::ErrorMessage && reply.errorName().endsWith(QStringLiteral(".Error.") + kBusyError);
}

// One attempt in flight: settled once the bus library has its reply, which
// it receives on its own thread.
class BusAttempt final : public CallAttempt {
 public:
  explicit BusAttempt(QDBusPendingCall pending) : pending_(std::move(pending)) {}

  bool Settled(CallOutcome* outcome, HRESULT* detail) override {
    if (!pending_.isFinished()) return false;
    // The reply is kept so CallOverBus can read it after the loop ends.
    reply_ = pending_.reply();
    if (IsBusy(reply_)) {
      *outcome = CallOutcome::kRejected;
      *detail = static_cast<HRESULT>(SERVERCALL_RETRYLATER);
    } else {
      *outcome = CallOutcome::kRan;
      *detail = reply_.type() == QDBusMessage::ErrorMessage ? StatusOfError(reply_) : S_OK;
    }
    return true;
  }
  const QDBusMessage& Reply() const { return reply_; }

 private:
  QDBusPendingCall pending_;
  QDBusMessage reply_;
};

}  // namespace

HRESULT StatusOfError(const QDBusMessage& error) {
  const QString name = error.errorName();
  if (name.endsWith(QStringLiteral(".Error.") + kExceptionError)) return DISP_E_EXCEPTION;
  if (name == kUnknownMethod) return DISP_E_MEMBERNOTFOUND;
  if (name == kInvalidArgs) return DISP_E_TYPEMISMATCH;
  if (name == kAccessDenied) return E_ACCESSDENIED;
  if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
      name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
    return RPC_E_TIMEOUT;
  if (name == kUnknownObject || name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
      name == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
    return RPC_E_DISCONNECTED;
  // "the call failed (0x80020005)": the server's own status.
  static const QRegularExpression status(QStringLiteral("\\((0x[0-9a-fA-F]{8})\\)$"));
  // Only the generic failure name with a message ending in an eight-digit hex status in
  // parentheses passes the server's status through; anything else not matched above is E_FAIL.
  if (const auto match = status.match(error.errorMessage()); name == kFailed && match.hasMatch())
    return static_cast<HRESULT>(match.captured(1).toUInt(nullptr, 16));
  return E_FAIL;
}

HRESULT CallOverBus(const QDBusConnection& connection, const QDBusMessage& call, std::chrono::milliseconds limit,
                    QDBusMessage* reply, EXCEPINFO* exception) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  std::shared_ptr<BusAttempt> last;
  auto send = [&]() -> std::shared_ptr<CallAttempt> {
    // Each attempt, retries included, gets only the time left to the overall deadline, clamped to
    // at least 1 ms so a late retry still has a positive timeout, and to the int range the bus
    // library takes.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 1, INT32_MAX));
    last = std::make_shared<BusAttempt>(connection.asyncCall(call, timeout));
    return last;
  };
  HRESULT hr = WaitForOutgoingCall(TaskOfThread(0), send, limit);
  // last is the most recent attempt, so the reply is that of the attempt that settled; it stays
  // null when no attempt was sent.
  if (reply && last) *reply = last->Reply();
  if (hr == DISP_E_EXCEPTION && exception && last) {
    ClearExcepInfo(exception);
    exception->scode = E_FAIL;
    exception->bstrSource = AllocBstr(call.interface().toStdString());
    exception->bstrDescription = AllocBstr(last->Reply().errorMessage().toStdString());
  }
  return hr;
}

}  // namespace corvant::com::bus
