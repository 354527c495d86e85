#pragma once
// Keeps a list box's horizontal scroll range equal to its widest item, so
// that long texts can be scrolled into view.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"

class CListBox;
class CWnd;

// The pixel width of the widest item text in the list's own font; 0 for an
// empty list and for a window that is no list box.
int GetListBoxMaxTextWidth(CWnd* list);

// Sets the horizontal extent of a list box from its widest item; nothing for
// null or a window that is no list box.
void UpdateListBoxHorizontalExtent(CWnd* window);

// The widest item text but the one at skipIndex (-1: none) and its width in
// the list's font; the first of equally wide ones, empty and 0 for none.
int MeasureWidestListItem(CListBox& list, int skipIndex, CString* widestText);

// Gives the list the extent for a text width (see HorizontalExtentFor).
void SetListBoxExtentForWidth(CListBox& list, int textWidth);

// The extent for a text width: with any text, the width plus what the
// window has beyond its client area (borders and a vertical scroll bar).
int HorizontalExtentFor(int textWidth, const CRect& window, const CRect& client);
