/*
 * Routes message boxes, modal dialogs, file choices, sleeping and the clock to the installed
 * InteractionService, falling back to a function-static BatchInteraction while none is installed.
 * The non-virtual MessageBox, DoModal and ChooseFile put a ModalOwnerScope around the protected
 * Answer... call, so every service answers inside the same owner handling. BatchInteraction never
 * waits for a person: it prints a box's text to standard error and returns the style's default
 * button, and it cancels dialogs without showing them.
 */
#include "platform/win32/InteractionService.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/win32/ElidedText.h"
#include "platform/win32/ModalOwner.h"
#include "platform/win32/WinUser.h"

namespace corvant::platform {

namespace {
BatchInteraction& BatchService() {
  static BatchInteraction service;
  return service;
}
// Read by every thread that sleeps, reads the clock or asks for a box.
std::atomic<InteractionService*> g_installed{nullptr};
}  // namespace

int InteractionService::MessageBox(const MessageBoxRequest& request) {
  // A request without stillAsked always stands. It is checked before the box and again after the
  // answer, so an answer that arrives once the question has lapsed is dropped as 0.
  const auto stands = [&request] { return !request.stillAsked || request.stillAsked(); };
  if (!stands()) return 0;
  ModalOwnerScope owner(request.owner, nullptr);
  const int answer = AnswerMessageBox(request);
  return stands() ? answer : 0;
}

int InteractionService::DoModal(ModalDialog& dialog) {
  ModalOwnerScope owner(dialog.Owner(), dialog.Window());
  return AnswerDialog(dialog);
}

bool InteractionService::ChooseFile(const FileDialogRequest& request, std::string* path) {
  ModalOwnerScope owner(request.owner, nullptr);
  return AnswerFileDialog(request, path);
}

InteractionService& Interaction() {
  InteractionService* service = g_installed.load();
  return service ? *service : BatchService();
}

InteractionService* SetInteractionService(InteractionService* service) { return g_installed.exchange(service); }

int DefaultMessageBoxAnswer(UINT style) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},               // MB_OK
      {IDOK, IDCANCEL, IDCANCEL},       // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},     // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},          // MB_YESNOCANCEL
      {IDYES, IDNO, IDNO},              // MB_YESNO
      {IDRETRY, IDCANCEL, IDCANCEL},    // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
  // The type picks the row and the default-button bits, shifted down by 8, pick the column; a type
  // above 6 or a default above 2 falls back to 0. For example, MB_YESNO (4) with default bits
  // 0x100 gives row 4, column 1: IDNO.
  UINT type = style & MB_TYPEMASK;
  if (type > 6) type = 0;
  UINT def = (style & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[type][def];
}

int BatchInteraction::AnswerMessageBox(const MessageBoxRequest& request) {
  // What the box says reaches a terminal: the names it quotes are shown,
  // never obeyed.
  const std::string text = request.caption + (request.caption.empty() ? "" : ": ") + request.text;
  std::fprintf(stderr, "%s\n", TerminalText(text).c_str());
  return DefaultMessageBoxAnswer(request.style);
}

int BatchInteraction::AnswerDialog(ModalDialog& dialog) {
  std::fprintf(stderr, "%s: cancelled (no dialogs in batch mode)\n", TerminalText(dialog.Caption()).c_str());
  return IDCANCEL;
}

std::uint64_t BatchInteraction::TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::time_t BatchInteraction::Now() { return std::time(nullptr); }

void BatchInteraction::Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace corvant::platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  corvant::platform::MessageBoxRequest request;
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.style = type;
  request.owner = owner;
  return corvant::platform::Interaction().MessageBox(request);
}

void Sleep(DWORD milliseconds) { corvant::platform::Interaction().Sleep(milliseconds); }

DWORD GetTickCount() { return static_cast<DWORD>(corvant::platform::Interaction().TickCount()); }

ULONGLONG GetTickCount64() { return corvant::platform::Interaction().TickCount(); }
