#pragma once
// The outlines of the pie sector and the ring that a drag selects on a
// round plot, as polygons in device pixels. Angles are measured clockwise
// from straight up around the centre.

#include <vector>

#include "platform/mfc/Geometry.h"

// The sector of the circle of that radius between the directions of a and
// b, from the centre along the arc and back: a vertex every pi/256 of the
// arc, which is at least one such step wide.
std::vector<POINT> SectorSelectionPolygon(const CPoint& centre, double radius, const CPoint& a, const CPoint& b);

// The ring between the circles through a and b: a vertex every degree
// along the outer circle, then back along the inner one.
std::vector<POINT> RingSelectionPolygon(const CPoint& centre, const CPoint& a, const CPoint& b);
