#pragma once
// Numbers and flags shared by every part of the grid library: row and column
// numbers, update and selection flags, hit-test codes, the ids of the
// library's own cell controls and user attributes.

#include "platform/mfc/Collections.h"
#include "platform/win32/WinDef.h"

// Row and column numbers. Row 0 is the column-header row and column 0 the
// row-header column; data begin after the header rows and columns.
using ROWCOL = DWORD;
using CRowColArray = CArray<ROWCOL, ROWCOL>;

#define GX_INVALID 0xFFFFFFFFu
#define GX_MAXROWCOL 0xFFFFFFFEu

// How a change is shown: not at all, later (invalidated) or at once.
#define GX_NOREDRAW 0x0000u
#define GX_SCROLLINVIEW 0x0002u
#define GX_INVALIDATE 0x0004u
#define GX_UPDATENOW 0x0008u
#define GX_DISPLAYEDITWND 0x0010u

// What the user may select (CGXGridParam::EnableSelection).
#define GX_SELROW 0x0001u
#define GX_SELCOL 0x0002u
#define GX_SELTABLE 0x0004u
#define GX_SELCELL 0x0008u
#define GX_SELMULTIPLE 0x0010u
#define GX_SELSHIFT 0x0020u
#define GX_SELKEYBOARD 0x0040u
#define GX_SELFULL 0x007Fu

// Special modes: the grid as a list box of rows.
#define GX_MODELBOX_SS 0x0001u
#define GX_MODELBOX_MS 0x0002u
#define GX_MODELBOX_MASK 0x0003u

// Width and height tracking (EnableTrackColWidth, EnableTrackRowHeight): any
// non-zero value lets the user drag a border; with GX_TRACK_EXTHITTEST the
// border may be grabbed in the data cells as well as in the headers.
#define GX_TRACK_NONE 0x0000u
#define GX_TRACK_INDIVIDUAL 0x0002u
#define GX_TRACK_EXTHITTEST 0x0080u

// When the current cell starts editing (SetActivateCellFlags).
#define GX_CAFOCUS_CLICKONCELL 0x0001u
#define GX_CAFOCUS_DBLCLICKONCELL 0x0008u

// Hit tests of a point.
#define GX_NOHIT 0
#define GX_HEADERHIT 1
#define GX_CELLHIT 2
#define GX_HORZLINE 3
#define GX_VERTLINE 4

// Phases of a mouse drag reported to OnLButtonHitRowCol.
#define GX_HITSTART 0x0001u
#define GX_HITMOVE 0x0002u
#define GX_HITEND 0x0004u

// The library's cell controls, registered in every grid.
#define GX_IDS_CTRL_EDIT 52512
#define GX_IDS_CTRL_STATIC 52513
#define GX_IDS_CTRL_HEADER 52514
#define GX_IDS_CTRL_CHECKBOX 52515
#define GX_IDS_CTRL_PROGRESS 52517
#define GX_IDS_CTRL_HOTSPOT 52518
#define GX_IDS_CTRL_CBS_DROPDOWNLIST 52529

// The library's user attributes.
#define GX_IDS_UA_TOOLTIPTEXT 51022
#define GX_IDS_UA_PROGRESS_MIN 51025
#define GX_IDS_UA_PROGRESS_MAX 51026
#define GX_IDS_UA_PROGRESS_CAPTIONMASK 51027
#define GX_IDS_UA_ELLIPSISTYPE 52792

// How one style changes another.
enum GXModifyType {
  gxOverride,   // the given attributes replace those of the target
  gxApplyNew,   // the given attributes fill only what the target lacks
  gxCopy,       // the target becomes a copy
  gxExclude,    // the given attributes are removed from the target
};

// The sides of a cell's border.
enum GXBorderType { gxBorderLeft = 0, gxBorderRight = 1, gxBorderTop = 2, gxBorderBottom = 3 };
