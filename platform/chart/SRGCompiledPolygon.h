#pragma once
// A marker polygon compiled from a text resource. The text holds the point
// count n and then n points, each as two decimal integers x and y: pixel
// offsets from the marker's centre, x to the right and y downward, the first
// point repeated at the end to close the outline. Any run of blanks, tabs,
// CRs and LFs separates two numbers, and whatever follows the n-th point is
// ignored, so resources saved with CR CR LF line ends, trailing blanks,
// extra empty lines or no final line end all read the same.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/mfc/Geometry.h"

class SRGCompiledPolygon {
 public:
  // The polygon of the resource with that type and name (the localised
  // resources first), or null when there is none or its text is malformed.
  static std::unique_ptr<SRGCompiledPolygon> Load(std::string_view type, std::string_view name);
  // False, with points emptied, unless the text holds a count of 1 or more
  // and that many points.
  static bool Parse(std::string_view text, std::vector<CPoint>& points);

  explicit SRGCompiledPolygon(std::vector<CPoint> points) : m_points(std::move(points)) {}
  int GetPointCount() const { return static_cast<int>(m_points.size()); }
  const std::vector<CPoint>& GetPoints() const { return m_points; }

 private:
  std::vector<CPoint> m_points;
};
