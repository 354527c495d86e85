/*
 * Checks derate file paths that the user enters and runs the derate-file editor. A path is refused
 * with catalog message 2002 when it names no existing file, and with 2005 when it lacks a ".drt"
 * extension. `EditDerateFile` writes the standard template to a temporary file, shows the editor
 * modally, then deletes the template and calls the single handler registered through
 * `SetDerateEditorClosedHandler`.
 */
#include "smoke/derating/DerateFileEditing.h"

#include <filesystem>
#include <utility>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/win32/PathName.h"
#include "smoke/derating/StandardDerateTemplate.h"
#include "smoke/editor/EditDerateFileDlg.h"

namespace corvant::smoke {

namespace {

constexpr unsigned long kNoSuchFile = 2002;
constexpr unsigned long kExtensionNotDrt = 2005;

std::function<void()>& EditorClosedHandler() {
  // A function-local static, so the handler exists before anything registers it, whatever order
  // static initialization runs in.
  static std::function<void()> handler;
  return handler;
}

}  // namespace

unsigned long CheckDerateFilePath(const CString& path) {
  std::error_code error;
  // An empty path counts as missing. The `error_code` overload reports filesystem errors as
  // "missing" instead of throwing.
  if (path.IsEmpty() || !std::filesystem::exists(platform::ToNativePath(path.GetString()), error)) return kNoSuchFile;
  // The comparison is case-sensitive, so ".DRT" is refused.
  if (platform::SplitPath(path.GetString()).ext != ".drt") return kExtensionNotDrt;
  return 0;
}

bool AcceptDerateFilePath(const CString& path) {
  switch (const unsigned long message = CheckDerateFilePath(path)) {
    case 0:
      return true;
    case kNoSuchFile:
      // Only the no-such-file message takes the path as an argument.
      ShowCatalogMessage(kCorvantCatalog, message, 0, 0, path.GetString());
      return false;
    default:
      ShowCatalogMessage(kCorvantCatalog, message, 0, 0);
      return false;
  }
}

bool HasCustomFile(const CQXSmokeSettings& settings, const CString& path) {
  for (int i = 0; i < settings.GetCustomFileCount(); ++i) {
    if (settings.GetCustomFile(i).CompareNoCase(path) == 0) return true;
  }
  return false;
}

bool AddCustomDerateFile(CQXSmokeSettings& settings, const CString& path) {
  if (!AcceptDerateFilePath(path)) return false;
  // A path that differs only in case from a listed one is accepted but not added again.
  if (!HasCustomFile(settings, path)) settings.AddCustomFile(path);
  return true;
}

bool EditDerateFile(CWnd* pParent, const CString& file, const CString& choiceText, BYTE changed,
                    bool requireTemplate, DerateEditResult& result) {
  CString templatePath;
  const bool haveTemplate = WriteStandardDerateTemplate(templatePath);
  if (!haveTemplate && requireTemplate) return false;
  {
    CEditDerateFileDlg dialog(pParent, file, templatePath, choiceText, changed);
    dialog.DoModal();
    result.changed = dialog.GetChangedFlag();
    result.savedPaths = dialog.GetSavedPaths();
  }
  // Only a template written by this call is removed. A failed write leaves nothing to delete.
  if (haveTemplate) {
    std::error_code error;
    std::filesystem::remove(platform::ToNativePath(templatePath.GetString()), error);
  }
  // Runs after every editor session, whether or not anything was saved. It does not run when the
  // function returned early for lack of a template.
  if (EditorClosedHandler()) EditorClosedHandler()();
  return true;
}

void SetDerateEditorClosedHandler(std::function<void()> handler) { EditorClosedHandler() = std::move(handler); }

}  // namespace corvant::smoke
