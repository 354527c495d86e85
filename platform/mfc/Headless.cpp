/*
 * Detects a platform without a screen and, on it, filters one kind of toolkit warning through a
 * message handler that forwards everything else to the handler it replaced.
 */
#include "platform/mfc/Headless.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace corvant::mfc {

namespace {

QtMessageHandler g_passOn = nullptr;

void LeaveOutScreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The toolkit's own wording for what a platform cannot do.
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support "))) return;
  if (g_passOn) g_passOn(type, context, text);
}

}  // namespace

bool IsHeadless() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void QuietHeadlessNotes() {
  // A set g_passOn marks the filter as installed, so a later call does not install it over itself.
  if (!IsHeadless() || g_passOn) return;
  g_passOn = qInstallMessageHandler(LeaveOutScreenNotes);
}

}  // namespace corvant::mfc
