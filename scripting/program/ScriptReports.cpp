/*
 * Keeps the program's error-only boxes while an instance lives. The constructor reads the current
 * service into m_previous before installing itself, which member order guarantees, so m_previous
 * never refers to this object. The destructor reinstalls what the install call returned. Error
 * boxes are stored and answered IDOK. Every other request goes to m_previous.
 */
#include "scripting/program/ScriptReports.h"

#include "app/status/StatusOutput.h"
#include "platform/win32/WinUser.h"

namespace corvanta::program {

namespace {

// A box that only reports an error: an OK button and the error icon.
bool IsErrorReport(UINT style) { return (style & MB_TYPEMASK) == MB_OK && (style & MB_ICONMASK) == MB_ICONERROR; }

}  // namespace

ScriptReports::ScriptReports()
    : m_previous(corvant::platform::Interaction()), m_pInstalled(corvant::platform::SetInteractionService(this)) {}

ScriptReports::~ScriptReports() { corvant::platform::SetInteractionService(m_pInstalled); }

int ScriptReports::AnswerMessageBox(const corvant::platform::MessageBoxRequest& request) {
  if (!IsErrorReport(request.style)) return m_previous.MessageBox(request);
  m_texts.push_back(request.text);
  return IDOK;
}

std::string ScriptReports::Text() const {
  std::string text;
  for (const std::string& line : m_texts) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void ScriptReports::PassToOutput() const {
  for (const std::string& line : m_texts) corvant::app::PrintOutput(OutputError, line.c_str());
}

}  // namespace corvanta::program
