#pragma once
// Dialog templates: the dialogs' layouts, kept as readable text in
// resources/dialog/<id>.dlg (resource type DIALOG). One statement a line;
// "#" starts a comment line:
//
//   caption "About %s"                 the dialog's title
//   size 332 255                       width and height in dialog units
//   font 8 "MS Sans Serif"             point size and face
//   style DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU
//   control 1 BUTTON "OK" 275 7 50 14 BS_DEFPUSHBUTTON WS_TABSTOP
//   control -1 STATIC "Version:" 7 7 60 8 SS_LEFT
//
// A control line gives the control id (-1 for text that nobody addresses),
// the window class (EDIT, BUTTON, STATIC, COMBOBOX, LISTBOX, SysListView32,
// msctls_progress32, or the name of a custom control), the text in double
// quotes with C escapes (\n \t \" \\), the position and size in dialog units
// and the styles. A style is the name of a style constant (WS_, DS_, BS_,
// ES_, SS_, CBS_, LBS_, LVS_, PBS_) or a number (decimal or 0x hex); NOT
// before a style clears it. Every control starts with WS_CHILD and
// WS_VISIBLE. An icon or picture control (SS_ICON, SS_BITMAP) names its
// resource in its text as "#<id>".
//
// Dialog units become pixels through the base units of the template's font
// (DialogUnits.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::mfc {

struct DialogControlTemplate {
  int id = -1;
  std::string className;
  std::string text;
  RECT rect;  // dialog units: x, y, x + width, y + height
  DWORD style = 0;
};

struct DialogTemplate {
  std::string caption;
  int width = 0;  // dialog units
  int height = 0;
  int pointSize = 8;
  std::string faceName = "MS Sans Serif";
  DWORD style = 0;
  std::vector<DialogControlTemplate> controls;
};

// The pixels of the base units that dialog units count in (DialogUnits.h
// has those of a template's font).
struct DialogBaseUnits {
  int cx = 6;   // pixels of 4 horizontal dialog units
  int cy = 13;  // pixels of 8 vertical dialog units
};

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
RECT DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base);

// FALSE, with "line <n>: <reason>" in error, for text that is not a template.
bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string* error = nullptr);
// The template of a DIALOG resource (the preferred resources first).
bool LoadDialogTemplate(UINT id, DialogTemplate& out, std::string* error = nullptr);
bool LoadDialogTemplate(LPCSTR name, DialogTemplate& out, std::string* error = nullptr);


}  // namespace corvant::mfc
