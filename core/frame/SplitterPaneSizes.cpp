#include "core/frame/SplitterPaneSizes.h"

#include <utility>

#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/frame/ZWWorkspaceManager.h"

namespace corvant::core {

namespace {

constexpr const char* kGraphsCY = "GraphsCY";
constexpr const char* kGraphsCX = "GraphsCX";
constexpr const char* kTabsCY = "TabsCY";
constexpr const char* kTabsCX = "TabsCX";
constexpr const char* kActiveTab = "ActiveTab";
// Neither row is laid out lower than this, however small the window or
// large the stored size: the graph keeps its title and some plot, the tab
// row its grid's title, header and first two rows above the tabs. A smaller
// window takes its height from the graph row once the tab row is down to it.
constexpr int kMinimumRowHeight = 130;

// A stored pair, or -1 for a key that is not there.
std::pair<int, int> ReadPair(CZWWorkspaceManager* workspace, const char* section, const char* cyKey,
                             const char* cxKey) {
  int cy = -1;
  int cx = -1;
  if (workspace) {
    workspace->GetProfileInt(section, cyKey, &cy, -1);
    workspace->GetProfileInt(section, cxKey, &cx, -1);
  }
  return {cy, cx};
}

bool Complete(const std::pair<int, int>& pair) { return pair.first >= 0 && pair.second >= 0; }

}  // namespace

PaneSizes ReadPaneSizes(CZWWorkspaceManager* workspace, const char* section, const CSize& frame) {
  const auto graphs = ReadPair(workspace, section, kGraphsCY, kGraphsCX);
  const auto tabs = ReadPair(workspace, section, kTabsCY, kTabsCX);
  PaneSizes sizes{frame.cy / 2, frame.cx / 2, frame.cy / 2, frame.cx};
  if (Complete(graphs)) {
    sizes.graphsCY = graphs.first;
    sizes.graphsCX = graphs.second;
  }
  if (Complete(tabs)) {
    sizes.tabsCY = tabs.first;
    sizes.tabsCX = tabs.second;
  }
  return sizes;
}

void WritePaneSizes(CZWWorkspaceManager* workspace, const char* section, const PaneSizes& sizes) {
  if (!workspace) return;
  workspace->WriteProfileInt(section, kGraphsCY, sizes.graphsCY);
  workspace->WriteProfileInt(section, kGraphsCX, sizes.graphsCX);
  workspace->WriteProfileInt(section, kTabsCY, sizes.tabsCY);
  workspace->WriteProfileInt(section, kTabsCX, sizes.tabsCX);
}

int ReadActiveTab(CZWWorkspaceManager* workspace, const char* section, int tabCount) {
  int tab = 0;
  if (workspace) workspace->GetProfileInt(section, kActiveTab, &tab, 0);
  return tab >= 0 && tab < tabCount ? tab : 0;
}

void WriteActiveTab(CZWWorkspaceManager* workspace, const char* section, int tab) {
  if (workspace && tab >= 0) workspace->WriteProfileInt(section, kActiveTab, tab);
}

void ApplyPaneSizes(CZWNestedSplitterWnd& splitter, const PaneSizes& sizes) {
  splitter.SetRowInfo(0, sizes.graphsCY, kMinimumRowHeight);
  splitter.SetColumnInfo(0, sizes.graphsCX, 0);
  splitter.RecalcLayout();
  splitter.SetRowInfo(1, sizes.tabsCY, kMinimumRowHeight);
  splitter.SetColumnInfo(0, sizes.tabsCX, 0);
  splitter.RecalcLayout();
}

PaneSizes CurrentPaneSizes(CZWNestedSplitterWnd& splitter) {
  PaneSizes sizes{};
  int minimum = 0;
  splitter.GetRowInfo(0, sizes.graphsCY, minimum);
  splitter.GetColumnInfo(0, sizes.graphsCX, minimum);
  splitter.GetRowInfo(1, sizes.tabsCY, minimum);
  sizes.tabsCX = sizes.graphsCX;
  return sizes;
}

}  // namespace corvant::core
