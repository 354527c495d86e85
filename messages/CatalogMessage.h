#pragma once
// Numbered catalog messages: raised through the message library and handed
// back as their full text, their body, their extended help, or shown in a
// message box whose icon follows the message's type. Every function returns
// 0 (or the pressed button) when a message was raised and -1 when the
// library raised none; nothing throws.
//
// A message's full text is "<header>:  <body>": the header names the type,
// the prefix and the number, "ERROR(ZKTVRQX-2002)", and ends at the first ":".

#include <optional>
#include <string>

#include "platform/msglib/YbTypes.h"
#include "platform/win32/WinDef.h"

class YbMessage;
class YbStatus;

// What one raised message is delivered as; each takes the status's first
// message and flushes the status.
int FetchStatusText(std::string& text, YbStatus* status);     // logged
int FetchStatusBody(std::string& text, YbStatus* status);     // not logged
int FetchStatusExtHelp(std::string& text, YbStatus* status);  // not logged
// Style 0 takes the icon of the message's type; the text is logged.
int ShowStatusMessageBox(YbStatus* status, UINT style, UINT helpId);

// Raise a message without parameters and deliver it. The families with
// typed parameters are in CatalogMessageText.h and CatalogMessageBox.h.
int ShowCatalogMessage(const char* prefix, unsigned long number, UINT style, UINT helpId);
int GetCatalogMessageText(std::string& text, const char* prefix, unsigned long number);
int GetCatalogMessageBody(std::string& text, const char* prefix, unsigned long number);
int GetCatalogMessageExtHelp(std::string& text, const char* prefix, unsigned long number);
// Writes the message's extended help to a new page in the process's private
// temporary folder and has the shell open it: 0 when a page was opened, 1
// when there is no message, no extended help, or the page could not be
// written or opened. The pages go when the process ends.
int ShowCatalogMessageHelp(const char* prefix, unsigned long number);

// Appends the text and a line end to the file named by
// KELVO_LOG_XMR_MESSAGES; nothing when it is unset or cannot be opened.
void AppendToMessageLog(const std::string& text);

using MessageBoxLogCallback = void (*)(const char* text);
// The hook that also receives message-box texts while
// KELVO_DUMP_MSGBOX_MESSAGES_IN_SESSION_LOG is set.
void SetMessageBoxLogCallback(MessageBoxLogCallback hook);

// Finds "(PREFIX-NUMBER)" by the first "(", "-" and ")" of the text: 0 with
// the prefix and the number (read like atoi) when they stand in that order,
// else 1 with both outputs unchanged.
int ParseCatalogMessageRef(const char* text, std::string& prefix, unsigned long& number);

// The framework's message box, unchanged arguments.
int ShowPlainMessageBox(const char* text, UINT style, UINT helpId);

namespace corvant::messages {

// The message-box icon of a message type: MB_ICONHAND for 1, MB_ICONEXCLAMATION
// for 4, MB_ICONINFORMATION for 5, MB_ICONQUESTION for 7, else 0.
UINT IconStyleForMessageType(int type);

// The text of a message shown to the user goes to the message-box hook (when
// switched on) and to the message log.
void LogShownMessage(const std::string& text);

// The message's substituted text with its header.
std::string MessageFullText(const YbMessage* message);

// What a status's first message says.
struct TakenMessage {
  std::string fullText;
  std::string extHelp;
  xmr_msg_type type;
};
// Reads the status's first message and flushes the status; nullopt, with the
// status left as it was, when it holds no message (or there is no status).
std::optional<TakenMessage> TakeFirstMessage(YbStatus* status);

}  // namespace corvant::messages
