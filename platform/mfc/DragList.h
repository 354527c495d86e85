#pragma once
// The drag list: a list box whose items the user drags to a new place. A
// list made one with MakeDragList tells its parent about each step of a drag
// with the registered message DRAGLISTMSGSTRING ("commctrl_DragListMsg"):
// wParam is the list's control id, lParam a DRAGLISTINFO with the step and
// the cursor in screen coordinates.
//
//   DL_BEGINDRAG   the left button went down on the list; TRUE starts a drag
//   DL_DRAGGING    the mouse moved during the drag; the answer is the cursor
//                  (DL_STOPCURSOR, DL_COPYCURSOR, DL_MOVECURSOR)
//   DL_DROPPED     the button came up: the drag is over
//   DL_CANCELDRAG  Escape, the right button or the loss of the capture ended it
//
// The parent's default handling of the message hands it to the list's
// OnChildNotify. The list keeps its own selection behaviour on the click.

#include "platform/win32/CommCtrl.h"
#include "platform/win32/WinDef.h"

// Makes the list box a drag list; FALSE for a window that is none.
BOOL MakeDragList(HWND hLB);
// The item under a screen point, -1 when there is none. With bAutoScroll, a
// point above or below the list scrolls it by one item (at most every 200
// milliseconds) and also answers -1.
int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll);

namespace corvant::mfc {

// The number of the registered drag-list message.
UINT DragListMessage();

// The drag list's part of a list box's default handling of the mouse and
// Escape; true when it took the message, so that the list box does nothing
// more with it.
bool HandleDragListInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace corvant::mfc
