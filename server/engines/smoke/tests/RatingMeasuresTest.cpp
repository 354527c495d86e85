/*
 * Checks that ListRatedParts and MeasureRating turn the ";@" ratings of a small netlist into
 * measures: the vectors each rating's signal reads, the figures its mask limits, or the reason it
 * cannot be measured. SetUp writes the netlist to a temporary folder, reads it into design_ and
 * lists its rated parts once. Part then finds a part by reference whatever the case, and Measure
 * asks for one keyword of it. Signals are evaluated on two-point runs from Run, so every vector
 * given there needs two values.
 */
#include "server/engines/smoke/RatingMeasures.h"

#include <gtest/gtest.h>

#include "platform/testing/Sandbox.h"
#include "server/design/SpiceText.h"

namespace corvant::server {
namespace {

class RatingMeasures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ratings follow ";@" on each part. V1 has none, and R1's tmax is a rating no simulated vector
    // can supply.
    auto path = folder_.WriteFile("parts.cir",
                                  "parts\n"
                                  "R1 a b 1k ;@ pdm=0.25 rv=50 tmax=125\n"
                                  "C1 b 0 1u ;@ cv=16\n"
                                  "D1 b c dm ;@ if=1 vr=100 pdm=0.5\n"
                                  "Q1 c b e qn ;@ vce=40 pdm=0.5\n"
                                  "Q2 c b e qp ;@ vce=40 veb=5\n"
                                  "M1 c b 0 0 mp ;@ vds=30 vgsr=20\n"
                                  "V1 a 0 dc 1\n"
                                  ".model dm d\n.model qn npn\n.model qp pnp\n.model mp pmos\n");
    std::string error;
    ASSERT_TRUE(design_.Read(path, error)) << error;
    parts_ = ListRatedParts(design_);
  }

  // An unknown reference returns the shared default RatedPart instead of failing here, so the
  // mistake shows in MeasureRating's result. The returned reference stays valid because parts_ is
  // not changed after SetUp.
  const RatedPart& Part(const char* reference) {
    for (const RatedPart& part : parts_) {
      if (EqualsNoCase(part.reference, reference)) return part;
    }
    static const RatedPart none;
    return none;
  }
  // Keywords are passed as written, "pdm" beside "PDM", so the cases expect MeasureRating to match
  // keywords whatever their case.
  RatingMeasure Measure(const char* part, const char* keyword) { return MeasureRating(design_, Part(part), keyword); }

  // A run of two points over time 0 and 1, with the vectors given.
  static WaveformSet Run(std::vector<WaveformVector> vectors) {
    // The scale has two points; a vector with fewer values is refused when a signal is evaluated.
    WaveformSet run;
    run.scale = {"time", {0, 1}, {}};
    run.vectors = std::move(vectors);
    return run;
  }

  testing::TempDir folder_;
  Design design_;
  std::vector<RatedPart> parts_;
};

TEST_F(RatingMeasures, EachRatingReadsTheVectorsOfItsQuantityAndLimitsItsFigures) {
  struct Case {
    const char* part;
    const char* keyword;
    std::vector<std::string> vectors;
    unsigned mask;
  };
  // D1 is "D1 b c", anode b and cathode c, so its reverse voltage reads v(c) before v(b). Q1's
  // power reads the collector-emitter voltage and collector current, then the base voltage and
  // base current. Voltages limit the peak, power the average, and the diode's forward current both
  // the average and the RMS.
  const Case cases[] = {
      {"R1", "pdm", {"@r1[p]"}, kAverageFigure},
      {"R1", "RV", {"v(a)", "v(b)"}, kPeakFigure},
      {"C1", "CV", {"v(b)"}, kPeakFigure},
      {"D1", "IF", {"i(d1)"}, kAverageFigure | kRmsFigure},
      {"D1", "VR", {"v(c)", "v(b)"}, kPeakFigure},
      {"D1", "PDM", {"v(b)", "v(c)", "i(d1)"}, kAverageFigure},
      {"Q1", "VCE", {"v(c)", "v(e)"}, kPeakFigure},
      {"Q1", "PDM", {"v(c)", "v(e)", "i(q1:c)", "v(b)", "i(q1:b)"}, kAverageFigure},
      {"M1", "VDS", {"v(c)"}, kPeakFigure},
  };
  for (const Case& c : cases) {
    RatingMeasure measure = Measure(c.part, c.keyword);
    ASSERT_TRUE(measure.measured) << c.part << " " << c.keyword << ": " << measure.reason;
    EXPECT_EQ(measure.signal.Vectors(), c.vectors) << c.part << " " << c.keyword;
    EXPECT_EQ(measure.mask, c.mask) << c.part << " " << c.keyword;
  }
}

TEST_F(RatingMeasures, WhatTheSimulationCannotGiveIsUnmeasuredWithTheReason) {
  // TMAX is rated on R1 but no vector gives a temperature, and VCE is asked of a capacitor, a kind
  // it does not apply to; both come back unmeasured with mask 0.
  RatingMeasure temperature = Measure("R1", "TMAX");
  EXPECT_FALSE(temperature.measured);
  EXPECT_EQ(temperature.mask, 0u);
  EXPECT_NE(temperature.reason.find("no temperatures"), std::string::npos);
  RatingMeasure foreign = Measure("C1", "VCE");
  EXPECT_FALSE(foreign.measured);
  EXPECT_NE(foreign.reason.find("no measure of VCE for a part of kind C"), std::string::npos) << foreign.reason;
}

// Q1's power is (v(c) - v(e)) x i(q1:c) + (v(b) - v(e)) x i(q1:b); at the first point that is 10 x
// 2e-3 + 0.7 x 1e-5 = 0.020007 W.
TEST_F(RatingMeasures, PowerIsVoltageTimesCurrentSummedOverTheTerminals) {
  // VCE 10 V at 2 mA, VBE 0.7 V at 10 uA, then VCE 5 V at 4 mA.
  WaveformSet run = Run({{"v(c)", {10, 5}, {}}, {"v(b)", {0.7, 0.7}, {}}, {"v(e)", {0, 0}, {}},
                         {"i(q1:c)", {2e-3, 4e-3}, {}}, {"i(q1:b)", {1e-5, 1e-5}, {}}});
  std::vector<double> power;
  std::string error;
  ASSERT_TRUE(Measure("Q1", "PDM").signal.Evaluate(run, power, error)) << error;
  ASSERT_EQ(power.size(), 2u);
  EXPECT_DOUBLE_EQ(power[0], 10 * 2e-3 + 0.7 * 1e-5);
  EXPECT_DOUBLE_EQ(power[1], 5 * 4e-3 + 0.7 * 1e-5);
}

// For the PNP Q2 the collector block is v(e) - v(c): 0 - (-12) = 12, then -1 clamped to 0. The
// emitter-base block is v(b) - v(e), giving -0.7 and 0, both clamped to 0. The diode's block is
// v(c) - v(b), giving -0.7 then 20, clamped to 0 and 20.
TEST_F(RatingMeasures, BlockingVoltagesFollowTheDevicesPolarityAndCountOneDirectionOnly) {
  // The PNP's collector sits 12 V below its emitter, then 1 V above it.
  WaveformSet run = Run({{"v(c)", {-12, 1}, {}}, {"v(b)", {-0.7, 0}, {}}, {"v(e)", {0, 0}, {}}});
  std::vector<double> vce, veb;
  std::string error;
  ASSERT_TRUE(Measure("Q2", "VCE").signal.Evaluate(run, vce, error)) << error;
  EXPECT_EQ(vce, (std::vector<double>{12, 0}));
  ASSERT_TRUE(Measure("Q2", "VEB").signal.Evaluate(run, veb, error)) << error;
  EXPECT_EQ(veb, (std::vector<double>{0, 0})) << "a forward-biased junction blocks nothing";
  // The diode's reverse voltage: cathode above anode only.
  WaveformSet diode = Run({{"v(b)", {0.7, -20}, {}}, {"v(c)", {0, 0}, {}}});
  std::vector<double> reverse;
  ASSERT_TRUE(Measure("D1", "VR").signal.Evaluate(diode, reverse, error)) << error;
  EXPECT_EQ(reverse, (std::vector<double>{0, 20}));
}

// An empty run names the missing @r1[p]. A one-point v(a) against the two-point scale is refused
// and its length given, even though v(b) is whole.
TEST_F(RatingMeasures, AMissingVectorIsNamed) {
  std::vector<double> values;
  std::string error;
  EXPECT_FALSE(Measure("R1", "PDM").signal.Evaluate(Run({}), values, error));
  EXPECT_NE(error.find("@r1[p]"), std::string::npos) << error;
  EXPECT_FALSE(Measure("R1", "RV").signal.Evaluate(Run({{"v(a)", {1}, {}}, {"v(b)", {0, 0}, {}}}), values, error));
  EXPECT_NE(error.find("v(a) has 1 points"), std::string::npos) << error;
}

// Categories are the strings the derate files use. A known keyword gets its description in either
// case; any other gets "Rated " before it.
TEST_F(RatingMeasures, PartsBelongToTheDeviceCategoriesOfTheDerateFiles) {
  struct Case {
    const char* part;
    const char* category;
  };
  for (const Case& c : {Case{"R1", "RES"}, Case{"C1", "CAP"}, Case{"D1", "DIODE"}, Case{"Q1", "NPN"},
                        Case{"Q2", "PNP"}, Case{"M1", "PMOS"}}) {
    EXPECT_EQ(DeviceCategory(design_, Part(c.part)), c.category) << c.part;
  }
  EXPECT_EQ(RatingDescription("pdm"), "Power dissipation");
  EXPECT_EQ(RatingDescription("XYZ"), "Rated XYZ");
}

}  // namespace
}  // namespace corvant::server
