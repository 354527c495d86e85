#pragma once
// What the Smoke page's list of derate files and the Smoke menu's derating
// commands share: checking a derate file the user names, and running the
// derate-file editor with the standard template written out beside the
// profile for as long as the editor is open.

#include <functional>
#include <vector>

#include "platform/mfc/String.h"
#include "smoke/records/QXSmokeSettings.h"

class CWnd;

namespace corvant::smoke {

// The catalog message a derate file's path earns, 0 when it is fine: 2002
// when no file of that path exists, 2005 when its extension is not exactly
// ".drt".
unsigned long CheckDerateFilePath(const CString& path);
// Shows that message, when there is one; whether the path is fine.
bool AcceptDerateFilePath(const CString& path);

// Whether the list holds the path, case ignored.
bool HasCustomFile(const CQXSmokeSettings& settings, const CString& path);
// Appends a derate file the user chose: refused with its message (2002,
// 2005); a file already listed is not added twice. Whether it was accepted.
bool AddCustomDerateFile(CQXSmokeSettings& settings, const CString& path);

struct DerateEditResult {
  BYTE changed = 0;
  std::vector<CString> savedPaths;
};

// Writes the template, runs the editor on the file (empty: a new derate
// file) with the choice text and changed flag, and deletes the template
// (only the file written here). Without a template the editor opens
// anyway, unless requireTemplate (creating a file needs the template's
// categories): then false, and the editor does not open.
bool EditDerateFile(CWnd* pParent, const CString& file, const CString& choiceText, BYTE changed,
                    bool requireTemplate, DerateEditResult& result);
// What runs each time the editor has closed: a file it saved may be the one
// the shown results were derated with. The program sets it once.
void SetDerateEditorClosedHandler(std::function<void()> handler);

}  // namespace corvant::smoke
