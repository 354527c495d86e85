/*
 * Framework message boxes, sent through the interaction service with the application name as
 * caption. The name is a function-local static, so it exists on first use and AfxSetAppName
 * changes what later boxes show.
 */
#include "platform/mfc/AfxMessageBox.h"

#include <string>

#include "platform/mfc/String.h"
#include "platform/win32/InteractionService.h"

namespace {
std::string& AppName() {
  static std::string name = "Corvant";
  return name;
}
}  // namespace

const char* AfxGetAppName() { return AppName().c_str(); }

// A null name leaves an empty caption.
void AfxSetAppName(const char* name) { AppName() = name ? name : ""; }

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
  corvant::platform::MessageBoxRequest request;
  request.text = text ? text : "";
  request.caption = AppName();
  request.style = type;
  request.helpId = helpId;
  return corvant::platform::Interaction().MessageBox(request);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(textId);
  // The default help id of -1 means the string's own id is used as the help id.
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? textId : helpId);
}
