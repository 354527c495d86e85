/*
 * Raises numbered catalog messages into a local YbStatus and delivers the first message as its
 * full text, its body, its extended help or a message box. Every delivery goes through
 * TakeFirstMessage, which reads the status's first message into strings and then flushes the
 * status, so one raise yields one delivered message. Fetched full texts and shown texts are
 * appended to the file named by KELVO_LOG_XMR_MESSAGES. Shown texts also reach the registered hook
 * while the dump variable is set. Extended help is written to a new page in a private temporary
 * folder and handed to the shell to open.
 */
#include "messages/CatalogMessage.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "messages/CatalogRaise.h"
#include "messages/zkErrorManager.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/msglib/YbStatus.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Shell.h"
#include "platform/win32/TempFile.h"
#include "platform/win32/TextBuffer.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr const char* kMessageLogVariable = "KELVO_LOG_XMR_MESSAGES";
constexpr const char* kDumpMessageBoxesVariable = "KELVO_DUMP_MSGBOX_MESSAGES_IN_SESSION_LOG";

// Null until SetMessageBoxLogCallback is called, and LogShownMessage calls it only when it is
// non-null.
MessageBoxLogCallback g_messageBoxLog = nullptr;

using corvant::messages::TakeFirstMessage;
using corvant::messages::TakenMessage;

// The text behind the header: from three characters after the first ":";
// a text without ":" has no header and is all body.
std::string Body(const std::string& text) {
  std::size_t colon = text.find(':');
  // For "ERROR(ZKTVRQX-2002):  File missing" the colon is at 19, so the body starts at 22 and is
  // "File missing". A text that ends within two characters of its colon gives an empty body.
  if (colon == std::string::npos) return text;
  return colon + 3 < text.size() ? text.substr(colon + 3) : std::string();
}

// A new page holding the help, made exclusively in the process's private
// temporary folder; empty when it cannot be made whole.
std::string WriteHelpPage(const std::string& help) {
  std::string folder = corvant::platform::PrivateTempDirectory();
  if (folder.empty()) return {};
  std::string path;
  // A negative descriptor means no file was made, so there is nothing to remove.
  int fd = corvant::platform::OpenExclusiveFile(folder, "help", ".html", path);
  if (fd < 0) return {};
  bool written = corvant::platform::WriteAll(fd, help);
  // A failed close also counts as an incomplete page, so the file is unlinked rather than opened
  // half written.
  if (::close(fd) != 0) written = false;
  if (!written) {
    ::unlink(path.c_str());
    return {};
  }
  return path;
}

}  // namespace

int FetchStatusText(std::string& text, YbStatus* status) {
  std::optional<TakenMessage> message = TakeFirstMessage(status);
  if (!message) return -1;
  // The text is logged before it is returned. On -1 neither the log nor the caller's text is
  // touched.
  AppendToMessageLog(message->fullText);
  text = message->fullText;
  return 0;
}

int FetchStatusBody(std::string& text, YbStatus* status) {
  std::optional<TakenMessage> message = TakeFirstMessage(status);
  if (!message) return -1;
  text = Body(message->fullText);
  return 0;
}

int FetchStatusExtHelp(std::string& text, YbStatus* status) {
  std::optional<TakenMessage> message = TakeFirstMessage(status);
  if (!message) return -1;
  text = message->extHelp;
  return 0;
}

int ShowStatusMessageBox(YbStatus* status, UINT style, UINT helpId) {
  std::optional<TakenMessage> message = TakeFirstMessage(status);
  if (!message) return -1;
  // A type outside the four mapped ones gives 0 here, so the box is then shown with style 0.
  if (style == 0) style = corvant::messages::IconStyleForMessageType(message->type);
  corvant::messages::LogShownMessage(message->fullText);
  return AfxMessageBox(message->fullText.c_str(), style, helpId);
}

int ShowCatalogMessage(const char* prefix, unsigned long number, UINT style, UINT helpId) {
  // The lambda captures by reference. RaiseCatalogMessage calls it before returning, so style and
  // helpId are still alive when it runs.
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return ShowStatusMessageBox(status, style, helpId); });
}

int GetCatalogMessageText(std::string& text, const char* prefix, unsigned long number) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return FetchStatusText(text, status); });
}

int GetCatalogMessageBody(std::string& text, const char* prefix, unsigned long number) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return FetchStatusBody(text, status); });
}

int GetCatalogMessageExtHelp(std::string& text, const char* prefix, unsigned long number) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return FetchStatusExtHelp(text, status); });
}

int ShowCatalogMessageHelp(const char* prefix, unsigned long number) {
  return corvant::messages::detail::RaiseCatalogMessage(prefix, number, [](YbStatus* status) {
    std::optional<TakenMessage> message = TakeFirstMessage(status);
    // This delivery reports every failure as 1, not -1 as the other deliveries do.
    if (!message || message->extHelp.empty()) return 1;
    std::string page = WriteHelpPage(message->extHelp);
    if (page.empty()) return 1;
    HINSTANCE result = ShellExecute(nullptr, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value greater than 32, and with 32 or less on failure.
    return reinterpret_cast<INT_PTR>(result) > 32 ? 0 : 1;
  });
}

void AppendToMessageLog(const std::string& text) {
  std::optional<std::string> path = corvant::platform::GetEnv(kMessageLogVariable);
  if (!path) return;
  // The file is opened in append mode and closed on each call, so every line reaches the file at
  // once.
  FILE* log = std::fopen(corvant::platform::ToNativePath(*path).c_str(), "a");
  if (!log) return;
  std::fprintf(log, "%s\n", text.c_str());
  std::fclose(log);
}

void SetMessageBoxLogCallback(MessageBoxLogCallback hook) { g_messageBoxLog = hook; }

int ParseCatalogMessageRef(const char* text, std::string& prefix, unsigned long& number) {
  if (!text) return 1;
  const char* open = std::strchr(text, '(');
  const char* close = std::strchr(text, ')');
  const char* dash = std::strchr(text, '-');
  // Only the first "(", "-" and ")" are used. "a-b (X-1)" fails because its first dash lies before
  // the parenthesis.
  if (!open || !close || !dash || !(open < dash && dash < close)) return 1;
  prefix.assign(open + 1, dash);
  // For "(ZKTVRQX-2002)" the prefix is "ZKTVRQX" and the number is read from "2002". The value
  // passes through a 32-bit unsigned cast.
  number = static_cast<std::uint32_t>(corvant::platform::LeadingInt(std::string_view(dash + 1, close)));
  return 0;
}

int ShowPlainMessageBox(const char* text, UINT style, UINT helpId) { return AfxMessageBox(text, style, helpId); }

namespace corvant::messages {

UINT IconStyleForMessageType(int type) {
  switch (type) {
    case XMR_MSG_ERROR:
      return MB_ICONHAND;
    case XMR_MSG_WARNING:
      return MB_ICONEXCLAMATION;
    case XMR_MSG_INFO:
      return MB_ICONINFORMATION;
    case XMR_MSG_QUESTION:
      return MB_ICONQUESTION;
    default:
      return 0;
  }
}

void LogShownMessage(const std::string& text) {
  // The hook runs whenever GetEnv finds the dump variable, whatever its value. The message log is
  // written either way.
  if (g_messageBoxLog && platform::GetEnv(kDumpMessageBoxesVariable)) g_messageBoxLog(text.c_str());
  AppendToMessageLog(text);
}

std::string MessageFullText(const YbMessage* message) {
  YbString text;
  message->getSubstitutedDesc(text, true);
  return text.str();
}

std::optional<TakenMessage> TakeFirstMessage(YbStatus* status) {
  if (!status) return std::nullopt;
  // The position is reset before reading, so the first message is taken whatever the status's
  // position was.
  status->initPosition(nullptr);
  const YbMessage* message = status->getCurrent(nullptr);
  if (!message) return std::nullopt;
  // All fields are copied into the result before the flush, so nothing in it refers to the flushed
  // message.
  TakenMessage taken{MessageFullText(message), message->getExtHelp().str(), message->getType()};
  status->flushMessages(true);
  return taken;
}

namespace detail {

void LoadCatalogsOf(const char* prefix) { zkErrorManager::GetInstance()->LoadCatalogs(prefix ? prefix : ""); }

void AddMessageWithoutParameters(YbStatus* status, const char* prefix, unsigned long number) {
  YbParamList list;
  list.addParameterToList();
  status->addMessage(prefix, number, nullptr, list.getParameterList());
}

}  // namespace detail

}  // namespace corvant::messages
