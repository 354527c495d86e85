/*
 * Keeps a chart's components in the order they were added, its data groups, a cache of compiled
 * marker polygons and the list of item points drawn in the last pass. Components are found by code
 * and by rank among those of that code. Data is read through the checked getters, which return
 * null or defaults, and written through the Safe ones, which grow groups and items within
 * kMaxGroup and kMaxIndex. Draw lays every component out, clears the drawn list, then draws them
 * in order; components report each item they draw through RecordPosition, and HitTestData searches
 * that list.
 */
#include "platform/chart/SRGraph.h"

#include <cstdlib>

SRGraphComponent* SRGraph::AddComponent(std::unique_ptr<SRGraphComponent> component) {
  if (!component) return nullptr;
  // The parent link lets a component reach the chart's data and polygon cache while drawing.
  component->SetParent(this);
  m_components.push_back(std::move(component));
  return m_components.back().get();
}

SRGraphComponent* SRGraph::GetComponent(int position, int code) const {
  for (const auto& component : m_components) {
    // position counts down on each component of the code, so the match seen when it reaches zero
    // is the one at that rank: asking for rank 1 skips the first match (1 becomes 0) and returns
    // the second.
    if (component->GetComponentCode() == code && position-- == 0) return component.get();
  }
  return nullptr;
}

int SRGraph::GetComponentCount(int code) const {
  int count = 0;
  for (const auto& component : m_components) count += component->GetComponentCode() == code ? 1 : 0;
  return count;
}

SRGraphLabel* SRGraph::GetLabel(int position) const {
  return dynamic_cast<SRGraphLabel*>(GetComponent(position, SRG_COMPONENT_LABEL));
}

SRGDisplayBase* SRGraph::GetDisplay(int position) const {
  return dynamic_cast<SRGDisplayBase*>(GetComponent(position, SRG_COMPONENT_DISPLAY));
}

int SRGraph::GetDataCount(int group) const {
  const SRGraphDataList* list = GetGroup(group);
  return list ? list->GetCount() : 0;
}

const SRGraphDataList* SRGraph::GetGroup(int group) const {
  // Only reads: a group past the end gives null rather than being made.
  return group >= 0 && group < GetGroupCount() ? &m_groups[static_cast<std::size_t>(group)] : nullptr;
}

SRGraphDataList* SRGraph::GetSafeGroup(int group) {
  if (group < 0 || group >= kMaxGroup) return nullptr;
  // Growing to group + 1 also makes every missing group below it, empty: with one group, asking
  // for group 3 leaves four.
  if (group >= GetGroupCount()) m_groups.resize(static_cast<std::size_t>(group) + 1);
  return &m_groups[static_cast<std::size_t>(group)];
}

const SRGraphData* SRGraph::GetData(int index, int group) const {
  const SRGraphDataList* list = GetGroup(group);
  return list ? list->GetAt(index) : nullptr;
}

SRGraphData* SRGraph::GetSafeData(int index, int group) {
  // The index bound is checked here because GetSafeAt only grows the list and does no checking of
  // its own.
  if (index < 0 || index >= kMaxIndex) return nullptr;
  SRGraphDataList* list = GetSafeGroup(group);
  return list ? &list->GetSafeAt(index) : nullptr;
}

bool SRGraph::SetValue(int index, int group, double value) {
  SRGraphData* item = GetSafeData(index, group);
  if (item) item->SetValue(value);
  return item != nullptr;
}

double SRGraph::GetValue(int index, int group) const {
  const SRGraphData* item = GetData(index, group);
  return item ? item->GetValue() : 0.0;
}

CString SRGraph::GetHeader(int group) const {
  const SRGraphDataList* list = GetGroup(group);
  return list ? list->GetHeader() : CString();
}

void SRGraph::SetHeader(int group, const CString& header) {
  if (SRGraphDataList* list = GetSafeGroup(group)) list->SetHeader(header);
}

const SRGraphStyle& SRGraph::GetItemStyle(int index, int group) const {
  // Returned by reference, so the default must outlive the call.
  static const SRGraphStyle defaultStyle;
  const SRGraphDataList* list = GetGroup(group);
  if (!list) return defaultStyle;
  const SRGraphData* item = list->GetAt(index);
  // An index past the group's end falls back to the group's style.
  return item && item->GetOwnStyle() ? *item->GetOwnStyle() : list->GetStyle();
}

void SRGraph::ClearData() {
  m_groups.clear();
  // Drawn points name items by index and group, so they are dropped together with the data they
  // name.
  m_drawn.clear();
}

const SRGCompiledPolygon* SRGraph::GetCompiledPolygon(const CString& name, const char* type) {
  auto key = std::make_pair(std::string(type ? type : ""), name.str());
  auto found = m_polygons.find(key);
  if (found == m_polygons.end()) {
    auto polygon = SRGCompiledPolygon::Load(key.first, key.second);
    // Whatever Load returns is stored, a null included, so a resource that fails is looked up only
    // once.
    found = m_polygons.emplace(std::move(key), std::move(polygon)).first;
  }
  return found->second.get();
}

void SRGraph::Layout(const CRect& area, int pixelsPerInch) {
  for (const auto& component : m_components) component->Layout(area, pixelsPerInch);
}

void SRGraph::Draw(CDC* dc, const CRect& area) {
  // Layout runs on every draw so device rectangles follow the current area and the context's
  // vertical resolution.
  Layout(m_bPrinting ? m_printRect : area, dc->GetDeviceCaps(LOGPIXELSY));
  // Cleared before drawing so the hit list holds only this pass's items.
  m_drawn.clear();
  for (const auto& component : m_components) component->Draw(dc);
}

SRGraphPosition SRGraph::GetPosition(const CPoint& point) const {
  const int displays = GetComponentCount(SRG_COMPONENT_DISPLAY);
  for (int k = 0; k < displays; ++k) {
    // Displays are tried in order; the first whose rectangle from the last layout holds the point
    // wins.
    if (GetDisplay(k)->GetDeviceRect().PtInRect(point)) return EvaluatePosition(point, k);
  }
  return {};
}

SRGraphPosition SRGraph::EvaluatePosition(const CPoint& point, int display) const {
  SRGraphPosition position;
  const SRGDisplayBase* found = GetDisplay(display);
  if (!found) return position;
  // Set before the display evaluates, so the display only fills in what it can tell.
  position.display = display;
  found->EvaluatePosition(point, position);
  return position;
}

void SRGraph::RecordPosition(int index, int group, const CPoint& at) { m_drawn.push_back({index, group, at}); }

bool SRGraph::HitTestData(const CPoint& point, int* index, int* group) const {
  const DrawnItem* nearest = nullptr;
  long long nearestDistance = 0;
  for (const DrawnItem& item : m_drawn) {
    // Differences are taken in long long so extreme coordinates cannot overflow.
    const long long dx = std::llabs(static_cast<long long>(item.at.x) - point.x);
    const long long dy = std::llabs(static_cast<long long>(item.at.y) - point.y);
    // A square filter of kHitRadius either way comes first, then the squared distance ranks what
    // passes: for point (10,10), an item at (13,12) scores 13, while one at (15,10) is skipped.
    if (dx > kHitRadius || dy > kHitRadius) continue;
    const long long distance = dx * dx + dy * dy;
    // Strict less keeps the first drawn among equally near items.
    if (!nearest || distance < nearestDistance) {
      nearest = &item;
      nearestDistance = distance;
    }
  }
  if (!nearest) return false;
  *index = nearest->index;
  *group = nearest->group;
  return true;
}
