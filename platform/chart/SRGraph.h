#pragma once
// A chart: its components in the order they were added (found by kind and
// place among those of that kind), its data groups, the marker polygons it
// has compiled, and its print settings. The chart lays its components out in
// a drawing area (the view's client area, or the page's print rectangle while
// the print flag is set) and draws them in order; drawing records the device
// point of every item drawn, which is what the hit tests find.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/SRGCompiledPolygon.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/chart/SRGraphComponent.h"
#include "platform/chart/SRGraphData.h"
#include "platform/chart/SRGraphPosition.h"
#include "platform/chart/SRGraphTitle.h"

class SRGraph {
 public:
  // Items lie within these bounds; the chart refuses others, so a stray index
  // cannot make it allocate without end.
  static constexpr int kMaxIndex = 1 << 24;
  static constexpr int kMaxGroup = 1 << 16;
  // How close (in pixels, either way) a point must come to a drawn item to hit it.
  static constexpr int kHitRadius = 4;

  SRGraph() = default;
  SRGraph(const SRGraph&) = delete;
  SRGraph& operator=(const SRGraph&) = delete;

  // Takes the component and makes this chart its parent; returns it (null
  // for null).
  SRGraphComponent* AddComponent(std::unique_ptr<SRGraphComponent> component);
  // The component of that code at that place among those of its code, or null.
  SRGraphComponent* GetComponent(int position, int code) const;
  int GetComponentCount(int code) const;
  SRGraphLabel* GetLabel(int position) const;
  SRGDisplayBase* GetDisplay(int position) const;

  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  // One past the highest index of the group that holds an item; 0 for a
  // group that does not exist.
  int GetDataCount(int group) const;
  const SRGraphDataList* GetGroup(int group) const;
  // The group, made (with the ones below it) when missing; null outside the bounds.
  SRGraphDataList* GetSafeGroup(int group);
  const SRGraphData* GetData(int index, int group) const;
  // The item, made empty when missing; null outside the bounds.
  SRGraphData* GetSafeData(int index, int group);
  // Sets the item's value (making it) and returns false outside the bounds.
  bool SetValue(int index, int group, double value);
  // The item's value, 0 for an empty or missing item.
  double GetValue(int index, int group) const;
  CString GetHeader(int group) const;
  void SetHeader(int group, const CString& header);
  // The item's own style, else its group's, else the default style.
  const SRGraphStyle& GetItemStyle(int index, int group) const;
  // Drops every group with its items, headers and styles.
  void ClearData();

  // The marker polygon of a resource, compiled on first use and kept with the
  // chart; null (and not looked for again) when the resource is missing or
  // malformed.
  const SRGCompiledPolygon* GetCompiledPolygon(const CString& name, const char* type = "WIGETS");

  bool GetPrintFlag() const { return m_bPrinting; }
  void SetPrintFlag(bool printing) { m_bPrinting = printing; }
  void SetPrintRect(const CRect& rect) { m_printRect = rect; }

  // Lays every component out in the area.
  void Layout(const CRect& area, int pixelsPerInch = 96);
  // Lays the chart out in the area (the print rectangle while the print flag
  // is set) at the context's resolution and draws it.
  void Draw(CDC* dc, const CRect& area);

  // What lies under the point, from the last layout: the first display whose
  // rectangle holds it, or nothing.
  SRGraphPosition GetPosition(const CPoint& point) const;
  // What the display at that place tells at the point, wherever the point is;
  // Elsewhere when there is no such display.
  SRGraphPosition EvaluatePosition(const CPoint& point, int display) const;
  // Drawing notes where it put an item.
  void RecordPosition(int index, int group, const CPoint& at);
  // The drawn item nearest to the point within the hit radius (the first
  // drawn among equally near ones); false when none is that close.
  bool HitTestData(const CPoint& point, int* index, int* group) const;

 private:
  struct DrawnItem {
    int index;
    int group;
    CPoint at;
  };

  std::vector<std::unique_ptr<SRGraphComponent>> m_components;
  std::vector<SRGraphDataList> m_groups;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<SRGCompiledPolygon>> m_polygons;
  bool m_bPrinting = false;
  CRect m_printRect;
  std::vector<DrawnItem> m_drawn;
};
