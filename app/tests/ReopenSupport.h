#pragma once
// A profile saved and opened anew, for the tests that its windows show what
// they showed before: a copy of an example run on the real server, and what
// the document's windows show as text that a test takes before the save and
// again after the new open, and compares (the batch text of every grid, the
// points of every graph, the tab in front of every tab pane).

#include <functional>
#include <string>

#include "app/tests/AppTestSupport.h"
#include "messages/tests/SourceCatalogs.h"
#include "platform/testing/Sandbox.h"

class SRGraph;

namespace corvant::app::testing {

// Every group of the graph with its header, each point as its value to 12
// significant digits (or "-" when it has none) and its annotation.
std::string GraphPoints(const SRGraph& graph);

// The views of the document that are framework grids or graphs, and the tab
// in front of each tab pane, view by view in the document's order; other
// views (a grid with a dump of its own) are the caller's.
std::string ShownState(CCorvantDoc& document);

// The example named by the test's parameter ("sallen_key", "ce_amplifier"),
// copied into the test's folder, with the real analysis server.
class ExampleTest : public AppTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ExampleTest();

  // The copied example's profile.
  std::string ProfilePath() const;
  // Starts the analysis as the Start command does and serves the program
  // until the run has ended and the window shows it (`shown`).
  bool RunToEnd(int type, const std::function<bool()>& shown);

  corvant::testing::ScopedEnvironment m_environment;
  // The real server's messages read their texts from the source tree's catalogs.
  corvant::messages::testing::SourceCatalogs m_catalogs;
};

}  // namespace corvant::app::testing
