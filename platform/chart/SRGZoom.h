#pragma once
// Zoom records and the list that undoes them. A record keeps what one zoom
// changed on one display: its scope, its range limits and its zoom scales,
// with the display's place among the chart's displays. A zoom step that
// changed several displays pushes one record per display: the first with the
// display's place k, each later one with -(k + 1), so that undoing a step
// restores records until it has restored the step's first one.

#include <memory>
#include <vector>

#include "platform/chart/SRGDisplayBase.h"
#include "platform/chart/Scale.h"

class SRGraph;

class SRGZoom {
 public:
  // Saves the state of the display at place k of the chart; firstOfStep
  // tells whether it opens a zoom step.
  SRGZoom(SRGraph* chart, int k, bool firstOfStep);

  // k for the first record of a step, -(k + 1) for the later ones.
  int GetPlace() const { return m_nPlace; }
  int GetDisplayIndex() const { return m_nPlace >= 0 ? m_nPlace : -(m_nPlace + 1); }
  bool OpensStep() const { return m_nPlace >= 0; }

  // Puts the saved state back on the display, when it is still there.
  void Restore() const;

 private:
  SRGraph* m_pChart;
  int m_nPlace;
  SRGScope m_scope;
  CScale m_rangeX;
  CScale m_rangeY;
  CScale m_zoomScaleX;
  CScale m_zoomScaleY;
};

class SRGZoomList {
 public:
  void Push(std::unique_ptr<SRGZoom> zoom);
  // Drops the record pushed last without restoring it (a zoom that was
  // called off).
  void RemoveLast();
  // Undoes the latest step, or every step when all is set; false when there
  // was nothing to undo.
  bool Zoomout(bool all);
  int GetCount() const { return static_cast<int>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }

 private:
  std::vector<std::unique_ptr<SRGZoom>> m_records;
};
