#pragma once
// The window side of in-place editing: the grid's host window shows an
// editor over the current cell while its control is active. Without a host
// (headless use) a control edits its text alone.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"

class CGXControl;
class CGXStyle;

namespace corvant::grid {

class CellEditorHost {
 public:
  virtual ~CellEditorHost() = default;
  // Shows an editor for control over rect with the text; the editor reports
  // the user's typing back through CGXControl::SetCurrentText.
  virtual void ShowEditor(CGXControl* control, const CRect& rect, const CString& text, const CGXStyle& style) = 0;
  // Changes the text the editor shows (after the control changed it).
  virtual void SetEditorText(CGXControl* control, const CString& text) = 0;
  virtual void HideEditor(CGXControl* control) = 0;
};

}  // namespace corvant::grid
