/*
 * Turns what a document's views show into text, so a test can compare it before a save and after
 * reopening. GraphPoints writes each graph group's header, values and annotations. ShownState
 * walks the views: grids are dumped through DumpText, graphs through GraphPoints, and each view
 * adds the front tab of its nearest enclosing tab pane. ExampleTest copies the parameter's example
 * and points CORVANT_INSTALL_ROOT at the source tree's install folder. RunToEnd starts an analysis
 * and serves events until it has ended and is shown.
 */
#include "app/tests/ReopenSupport.h"

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/document/CorvantDoc.h"
#include "core/frame/QXTabPane.h"
#include "core/grid/ZWGridView.h"
#include "platform/chart/SRGraph.h"
#include "platform/chart/SRGraphView.h"
#include "platform/mfc/DumpContext.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/Environment.h"

namespace corvant::app::testing {

std::string GraphPoints(const SRGraph& graph) {
  std::ostringstream text;
  // The profile keeps a value to 14 significant digits; 12 tell every
  // point apart far below what a graph can draw.
  text.precision(12);
  for (int group = 0; group < graph.GetGroupCount(); ++group) {
    text << "group " << group << " [" << graph.GetHeader(group).str() << "]:";
    for (int index = 0; index < graph.GetDataCount(group); ++index) {
      const SRGraphData* data = graph.GetData(index, group);
      // A missing or null point prints "-" so that positions still line up. An existing point's
      // annotation is printed even when its value is null.
      if (!data || data->IsNull()) {
        text << " -";
      } else {
        text << ' ' << data->GetValue();
      }
      if (data && !data->GetAnnotation().IsEmpty()) text << " (" << data->GetAnnotation().str() << ')';
    }
    text << '\n';
  }
  return text.str();
}

std::string ShownState(CCorvantDoc& document) {
  std::string text;
  for (CView* view : document.GetViews()) {
    const std::string name = view->GetRuntimeClass()->m_lpszClassName;
    if (auto* grid = dynamic_cast<CZWGridView*>(view)) {
      CDumpContext dump;
      grid->DumpText(&dump);
      text += "grid " + name + ":" + dump.GetText() + "\n";
    } else if (auto* graph = dynamic_cast<SRGraphView*>(view)) {
      text += "graph " + name + ":\n" + GraphPoints(*graph->GetGraph());
    }
    // The break stops at the innermost tab pane, so outer panes add no lines.
    for (CWnd* parent = view->GetParent(); parent; parent = parent->GetParent()) {
      if (auto* pane = dynamic_cast<CQXTabPane*>(parent)) {
        text += "tab pane of " + name + ": tab " + std::to_string(pane->GetActiveTab()) + " in front\n";
        break;
      }
    }
  }
  return text;
}

ExampleTest::ExampleTest() {
  m_fake.Uninstall();
  platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
  corvant::testing::CopyExample(GetParam(), m_dir / GetParam());
}

std::string ExampleTest::ProfilePath() const {
  return PathOf(std::string(GetParam()) + "/" + GetParam() + ".qxp");
}

bool ExampleTest::RunToEnd(int type, const std::function<bool()>& shown) {
  CCorvantManager* manager = Manager();
  // False when there is no manager or StartRun refuses, before any waiting.
  if (!manager) return false;
  manager->SetCurrentType(type);
  if (!manager->StartRun()) return false;
  // Both the run's end and `shown` must hold within ten minutes. Pump runs even after a timeout,
  // and the wait's result is returned.
  const bool ended = corvant::testing::ProcessUntil([&] { return !manager->IsRunning() && shown(); },
                                                    std::chrono::minutes(10));
  Pump();
  return ended;
}

}  // namespace corvant::app::testing
