// The plot model: AC curves in dB and degrees over a log frequency axis, the
// read-out of every curve at the cursor, the hit test, and the zoom.

#include <gtest/gtest.h>

#include <cmath>

#include "waveview/plot/PlotModel.h"

namespace corvant::waveview {
namespace {

PlotModel AcPlot() {
  PlotModel plot("response", XKind::Frequency, "frequency");
  // A gain of 1 at 10 Hz, then -j (|z| = 0.1, -90 degrees) at 1 kHz.
  plot.AddCurve(Curve{"v(out)", {10.0, 1000.0}, {1.0, 0.0}, {0.0, -0.1}});
  return plot;
}

TEST(PlotModel, AcCurvesShowMagnitudeInDbOrPhaseOverLogFrequency) {
  PlotModel plot = AcPlot();
  EXPECT_TRUE(plot.XLog());
  EXPECT_EQ(plot.YTitle(), "Magnitude (dB)");
  const std::vector<double> db = plot.YValues(plot.Curves()[0]);
  EXPECT_NEAR(db[0], 0.0, 1e-12);
  EXPECT_NEAR(db[1], -20.0, 1e-12);
  plot.SetView(ComplexView::PhaseDegrees);
  EXPECT_EQ(plot.YTitle(), "Phase (deg)");
  EXPECT_NEAR(plot.YValues(plot.Curves()[0])[1], -90.0, 1e-12);

  // Time runs linear and starts where the run does; real curves have no Y title.
  PlotModel step("step", XKind::Time, "time");
  step.AddCurve(Curve{"v(out)", {0.0, 1e-3, 2e-3}, {0.0, 0.9, 1.0}, {}});
  EXPECT_FALSE(step.XLog());
  EXPECT_EQ(step.XRange(), (AxisRange{0.0, 2e-3, false}));
  EXPECT_EQ(step.YTitle(), "");
  // A frequency axis that reaches 0 cannot be logarithmic.
  PlotModel fromZero("dc", XKind::Frequency, "frequency");
  fromZero.AddCurve(Curve{"v", {0.0, 1.0}, {1.0, 2.0}, {}});
  EXPECT_FALSE(fromZero.XLog());
}

TEST(PlotModel, TheReadOutGivesEveryCurveAtTheCursor) {
  PlotModel plot("step", XKind::Time, "time");
  plot.AddCurve(Curve{"a", {0.0, 1.0, 2.0}, {0.0, 10.0, 30.0}, {}});
  plot.AddCurve(Curve{"b", {1.0, 2.0}, {5.0, 5.0}, {}});
  const auto values = ValuesAt(plot, 0.5);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_DOUBLE_EQ(*values[0], 5.0);
  EXPECT_FALSE(values[1]) << "b does not reach 0.5";
  EXPECT_DOUBLE_EQ(*ValuesAt(plot, 1.5)[0], 20.0);
  EXPECT_FALSE(ValuesAt(plot, 3.0)[0]);
  // On a log axis the value runs straight over the decades: halfway between
  // 10 Hz and 1 kHz is 100 Hz.
  EXPECT_NEAR(*ValuesAt(AcPlot(), 100.0)[0], -10.0, 1e-12);
}

TEST(PlotModel, AClickNearACurvePicksIt) {
  PlotModel plot("lines", XKind::Other, "x");
  plot.AddCurve(Curve{"rising", {0.0, 10.0}, {0.0, 10.0}, {}});
  plot.AddCurve(Curve{"flat", {0.0, 10.0}, {2.0, 2.0}, {}});
  plot.ZoomTo({0.0, 10.0, false}, {0.0, 10.0, false});
  const PlotArea area{0, 0, 100, 100};
  // (50, 50) lies on "rising"; (50, 80) on "flat" (y = 2 is 80 pixels down).
  EXPECT_EQ(CurveAt(plot, area, 50, 50), 0);
  EXPECT_EQ(CurveAt(plot, area, 52, 48), 0);
  EXPECT_EQ(CurveAt(plot, area, 50, 80), 1);
  EXPECT_EQ(CurveAt(plot, area, 50, 66), -1);
  // Where both pass close by, the nearer one wins.
  EXPECT_EQ(CurveAt(plot, area, 19, 80), 1);
}

TEST(PlotModel, ZoomHoldsUntilResetAndSwitchingTheViewRefitsY) {
  PlotModel plot = AcPlot();
  const AxisRange fullX = plot.XRange();
  plot.ZoomTo({100.0, 500.0, true}, {-15.0, -5.0, false});
  EXPECT_TRUE(plot.Zoomed());
  EXPECT_EQ(plot.XRange(), (AxisRange{100.0, 500.0, true}));
  plot.SetView(ComplexView::PhaseDegrees);
  EXPECT_EQ(plot.XRange(), (AxisRange{100.0, 500.0, true}));
  EXPECT_LT(plot.YRange().min, -90.0) << "the phase's own range";
  plot.ResetZoom();
  EXPECT_EQ(plot.XRange(), fullX);
}

TEST(PlotModel, LogarithmicSweepsAreToldFromLinearOnes) {
  struct Case {
    const char* what;
    std::vector<double> values;
    bool log;
  };
  const Case cases[] = {
      {"decades", {1e2, 1e3, 1e4, 1e5}, true},
      {"five points a decade, unordered", {1, 10, 1.585, 2.512, 6.31, 3.981}, true},
      {"octaves", {1, 2, 4, 8, 16}, true},
      {"linear steps", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
      {"less than a decade", {680, 1000, 1500, 2200}, false},
      {"through zero", {0, 10, 100, 1000}, false},
      {"two points", {1, 1000}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LogSpaced(c.values), c.log) << c.what;

  PlotModel plot("p", XKind::Other, "re::r");
  plot.AddCurve(Curve{"gain", {1e2, 1e3, 1e4}, {1, 2, 3}, {}});
  EXPECT_TRUE(plot.XLog());
  plot.SetXLog(false);
  EXPECT_FALSE(plot.XLog()) << "the user's choice wins";
  PlotModel frequency("f", XKind::Frequency, "frequency");
  frequency.AddCurve(Curve{"v", {0, 10, 100}, {1, 2, 3}, {}});
  frequency.SetXLog(true);
  EXPECT_FALSE(frequency.XLog()) << "never with a value at zero";
}

}  // namespace
}  // namespace corvant::waveview
