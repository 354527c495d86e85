/*
 * Serves the Win32 clipboard store from Qt's clipboard, carrying plain text only. SetText, Text
 * and Clear use the application clipboard without checking that it exists, so they rely on Usable
 * having returned true. GuiClipboard hands out a single instance, created on first use and never
 * deleted.
 */
#include "platform/mfc/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/mfc/MessagePump.h"

namespace corvant::mfc {

bool QtClipboard::Usable() { return IsGuiThread() && QGuiApplication::clipboard(); }

void QtClipboard::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

std::optional<std::string> QtClipboard::Text() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Missing data, or data without text, gives no value rather than an empty string.
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

QtClipboard& GuiClipboard() {
  static auto* clipboard = new QtClipboard;
  return *clipboard;
}

}  // namespace corvant::mfc
