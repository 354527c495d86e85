#pragma once
// The display as the chart draws it: its fill, its axes, its axis numbers and
// its data. The axes of every kind are drawn by DrawClassicAxis (here a plain
// frame around the plot); indexed kinds draw each group as lines between its
// shown items with their markers; the kinds with X values leave their data to
// DrawScatterData, which draws nothing here. A program's own display
// overrides the two to draw its axes and data its way. Every item drawn has
// its device point recorded with the chart, for hit tests.

#include "platform/chart/SRGDisplayBase.h"

class SRGraphDisplay : public SRGDisplayBase {
 public:
  void Draw(CDC* dc) override;

  virtual void DrawClassicAxis(CDC* dc);
  virtual void DrawScatterData(CDC* dc);

 protected:
  // Items closer than this (in pixels) are drawn dense, as dots this wide.
  static constexpr int kDenseSpacing = 2;
  static constexpr int kDenseDot = 2;

  void DrawAxisLabels(CDC* dc);
  void DrawIndexedData(CDC* dc);
  void DrawDenseIndexedData(CDC* dc);
  // The closed outline of the plot rectangle in the line colour and the
  // frame width.
  void DrawFrame(CDC* dc);
};
