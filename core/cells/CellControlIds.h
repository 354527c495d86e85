#pragma once
// The ids under which the analysis grids register their own cell controls
// (string-table ids whose texts name the controls), the user attributes those
// controls read, and the bitmaps of their check boxes.

// Cell controls.
#define IDS_CTRL_CUSTOM_PROGRESS 147   // "Custom GX Progress Control"
#define IDS_CTRL_CUSTOM_CHECKBOX 148   // "Custom GX Check Box"
#define IDS_CTRL_USE_ONOFF 450         // "Use On/Off"
#define IDS_CTRL_GRAPH_ONOFF 451       // "Graph On/Off"
#define IDS_CTRL_TRACE 453             // "Trace"
#define IDS_CTRL_DYNAMIC_VIEW 454      // "Dynamic View in Vistel On/Off"

// User attributes of the graph check box: colours as decimal COLORREF numbers.
#define IDS_UA_GRAPH_BKCOLOR 3773  // "graph background color"
#define IDS_UA_GRAPH_FGCOLOR 3774  // "graph foreground color"

// User attribute of a number cell: what it takes besides a number, as the
// flags of NumberTermsFlags (NumberCellText.h).
#define IDS_UA_NUMBER_TERMS 3984  // "number terms"

// Check-box pictures: 16-pixel pictures side by side in the order the check
// box picks them.
#define IDB_CHECKBOX 256   // boxes: empty, ticked, the two disabled, undecided, padlock, cross
#define IDB_GRAPHBOX 258   // small graphs
#define IDB_LOCKBOX 259    // padlocks
#define IDB_TRACEBOX 294   // yellow boxes
