/*
 * Checks the engine-code mapping both ways: program codes 1 and 2 are the server's 2 and 1 while
 * 0, 3 and 4 match. Any unknown code either way becomes 0, and curve-fit error modes outside 0 to
 * 3 become 0.
 */
#include <gtest/gtest.h>

#include "model/exchange/EngineCodes.h"

namespace {

using namespace corvant::model::exchange;

TEST(EngineCodes, ProgramAndServerNumberRandomAndModifiedLsqTheOtherWayRound) {
  struct Case {
    int program;
    int server;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(ServerEngineCode(c.program), c.server);
    EXPECT_EQ(ProgramEngine(c.server), c.program);
  }
}

TEST(EngineCodes, UnknownEnginesGoAndComeAsLsq) {
  for (int code : {-1, 5, 7, 1000}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(ServerEngineCode(code), 0);
    EXPECT_EQ(ProgramEngine(code), 0);
  }
}

TEST(EngineCodes, CurveFitErrorModesOutsideTheFourGoAsReferenceOnly) {
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(KnownCurveFitErrorMode(mode), mode);
  for (int mode : {-1, 4, 99}) EXPECT_EQ(KnownCurveFitErrorMode(mode), 0);
}

}  // namespace
