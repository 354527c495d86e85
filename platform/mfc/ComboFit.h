#pragma once
// A drop-down in a dialog is as wide as its template says, but its choices
// are known only once the dialog has filled it. A combo box whose widest
// choice would be cut short widens into the free room at its right: up to
// the next control on its line, or the edge of the group box or dialog it
// stands in (a dialog placed beside it counts by its controls, not by its
// margin). It never covers another control; a choice that finds no room
// stays cut.

class CWnd;
class QComboBox;

namespace corvant::mfc {

// The width the box needs to show its widest choice whole, in its font and
// style.
int ChoicesWidth(const QComboBox& combo);
// Widens each combo box of the window (its own controls, not theirs) whose
// widest choice does not fit.
void WidenCombosToChoices(CWnd& window);

}  // namespace corvant::mfc
