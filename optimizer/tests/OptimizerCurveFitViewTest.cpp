// The curve-fit grid: rows with their reference files and waveforms, the
// tolerance and weight rules, rows saved back by their names, and a viewer
// request offered for a run made and refused when a text would break it.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include <QTest>

#include "app/status/ManagerMessages.h"
#include "app/tests/FakeAdvancedRun.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "server/interface/QXStatus.h"

namespace corvant::optimizer::testing {
namespace {

using View = COptimizerCurveFitView;

class OptimizerCurveFitViewTest : public OptimizerWindowTest {
 protected:
  OptimizerCurveFitViewTest() {
    auto lock = m_fake.Lock();
    m_fake.Data().curveFitLines["/refs/a.csv"] = {"V(out)", "V(in)"};
    m_fake.Data().curveFitLines["/refs/b.txt"] = {"gain"};
  }
  static CQXOptimizerCurveFitSpecs Record(const char* profile, const char* trace, const char* file, const char* column) {
    CQXOptimizerCurveFitSpecs record;
    record.SetProfileName(profile);
    record.SetName(trace);
    record.SetReferenceFile(file);
    record.SetColumnName(column);
    record.SetTolerance("5");
    return record;
  }
  // A start that ended at once, then the last run made shown: the
  // viewer command shows a run made since the window opened.
  void ShowTheLastRunOfAStart() {
    Manager()->SetCurrentType(AnalysisOptimizer);
    m_fake.Script(corvant::server::fake::FakeController::Optimizer,
                  {corvant::server::fake::Step::Code(corvant::server::status::kStarting),
                   corvant::server::fake::Step::Code(corvant::server::status::kComplete)});
    ASSERT_TRUE(Manager()->StartRun());
    Pump();
    ASSERT_TRUE(Manager()->IsIdle());
    Graph().SelectRun(Manager()->GetLatestRun() - 1);
  }
  bool Said(const std::string& text) {
    const auto lines = Output();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.text.find(text) != std::string::npos; });
  }
  // As a person picks a reference file: the "..." button of the row's
  // Reference File pressed, its file dialog answering `path`.
  void ChooseReferenceFile(ROWCOL row, const std::string& path) {
    m_interaction.QueueFileAnswer(path);
    PressCellButton(CurveFit(), row, View::kReferenceFileColumn);
  }
};

TEST_F(OptimizerCurveFitViewTest, AddedRowsOfferTheirReferenceFilesWaveforms) {
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(CurveFit().AddCurveFitSpecifications(
      {Record("ac", "db(v(out))", "/refs/a.csv", "V(out)"), Record("AC", "db( v(out) )", "/refs/b.txt", "gain")}));
  ASSERT_EQ(CurveFit().GetDataRowCount(), 1) << "the same trace of the same profile is listed once";
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), "V(out)");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWeightColumn), "1");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kLiveColumn), "");
  CGXStyle style;
  CurveFit().ComposeStyleRowCol(1, CurveFit().Col(View::kWaveformColumn), &style);
  EXPECT_EQ(style.GetChoiceList(), "V(out)\nV(in)\n");
  // Another reference file offers its own waveforms and empties the choice.
  Type(CurveFit(), 1, View::kReferenceFileColumn, "/refs/b.txt");
  EXPECT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), "");
  CurveFit().ComposeStyleRowCol(1, CurveFit().Col(View::kWaveformColumn), &style);
  EXPECT_EQ(style.GetChoiceList(), "gain\n");
}

// A waveform name that the reference file writes in quotes is one name,
// blanks, commas and all: the row shows it, and saves it as it is.
TEST_F(OptimizerCurveFitViewTest, AQuotedWaveformNameIsShownAndSavedWhole) {
  {
    auto lock = m_fake.Lock();
    m_fake.Data().curveFitLines["/refs/q.csv"] = {"out", "out, volts", "gain db", "gain, flat"};
  }
  const std::vector<std::string> names = {"out, volts", "gain db", "gain, flat", "out"};
  std::vector<Spec> specs;
  for (const std::string& name : names)
    specs.push_back({"ac", "v(" + std::to_string(specs.size()) + ")", "", "", "4", "Okay", 1, true, "/refs/q.csv", name});
  SetRuns({{specs, {}}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Column(CurveFit(), View::kWaveformColumn), names);
  ASSERT_TRUE(CurveFit().SaveGridData());
  EXPECT_EQ(ServerSpecs("columnName"), names);
}

// Another reference file picked with "..." keeps the row's waveform when it
// has one of that name; otherwise the cell is emptied and the output window
// says that the waveform must be chosen again.
TEST_F(OptimizerCurveFitViewTest, AnotherReferenceFileKeepsTheWaveformItHasAndSaysWhenItHasNot) {
  {
    auto lock = m_fake.Lock();
    m_fake.Data().curveFitLines["/refs/c.csv"] = {"V(in)", "v(out)", "out, volts"};
  }
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  ASSERT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), "V(out)");
  ASSERT_NO_FATAL_FAILURE(ClickTab(kCurveFitTab));
  struct Case {
    const char* file;
    const char* waveform;  // the cell afterwards
    bool said;
  };
  const Case cases[] = {
      {"/refs/c.csv", "V(out)", false},  // offered (case ignored): kept
      {"/refs/b.txt", "", true},         // not offered: emptied, and said
      {"/refs/a.csv", "", false},        // nothing was chosen: nothing to say
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ClearOutput();
    ASSERT_NO_FATAL_FAILURE(ChooseReferenceFile(1, c.file));
    ASSERT_EQ(Cell(CurveFit(), 1, View::kReferenceFileColumn), c.file);
    EXPECT_EQ(Cell(CurveFit(), 1, View::kWaveformColumn), c.waveform);
    EXPECT_EQ(Said("The reference file /refs/b.txt has no waveform \"V(out)\": choose its waveform again"), c.said)
        << ::testing::PrintToString(Output());
  }
}

// A tolerance or a weight is a number of 0 or more without a unit: typed
// by keys into its cell, anything else is refused by name and the cell
// keeps its number, as the Min and Max cells keep theirs.
TEST_F(OptimizerCurveFitViewTest, ToleranceAndWeightAreNumbersOfZeroOrMore) {
  SetEngine(QX_ENGINE_LSQ);
  ASSERT_TRUE(OpenWindow());
  ClickTab(kCurveFitTab);
  ASSERT_TRUE(CurveFit().AddCurveFitSpecifications({Record("ac", "db(v(out))", "/refs/a.csv", "V(out)")}));
  for (int id : {View::kToleranceColumn, View::kWeightColumn}) {
    SCOPED_TRACE(id == View::kToleranceColumn ? "tolerance" : "weight");
    ExpectNonNegativeNumberCell(CurveFit(), 1, id);
  }
}

TEST_F(OptimizerCurveFitViewTest, RowsGoBackToTheirOwnRecords) {
  Spec first{"ac", "db(v(out))", "", "", "4", "first", 1, true, "/refs/a.csv", "V(out)"};
  Spec second{"ac", "ph(v(out))", "", "", "8", "second", 1, true, "/refs/a.csv", "V(in)"};
  SetRuns({{{first, second}, {}}});
  ASSERT_TRUE(OpenWindow());
  CurveFit().SortByColumn(CurveFit().Col(View::kTraceColumn), 1);
  ASSERT_TRUE(CurveFit().SaveGridData());
  EXPECT_EQ(ServerSpecs("name"), (std::vector<std::string>{"ph(v(out))", "db(v(out))"}));
  EXPECT_EQ(ServerSpecs("notes"), (std::vector<std::string>{"second", "first"}));
}

TEST_F(OptimizerCurveFitViewTest, AViewerRequestWithAnUnsafeTextIsNotSent) {
  Spec spec{"ac", "v(a);v(b)", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}, {{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  ShowTheLastRunOfAStart();
  CurveFit().SetCurrentCell(1, 2);
  CurveFit().SelectRange(CGXRange().SetRows(1));
  ASSERT_TRUE(CurveFit().CanShowInViewer());
  ClearOutput();
  CurveFit().ShowInViewer(false);
  EXPECT_TRUE(Said("holds a \";\" or a quote"));
  EXPECT_FALSE(Said("could not be reached")) << "nothing went to the viewer";
}

// The context menu's viewer command ("View [Run #n]" in the window's menu)
// shows the waveforms of the run the grids show. The next run made none:
// its values are the best run's, or the user's, so there it is greyed
// rather than showing the last run made.
TEST_F(OptimizerCurveFitViewTest, TheViewerCommandIsOfferedForARunMadeAndGreyedOnTheNextRun) {
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}, {{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  ShowTheLastRunOfAStart();
  Frame()->ActivateTab(kCurveFitTab);
  Pump();
  const auto offered = [&]() -> std::optional<bool> {
    const CPoint at = CurveFit().CalcRectFromRowCol(1, CurveFit().Col(View::kTraceColumn)).CenterPoint();
    QTest::mouseClick(CurveFit().GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseClick(CurveFit().GetWidget(), Qt::RightButton, Qt::NoModifier, QPoint(at.x, at.y));
    Pump();
    if (m_interaction.PopupMenus().empty()) return std::nullopt;
    for (const auto& item : m_interaction.PopupMenus().back().items) {
      if (item.id == kViewRunCommand) return item.enabled;
    }
    return std::nullopt;
  };
  const int next = Manager()->GetLatestRun();
  EXPECT_EQ(offered(), std::optional<bool>(true)) << "the last run made";
  Graph().SelectRun(next);
  EXPECT_EQ(offered(), std::optional<bool>(false)) << "the next run";
  Graph().SelectRun(next - 1);
  EXPECT_EQ(offered(), std::optional<bool>(true));
}

// A live display that reaches no viewer says so once, however often the
// run's points try again, and the next run says it again.
TEST_F(OptimizerCurveFitViewTest, ALiveDisplayWithoutAViewerSaysSoOncePerRun) {
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  // Ticked and saved to its record: a run reloads the grid from the records.
  CurveFit().SetValueRange(CGXRange(1, CurveFit().Col(View::kLiveColumn)), "1");
  ASSERT_TRUE(CurveFit().SaveGridData());
  ASSERT_EQ(Cell(CurveFit(), 1, View::kLiveColumn), "1");
  const auto failures = [&] {
    const auto lines = Output();
    return std::count_if(lines.begin(), lines.end(),
                         [](const auto& line) { return line.text.find("could not be reached") != std::string::npos; });
  };
  ClearOutput();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  for (int point = 0; point < 4; ++point) m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(failures(), 1);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  EXPECT_EQ(failures(), 2);
}

// The fake viewer served in this process, registered in a registry of the
// test's own.
class FakeViewer {
 public:
  FakeViewer() {
    platform::SetEnv("CORVANT_REGISTRY_DIR", (m_registry / "registry").string());
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    m_server = std::make_unique<corvant::app::testing::FakeAdvancedRunServer>();
  }
  ~FakeViewer() {
    m_server.reset();
    CoUninitialize();
  }
  corvant::app::testing::FakeAdvancedRunServer& operator*() { return *m_server; }

 private:
  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_registry;
  std::unique_ptr<corvant::app::testing::FakeAdvancedRunServer> m_server;
};

// The live display of a run: the first run point shows the live rows, their
// references converted for the viewer where the request names them; later
// points wait, the viewer following the run's data by itself, and the run's
// end shows them once more. A viewer that does not hold them is asked again
// at every point, its reason said once.
TEST_F(OptimizerCurveFitViewTest, TheLiveDisplayShowsTheFirstRunPointAndTheEnd) {
  FakeViewer viewer;
  corvant::app::testing::FakeAdvancedRunServer& server = *viewer;
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  CurveFit().SetValueRange(CGXRange(1, CurveFit().Col(View::kLiveColumn)), "1");
  ASSERT_TRUE(CurveFit().SaveGridData());
  const auto shows = [&] {
    std::vector<std::string> calls;
    for (const std::string& call : server.calls)
      if (call.rfind("ShowTraces(", 0) == 0) calls.push_back(call);
    return calls;
  };
  // In the working data of the profile the server opened; the run's newest
  // run alone while it goes on, every run at its end.
  const std::string converted =
      (std::filesystem::absolute(Manager()->GetProfilePath() + "-data") / ".a_csv.csd").generic_string();
  const auto request = [&](int mode, const char* data) {
    return "ShowTraces(\"/fake/data/ac\", \"db(v(out))\", \"-1\", \"" + converted +
           "\", \"V(out)\", \"/fake/data/ac/" + data + "\", " + std::to_string(mode) + ")";
  };
  m_fake.ClearCalls();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  EXPECT_EQ(shows(), (std::vector<std::string>{request(11, "opt.live.dat")}));
  const auto conversions = m_fake.CallsOf("CurveFit.WriteConvertedFile");
  ASSERT_EQ(conversions.size(), 1u);
  EXPECT_EQ(conversions[0].arguments, (std::vector<std::string>{"/refs/a.csv", converted}));
  for (int point = 0; point < 3; ++point) m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  EXPECT_EQ(shows().size(), 1u) << "the viewer follows the data";
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(shows(), (std::vector<std::string>{request(11, "opt.live.dat"), request(10, "opt.dat")}));
  EXPECT_EQ(server.alive, 0) << "the run's end lets the viewer go";

  server.calls.clear();
  server.results["ShowTraces"] = 2;
  server.problem = "The file " + converted + " does not exist.";
  ClearOutput();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
  for (int point = 0; point < 3; ++point) m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  const std::string retry = request(10, "opt.live.dat");
  EXPECT_EQ(shows(), (std::vector<std::string>{request(11, "opt.live.dat"), retry, retry}));
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(shows().size(), 3u) << "nothing was waiting to be shown";
  EXPECT_EQ(std::count(server.calls.begin(), server.calls.end(), "RunEnded()"), 0) << "the viewer was shown the run";
  const auto lines = Output();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const auto& line) { return line.text.find(server.problem) != std::string::npos; }),
            1);
}

// A viewer told at the start to wait for the run's data hears that the run
// has ended when it was shown none: why, after a start that failed before
// its first run; nothing more after a run that made runs.
TEST_F(OptimizerCurveFitViewTest, AViewerThatWaitsHearsThatTheRunEnded) {
  FakeViewer viewer;
  corvant::app::testing::FakeAdvancedRunServer& server = *viewer;
  Spec failed{"ac", "db(v(out))", "", "", "", "The design cannot be read", 3, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{failed}, {}}});
  ASSERT_TRUE(OpenWindow());
  const auto ended = [&] {
    std::vector<std::string> calls;
    for (const std::string& call : server.calls)
      if (call.rfind("RunEnded(", 0) == 0) calls.push_back(call);
    return calls;
  };
  // What the error graph tells a viewer running at the start: wait for the
  // profile's data.
  const auto announce = [&] {
    m_pDocument->UpdateAllViews(nullptr, HintOptimizerStarted);
    ASSERT_TRUE(Manager()->ShowTracesInViewer("\"/fake/data/ac\"", " ", " ", " ", " ", "\"/fake/data/ac/opt.dat\"", 13));
  };
  announce();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(ended(), (std::vector<std::string>{"RunEnded(The design cannot be read)"}))
      << ::testing::PrintToString(server.calls);
  announce();
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerRunPoint);
  m_pDocument->UpdateAllViews(nullptr, HintOptimizerComplete);
  EXPECT_EQ(ended(), (std::vector<std::string>{"RunEnded(The design cannot be read)", "RunEnded()"}));
}

// A reference the server cannot convert drops the request, saying why.
TEST_F(OptimizerCurveFitViewTest, AReferenceThatCannotBeConvertedIsSaidAndNothingIsSent) {
  FakeViewer viewer;
  corvant::app::testing::FakeAdvancedRunServer& server = *viewer;
  Spec spec{"ac", "db(v(out))", "", "", "4", "Okay", 1, true, "/refs/a.csv", "V(out)"};
  SetRuns({{{spec}, {}}, {{spec}, {}}});
  ASSERT_TRUE(OpenWindow());
  ShowTheLastRunOfAStart();
  m_fake.SetResult("CurveFit.WriteConvertedFile", 10343);
  CurveFit().SetCurrentCell(1, 2);
  CurveFit().SelectRange(CGXRange().SetRows(1));
  ASSERT_TRUE(CurveFit().CanShowInViewer());
  ClearOutput();
  CurveFit().ShowInViewer(false);
  EXPECT_TRUE(Said("Error while reading curve-fit data from the file /refs/a.csv")) << ::testing::PrintToString(Output());
  EXPECT_TRUE(server.calls.empty());
}

}  // namespace
}  // namespace corvant::optimizer::testing
