#pragma once
// The pane sizes of an analysis window split into an upper pane and a tab
// pane below, as the workspace file keeps them in the window's section:
// "GraphsCY" and "GraphsCX" for the upper row, "TabsCY" and "TabsCX" for
// the tab row, in pixels; and "ActiveTab", the tab in front.

#include "platform/mfc/Geometry.h"

class CZWNestedSplitterWnd;
class CZWWorkspaceManager;

namespace corvant::core {

struct PaneSizes {
  int graphsCY;
  int graphsCX;
  int tabsCY;
  int tabsCX;
};

// The sizes the workspace keeps for a frame of that size: each pair (height
// with width) as stored, or, when either of it is missing or negative, its
// defaults: half the height and half the width for the upper row, half the
// height and the full width for the tab row. Without a workspace, the defaults.
PaneSizes ReadPaneSizes(CZWWorkspaceManager* workspace, const char* section, const CSize& frame);
void WritePaneSizes(CZWWorkspaceManager* workspace, const char* section, const PaneSizes& sizes);

// The tab in front when the window last closed: the stored index when it is
// one of the window's tabs, else the first (0).
int ReadActiveTab(CZWWorkspaceManager* workspace, const char* section, int tabCount);
void WriteActiveTab(CZWWorkspaceManager* workspace, const char* section, int tab);

// Lays the splitter's two rows out at the sizes, the upper row first; each
// row keeps a minimum height, so that both stay in sight in a small window.
void ApplyPaneSizes(CZWNestedSplitterWnd& splitter, const PaneSizes& sizes);
// The splitter's sizes as they are; the tab row is as wide as the upper one.
PaneSizes CurrentPaneSizes(CZWNestedSplitterWnd& splitter);

}  // namespace corvant::core
