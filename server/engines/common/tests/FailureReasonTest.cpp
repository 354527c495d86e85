// The reason a failed run's notes keep, from what the simulator said.

#include <gtest/gtest.h>

#include <string>

#include "server/engines/common/FailureReason.h"

namespace corvant::server {
namespace {

// The simulator's error lines for a loop of voltage sources, as its
// transient analysis gives up on it.
std::string VoltageLoopTranscript() {
  // The cause appears first with a double space, then 40 more times after a "Trying gmin" progress
  // text; the expected reason keeps it once, with its run of spaces collapsed to one.
  std::string text = "Warning: singular matrix:  check node vin#branch\nNote: Starting dynamic gmin stepping\n";
  for (int step = 0; step < 40; ++step) {
    text += "Trying gmin =   1.0000E-03 Warning: singular matrix:  check node vin#branch\n"
            "Warning: Further gmin increment\n";
  }
  // Of everything after the gmin loop, the expected reason keeps only the "Error:" line. The
  // "source stepping failed" warning, the Note, the "doAnalyses" line and the abort line are all
  // dropped. The first warning and this error are joined by "; ".
  return text + "Warning: source stepping failed\nNote: Transient op started\n"
                "Error: Transient op failed, timestep too small\n"
                "doAnalyses: TRAN:  Timestep too small; initial timepoint: cause unrecorded.\n"
                "run simulation(s) aborted";
}

TEST(FailureReasonTest, KeepsTheCauseAndWhatGaveUpOnceEach) {
  struct Case {
    const char* what;
    std::string transcript;
    std::string reason;
  };
  // A warning after progress text on the same line is kept from "Warning:" on, and an upper-case
  // "ERROR:" counts too. A line with neither word is kept whole if it is the only one, otherwise
  // the first non-blank line is kept, trimmed and with its spaces collapsed. An empty transcript
  // gives an empty reason.
  const Case cases[] = {
      {"a voltage loop", VoltageLoopTranscript(),
       "Warning: singular matrix: check node vin#branch; Error: Transient op failed, timestep too small"},
      {"a warning written after a progress text", "Trying gmin = 1e-3 Warning: gmin step failed\n",
       "Warning: gmin step failed"},
      {"an error alone", "Note: starting\nERROR: unknown subckt x1\nmore text", "ERROR: unknown subckt x1"},
      {"one line of the worker's", "the simulator worker did not answer", "the simulator worker did not answer"},
      {"neither warning nor error", "\n  first   line \nsecond line\n", "first line"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    // Names the failing case in the test output, since all cases share one test.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FailureReason(c.transcript), c.reason);
  }
}

TEST(FailureReasonTest, ALongLineIsCutInItsMiddle) {
  // The 5000 x's push the line far past 200 characters. The reason still begins with "Error: " and
  // ends with " end", so text is dropped from the middle, not the tail.
  const std::string reason = FailureReason("Error: " + std::string(5000, 'x') + " end");
  EXPECT_LE(reason.size(), 200u);
  EXPECT_EQ(reason.rfind("Error: ", 0), 0u);
  EXPECT_TRUE(reason.ends_with(" end"));
}

}  // namespace
}  // namespace corvant::server
