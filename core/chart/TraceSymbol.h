#pragma once
// A trace's marker: the points of its polygon, read once from the marker's
// "WIGETS" resource through the chart of the trace properties that own it.
// The points are pixel offsets from where the marker belongs, x to the right
// and y downward, the first point repeated at the end; users draw them
// without scaling. A marker whose resource is missing has no points, and its
// users draw nothing for it.

#include <vector>

#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"

class CTevraTraceProperty;

class STraceSymbol {
 public:
  // Loads the marker of a non-empty name.
  STraceSymbol(const CString& name, CTevraTraceProperty* owner);
  virtual ~STraceSymbol() = default;
  STraceSymbol(const STraceSymbol&) = delete;
  STraceSymbol& operator=(const STraceSymbol&) = delete;

  // Replaces the points by the polygon of the named resource; nothing for an
  // empty name or without an owner, and no points when the resource is missing.
  void Load(const CString& name);

  CTevraTraceProperty* GetOwner() const { return m_pOwner; }
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  // Null when nothing was loaded.
  const CPoint* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }

 private:
  CTevraTraceProperty* m_pOwner;
  std::vector<CPoint> m_points;
};
