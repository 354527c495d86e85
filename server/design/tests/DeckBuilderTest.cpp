/*
 * Tests BuildDeck, which turns a read Design and a SimulationProfile into a SimJob. The job's deck
 * holds the netlist with overridden values, .save lines, the profile's option and analysis lines,
 * and a closing .end. SetUp writes a small RC netlist and parses an AC profile into fixtures that
 * every test shares. Each test then calls BuildDeck on a fresh SimJob and checks the deck text and
 * the normalized vector list, and that a refusal leaves the job as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Sandbox.h"
#include "server/design/DeckBuilder.h"

namespace corvant::server {
namespace {

class DeckBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The ';@ tol=1%' comment on R1 is read as a property, and the expected deck shows that it
    // does not reach the deck text.
    auto netlist = dir_.WriteFile("rc.cir", "RC low-pass\n.param c=1u\nV1 in 0 dc 0 ac 1\nR1 in out 1k ;@ tol=1%\n"
                                            "C1 out 0 {c}\n");
    // A fatal assertion in SetUp stops the test before its body runs, so no test works on a design
    // that failed to read.
    ASSERT_TRUE(design_.Read(netlist, error)) << error;
    ASSERT_TRUE(ParseSimulationProfile(".ac dec 10 1 1meg\n.options reltol=1e-4\n", dir_ / "ac.sim", profile_, error))
        << error;
  }
  testing::TempDir dir_;
  Design design_;
  SimulationProfile profile_;
};

TEST_F(DeckBuilderTest, MakesTheWholeDeckOfARun) {
  SimJob job;
  job.timeLimit = std::chrono::milliseconds(5);
  std::string error;
  // The override R1=2k rewrites R1's value and c=2u rewrites the .param line. Vector names are
  // lowered, the repeated v(out) is dropped, and I(R1) is written as @r1[i]. The expected deck
  // puts the first eight names on one .save line and e on a second.
  ASSERT_TRUE(BuildDeck(design_, profile_, {{"R1", "2k"}, {"c", "2u"}},
                        {"V(OUT)", "i(v1)", "v(out)", "v(in)", "I(R1)", "a", "b", "c", "d", "e"}, job, error))
      << error;
  EXPECT_EQ(job.deck,
            "RC low-pass\n.param c=2u\nV1 in 0 dc 0 ac 1\nR1 in out 2k\nC1 out 0 {c}\n"
            ".save v(out) i(v1) v(in) @r1[i] a b c d\n.save e\n"
            ".options reltol=1e-4\n.ac dec 10 1 1meg\n.end\n");
  // job.vectors holds the names as the results will carry them: i(r1), not the @r1[i] form written
  // into the deck.
  EXPECT_EQ(job.vectors, (std::vector<std::string>{"v(out)", "i(v1)", "v(in)", "i(r1)", "a", "b", "c", "d", "e"}));
  EXPECT_EQ(job.kind, AnalysisKind::Ac);
  EXPECT_EQ(job.scaleName, "frequency");
  EXPECT_EQ(job.timeLimit, std::chrono::milliseconds(5)) << "the caller's time limit stays";
}

TEST_F(DeckBuilderTest, NoVectorsSavesEverything) {
  SimJob job;
  std::string error;
  ASSERT_TRUE(BuildDeck(design_, profile_, {}, {}, job, error)) << error;
  // When no vectors are asked for, the deck carries no .save line at all, so the simulator keeps
  // every vector.
  EXPECT_EQ(job.deck.find(".save"), std::string::npos);
  EXPECT_TRUE(job.vectors.empty());
}

TEST_F(DeckBuilderTest, RefusesBadVectorsAndOverridesWithoutTouchingTheJob) {
  // Each case holds the overrides and vectors of one refused call and a piece of the error text
  // that call must give.
  struct Case {
    std::vector<ValueOverride> overrides;
    std::vector<std::string> vectors;
    const char* says;
  } cases[] = {
      {{}, {"v(a,b)"}, "ask for the voltage of each node"},
      {{}, {"v(out)\n.control"}, "not a vector name"},
      {{}, {"v(out) v(in)"}, "not a vector name"},
      {{}, {""}, "not a vector name"},
      {{}, {"x;y"}, "not a vector name"},
      {{}, {std::string(300, 'a')}, "not a vector name"},
      {{{"R2", "1"}}, {}, "no part or parameter 'R2'"},
  };
  for (const Case& c : cases) {
    SimJob job;
    // A sentinel deck shows that a refused call writes nothing into the job.
    job.deck = "kept";
    std::string error;
    EXPECT_FALSE(BuildDeck(design_, profile_, c.overrides, c.vectors, job, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(job.deck, "kept");
  }
}

}  // namespace
}  // namespace corvant::server
