/*
 * Records snapshot one display's scope, range limits and zoom scales, and put them back when a
 * zoom is undone. The list takes records from its end, so the newest zoom is undone first.
 */
#include "platform/chart/SRGZoom.h"

#include "platform/chart/SRGraph.h"

// Example: display 2 opening a step stores 2, and a later record for it stores -3; both decode to
// display 2.
SRGZoom::SRGZoom(SRGraph* chart, int k, bool firstOfStep) : m_pChart(chart), m_nPlace(firstOfStep ? k : -(k + 1)) {
  const SRGDisplayBase* display = chart ? chart->GetDisplay(k) : nullptr;
  if (!display) return;
  m_scope = display->GetScope();
  m_rangeX.Set(display->GetMinRangeX(), display->GetMaxRangeX());
  m_rangeY.Set(display->GetMinRangeY(), display->GetMaxRangeY());
  m_zoomScaleX = display->GetZoomScaleX();
  m_zoomScaleY = display->GetZoomScaleY();
}

void SRGZoom::Restore() const {
  // The display is looked up again by place, so a record whose display is gone restores nothing.
  SRGDisplayBase* display = m_pChart ? m_pChart->GetDisplay(GetDisplayIndex()) : nullptr;
  if (!display) return;
  display->SetScope(m_scope);
  display->SetRangeX(m_rangeX.GetMin(), m_rangeX.GetMax());
  display->SetRangeY(m_rangeY.GetMin(), m_rangeY.GetMax());
  display->SetZoomScaleX(m_zoomScaleX);
  display->SetZoomScaleY(m_zoomScaleY);
}

void SRGZoomList::Push(std::unique_ptr<SRGZoom> zoom) {
  if (zoom) m_records.push_back(std::move(zoom));
}

void SRGZoomList::RemoveLast() {
  if (!m_records.empty()) m_records.pop_back();
}

bool SRGZoomList::Zoomout(bool all) {
  if (m_records.empty()) return false;
  while (!m_records.empty()) {
    // The record leaves the list before Restore runs and is destroyed at the end of this pass.
    const std::unique_ptr<SRGZoom> record = std::move(m_records.back());
    m_records.pop_back();
    record->Restore();
    // Undoing stops after the record that opened the step; with all set, it runs until the list is
    // empty.
    if (record->OpensStep() && !all) break;
  }
  return true;
}
