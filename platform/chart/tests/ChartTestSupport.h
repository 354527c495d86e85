#pragma once
// A chart with one display filling the whole area, laid out with fixed text
// metrics (6 x 12 pixels a character), for tests that ask the chart's
// geometry.

#include <memory>

#include "platform/chart/SRGraph.h"
#include "platform/chart/SRGraphDisplay.h"
#include "platform/mfc/TextMetrics.h"

namespace corvant::chart::testing {

inline constexpr int kCharWidth = 6;
inline constexpr int kLineHeight = 12;

template <typename Display = SRGraphDisplay>
struct ChartWithDisplay {
  explicit ChartWithDisplay(int kind, const SRGraphRect& percentRect = {0, 0, 100, 100}) {
    auto made = std::make_unique<Display>();
    made->SetMeasurement(SRG_MEASURE_PERCENT);
    made->SetRect(percentRect);
    made->SetGraphStyle(static_cast<DWORD>(kind));
    display = made.get();
    chart.AddComponent(std::move(made));
  }
  void Layout(const CRect& area = CRect(0, 0, 600, 400)) { chart.Layout(area); }

  corvant::mfc::ScopedFixedTextMetrics metrics{kCharWidth, kLineHeight};
  SRGraph chart;
  Display* display = nullptr;
};

}  // namespace corvant::chart::testing
