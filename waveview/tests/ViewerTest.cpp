// The viewer as the program reaches it: started as a local server on a
// private session bus, called through the proxy from this process with the
// filter example's simulated data, and ended once released; its session's
// window in this process; and its class registration.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/client/OleDispatchDriver.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Registry.h"
#include "waveview/automation/AdvancedRunObject.h"
#include "waveview/automation/ViewerSession.h"
#include "waveview/data/DataFiles.h"
#include "waveview/tests/ExampleData.h"
#include "waveview/widgets/PlotWidget.h"
#include "waveview/widgets/ViewerWindow.h"

namespace corvant::waveview {
namespace {

namespace fs = std::filesystem;
using com::testing::PrivateBus;
using corvant::testing::ProcessUntil;

std::string ViewerProgram() { return (fs::path(platform::ModuleFileName()).parent_path() / "corvant_waveview").string(); }

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// The example's AC response (three runs) and step response (one), simulated once.
class ExampleFiles {
 public:
  static const ExampleFiles& Get() {
    static ExampleFiles files;
    return files;
  }
  fs::path Folder() const { return folder_.Path(); }
  fs::path Response() const { return folder_ / "response.dat"; }
  fs::path Step() const { return folder_ / "step.dat"; }
  const std::string& Error() const { return error_; }

 private:
  ExampleFiles() {
    if (testing::WriteExampleData("response", 3, Response(), error_)) testing::WriteExampleData("step", 1, Step(), error_);
  }
  corvant::testing::TempDir folder_;
  std::string error_;
};

class ViewerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    ASSERT_TRUE(ExampleFiles::Get().Error().empty()) << ExampleFiles::Get().Error();
  }
  std::vector<PlotWidget*> Plots() const { return session_.Window()->Plots(); }

  ViewerSession session_;
};

TEST_F(ViewerSessionTest, TracesOfSeveralProfilesShowOnePlotEachWithTheirReferences) {
  const ExampleFiles& files = ExampleFiles::Get();
  corvant::testing::TempDir referenceFolder;
  const fs::path measured = referenceFolder.WriteFile("meas_txt.csd", "Time vout\n0 0\n1m 0.7\n5m 1\n");
  TracesRequest request{Quoted(files.Folder() / "response.sim") + ";" + Quoted(files.Folder() / "step.sim"),
                        "\"DB(V(out))\";\"V(out)\"",
                        "2;-1",
                        " ;" + Quoted(measured),
                        " ;\"vout\"",
                        Quoted(files.Response()) + Quoted(files.Step()),
                        1};
  EXPECT_EQ(session_.ShowTraces(request), kShown) << session_.Window()->Message().toStdString();
  EXPECT_TRUE(session_.WindowShown());
  ASSERT_EQ(Plots().size(), 2u);
  const PlotModel& response = Plots()[0]->Model();
  EXPECT_EQ(response.Title(), "response");
  EXPECT_TRUE(response.XLog());
  ASSERT_EQ(response.Curves().size(), 1u);
  EXPECT_EQ(response.Curves()[0].name, "DB(V(out)) (run 1)") << "section 2 is the second run, run 1";
  // The corner of the Butterworth filter: -3 dB at 1125 Hz.
  EXPECT_NEAR(*ValuesAt(response, 1125.4)[0], -3.0, 0.1);
  const PlotModel& step = Plots()[1]->Model();
  EXPECT_EQ(step.Kind(), XKind::Time);
  ASSERT_EQ(step.Curves().size(), 2u);
  EXPECT_EQ(step.Curves()[1].name, "vout (reference)");
  EXPECT_NEAR(*ValuesAt(step, 5e-3)[0], 1.0, 0.01) << "the step settles at 1 V";

  // An update keeps the zoom; a new display does not.
  Plots()[0]->Model().ZoomTo({100.0, 1000.0, true}, {-10.0, 0.0, false});
  request.mode = 10;
  EXPECT_EQ(session_.ShowTraces(request), kShown);
  EXPECT_TRUE(Plots()[0]->Model().Zoomed());
  request.mode = 11;
  EXPECT_EQ(session_.ShowTraces(request), kShown);
  EXPECT_FALSE(Plots()[0]->Model().Zoomed());
}

TEST_F(ViewerSessionTest, WhatCannotBeShownIsReportedAndTheRestShown) {
  const ExampleFiles& files = ExampleFiles::Get();
  struct Case {
    const char* what;
    TracesRequest request;
    long expected;
    const char* message;
    std::size_t plots;
  };
  const std::string response = Quoted(files.Response());
  const Case cases[] = {
      {"a missing data file", {"\"a.sim\";\"b.sim\"", "\"V(out)\";\"V(out)\"", "-1;-1", "", "", response + "\"/no/opt.dat\"", 1},
       kFileUnreadable, "/no/opt.dat", 1},
      {"a section the file lacks", {"\"a.sim\"", "\"V(out)\"", "9", "", "", response, 1}, kTraceUnavailable, "section 9", 0},
      {"a trace the run lacks", {"\"a.sim\"", "\"V(nowhere)\"", "-1", "", "", response, 1}, kTraceUnavailable, "V(nowhere)", 0},
      {"a bad section", {"\"a.sim\"", "\"V(out)\"", "last", "", "", response, 1}, kBadRequest, "last", 0},
      {"no profile", {"", "", "", "", "", "", 1}, kBadRequest, "no simulation profile", 0},
      {"a missing reference", {"\"a.sim\"", "\"V(out)\"", "-1", "\"/no/ref.csd\"", "\"v\"", response, 1}, kFileUnreadable,
       "/no/ref.csd", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session_.ShowTraces(c.request), c.expected) << c.what;
    EXPECT_TRUE(session_.Window()->Message().contains(c.message)) << c.what << ": " << session_.Window()->Message().toStdString();
    EXPECT_EQ(Plots().size(), c.plots) << c.what;
  }
  // A run that starts announces its data without traces; nothing fails.
  TracesRequest announce{"\"a.sim\"", " ", " ", " ", " ", "\"/not/yet/opt.dat\"", 2};
  EXPECT_EQ(session_.ShowTraces(announce), kShown);
  EXPECT_TRUE(session_.Window()->Message().contains("/not/yet/opt.dat"));
}

// A run that ends without writing what the viewer waits for (a start that
// failed) ends the wait, saying why; a viewer that shows a run's traces
// keeps showing them.
TEST_F(ViewerSessionTest, AWaitForARunsDataEndsWithTheRun) {
  const ExampleFiles& files = ExampleFiles::Get();
  struct Case {
    const char* reason;
    const char* said;
  };
  const Case cases[] = {
      {"The design cannot be read", "The run has ended: The design cannot be read"},
      {"", "The run has ended."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ASSERT_EQ(session_.ShowTraces({"\"a.sim\"", " ", " ", " ", " ", Quoted(files.Response()), 13}), kShown);
    ASSERT_TRUE(session_.Waiting());
    EXPECT_EQ(session_.RunEnded(c.reason), kShown);
    EXPECT_FALSE(session_.Waiting());
    EXPECT_EQ(session_.Window()->Message().toStdString(), c.said);
    EXPECT_EQ(session_.LastProblem(), "") << "an ended run is no problem of the viewer's";
  }
  ASSERT_EQ(session_.ShowTraces({"\"a.sim\"", "\"V(out)\"", "-1", " ", " ", Quoted(files.Response()), 11}), kShown);
  EXPECT_EQ(session_.RunEnded("too late"), kShown);
  EXPECT_EQ(Plots().size(), 1u);
  EXPECT_TRUE(session_.Window()->Message().isEmpty());
}

// F1 in the viewer's window opens the user guide's page on the viewer.
TEST_F(ViewerSessionTest, F1OpensTheViewersHelpPage) {
  ASSERT_EQ(session_.ShowPlot(ExampleFiles::Get().Response().string(), "v(out)", 1, "0"), kShown);
  ViewerWindow* window = session_.Window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_F1);
  QTextBrowser* page = helpsys::HelpViewerBrowser();
  ASSERT_NE(page, nullptr) << window->Message().toStdString();
  EXPECT_TRUE(helpsys::HelpViewerWindow()->isVisible());
  EXPECT_TRUE(page->source().toLocalFile().endsWith("tvrug/viewer.html")) << page->source().toString().toStdString();
  helpsys::CloseHelpViewer();
}

// The read-out line under a plot reads the curves where the mouse points,
// and a zoom made with the mouse resting there reads them anew.
TEST_F(ViewerSessionTest, TheReadOutFollowsAZoomWithoutAMouseMove) {
  ASSERT_EQ(session_.ShowPlot(ExampleFiles::Get().Response().string(), "v(out)", 1, "0"), kShown);
  session_.Window()->resize(900, 700);
  session_.Window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(session_.Window()));
  PlotWidget* plot = Plots()[0];
  QString readOut;
  QObject::connect(plot, &PlotWidget::readOutChanged, [&](const QString& text) { readOut = text; });
  const QPoint middle = plot->rect().center();
  QTest::mouseMove(plot, middle);
  ASSERT_TRUE(ProcessUntil([&] { return !readOut.isEmpty(); }, std::chrono::seconds(10)));
  const QString before = readOut;
  plot->ZoomPixels(QRect(middle.x() - 40, middle.y() - 40, 30, 80));
  EXPECT_FALSE(readOut.isEmpty());
  EXPECT_NE(readOut, before) << "the same pixel now lies on another X";
  plot->ResetZoom();
  EXPECT_EQ(readOut, before);
}

TEST_F(ViewerSessionTest, PlotsTroubleshootingAndDisconnect) {
  const ExampleFiles& files = ExampleFiles::Get();
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0 2"), kShown);
  ASSERT_EQ(Plots().size(), 1u);
  EXPECT_EQ(Plots()[0]->Model().Curves().size(), 2u);
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, ""), kShown);
  EXPECT_EQ(Plots()[0]->Model().Curves().size(), 3u) << "no run list: every run";
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "7"), kTraceUnavailable);
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0,1"), kBadRequest);
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 4, ""), kBadRequest);
  EXPECT_EQ(session_.ShowPlot("\\no\\CurrentPlot1.csd", "y", 0, "1"), kFileUnreadable);
  EXPECT_TRUE(session_.Window()->Message().contains("/no/CurrentPlot1.csd"));

  EXPECT_EQ(session_.OpenTroubleshoot(files.Folder().string(), "response.dat", "HighCutoff(V(out),3)"), kShown);
  ASSERT_EQ(Plots().size(), 1u);
  EXPECT_NE(Plots()[0]->Model().Title().find("HighCutoff(V(out),3) (run 2) = 112"), std::string::npos)
      << Plots()[0]->Model().Title();
  EXPECT_EQ(session_.OpenTroubleshoot(files.Folder().string(), "missing.dat", "Max(V(out))"), kFileUnreadable);
  EXPECT_EQ(session_.OpenTroubleshoot(files.Folder().string(), "response.dat", "Max(V(out)"), kTraceUnavailable);

  EXPECT_EQ(session_.Disconnect(), kShown);
  EXPECT_FALSE(session_.WindowShown());
  EXPECT_TRUE(Plots().empty());
}

// The program's Disconnect (its profile closes, a run starts) closes what
// the program asked the viewer to show, never files the person opened in
// the viewer by hand after it; the program's next request is its own again.
TEST_F(ViewerSessionTest, DisconnectLeavesFilesOpenedByHand) {
  const ExampleFiles& files = ExampleFiles::Get();
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0 1"), kShown);
  corvant::testing::TempDir folder;
  const fs::path plot = folder.WriteFile("CurrentPlot1.csd", "Time vout\n0 0\n1m 1\n");
  ASSERT_EQ(session_.OpenFiles({plot.string()}), kShown);
  EXPECT_EQ(session_.Disconnect(), kShown);
  EXPECT_TRUE(session_.WindowShown());
  ASSERT_EQ(Plots().size(), 1u);
  EXPECT_EQ(Plots()[0]->Model().Curves()[0].name, "vout");
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0 1"), kShown);
  EXPECT_EQ(session_.Disconnect(), kShown);
  EXPECT_FALSE(session_.WindowShown());
  EXPECT_TRUE(Plots().empty());
}

// A plot's curves are named as the request names them, or else by their
// runs: the plotter numbers its runs from 0 in its files and from 1
// wherever it shows them, so the curve of the third run is "(run 3)".
TEST_F(ViewerSessionTest, APlotsCurvesAreNamedAsTheRequestNamesThemOrByTheirRunsFromOne) {
  const ExampleFiles& files = ExampleFiles::Get();
  struct Case {
    const char* runs;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"0 \"RE = 680\" 2 \"RE = 1k\"", {"RE = 680", "RE = 1k"}},
      {"0 2", {"v(out) (run 1)", "v(out) (run 3)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, c.runs), kShown) << c.runs;
    ASSERT_EQ(Plots().size(), 1u);
    std::vector<std::string> names;
    for (const Curve& curve : Plots()[0]->Model().Curves()) names.push_back(curve.name);
    EXPECT_EQ(names, c.names) << c.runs;
  }
}

// What a request could not show is the viewer's answer to the program, in
// its own words; a request that shows everything leaves nothing to say.
TEST_F(ViewerSessionTest, TheLastProblemIsWhatTheLastRequestCouldNotShow) {
  const ExampleFiles& files = ExampleFiles::Get();
  const TracesRequest missing{"\"a.sim\"", "\"V(out)\"", "-1", "\"/no/filter_csv.csd\"", "\"gain\"",
                              Quoted(files.Response()), 1};
  EXPECT_EQ(session_.ShowTraces(missing), kFileUnreadable);
  EXPECT_EQ(session_.LastProblem(), "The file /no/filter_csv.csd does not exist.");
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0"), kShown);
  EXPECT_EQ(session_.LastProblem(), "");
}

// The phase switch is there for complex curves only; for a trace in dB it
// is greyed, and its tip says why.
TEST_F(ViewerSessionTest, ThePhaseSwitchIsOfferedForComplexCurvesOnly) {
  const ExampleFiles& files = ExampleFiles::Get();
  const auto show = [&](const char* trace) {
    return session_.ShowTraces({"\"response.sim\"", trace, "-1", " ", " ", Quoted(files.Response()), 1});
  };
  ASSERT_EQ(show("\"DB(V(out))\""), kShown);
  QAction* phase = session_.Window()->PhaseAction();
  EXPECT_FALSE(phase->isEnabled());
  EXPECT_TRUE(phase->toolTip().contains("No curve shown has a phase")) << phase->toolTip().toStdString();
  ASSERT_EQ(show("\"V(out)\""), kShown);
  EXPECT_TRUE(phase->isEnabled());
  phase->trigger();
  EXPECT_EQ(Plots()[0]->Model().YTitle(), "Phase (deg)");
  // Real curves again: greyed and unchecked, though the choice is kept for
  // the next complex ones.
  ASSERT_EQ(show("\"DB(V(out))\""), kShown);
  EXPECT_FALSE(phase->isEnabled());
  EXPECT_FALSE(phase->isChecked());
  ASSERT_EQ(show("\"V(out)\""), kShown);
  EXPECT_TRUE(phase->isChecked());
  EXPECT_EQ(Plots()[0]->Model().YTitle(), "Phase (deg)");
}

TEST_F(ViewerSessionTest, TheWindowFitsItsScreen) {
  const ExampleFiles& files = ExampleFiles::Get();
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0"), kShown);
  const QScreen* screen = session_.Window()->screen();
  ASSERT_NE(screen, nullptr);
  const QSize room = screen->availableGeometry().size();
  EXPECT_LE(session_.Window()->width(), room.width());
  EXPECT_LE(session_.Window()->height(), room.height());
}

// An X tick's label stands centred under its tick unless that would cut it
// at an edge of the plot: "100Meg" at the right end is shown whole.
TEST(PlotWidgetGeometry, AxisLabelsStayInsideThePlot) {
  struct Case {
    double tick, label, width, left;
  };
  const Case cases[] = {
      {300, 40, 640, 280},  // in the middle: centred
      {624, 44, 640, 596},  // at the right end: moved in
      {72, 40, 640, 52},    // near the left, there is room
      {5, 40, 640, 0},      // at the left edge: moved in
      {10, 60, 40, 0},      // wider than the widget: from its left edge
  };
  for (const Case& c : cases) EXPECT_EQ(TickLabelLeft(c.tick, c.label, c.width), c.left) << c.tick;
}

// A run that goes on writes its data file again and again; a request for
// its newest run keeps showing the newest, the zoom kept, until another
// request comes.
TEST_F(ViewerSessionTest, ALiveRequestFollowsTheRunsDataFile) {
  const ExampleFiles& files = ExampleFiles::Get();
  corvant::testing::TempDir folder;
  const fs::path data = folder / "response-data" / "opt.dat";
  fs::create_directories(data.parent_path());
  // The runs of the example's file, handed on one more at a time, as a run writes them.
  std::vector<server::SimDataRun> runs;
  std::string error;
  ASSERT_TRUE(LoadRuns(files.Response().string(), runs, error)) << error;
  const auto publish = [&](std::size_t count) {
    server::SimDataWriter writer;
    ASSERT_TRUE(writer.Begin(data.string(), error)) << error;
    for (std::size_t i = 0; i < count; ++i) ASSERT_TRUE(writer.Append(runs[i].run, runs[i].waveforms, error)) << error;
    ASSERT_TRUE(writer.Commit(error)) << error;
  };
  publish(1);
  const TracesRequest live{"\"response.sim\"", "\"DB(V(out))\"", "-1", " ", " ", Quoted(data), 11};
  ASSERT_EQ(session_.ShowTraces(live), kShown);
  EXPECT_TRUE(session_.Following());
  EXPECT_EQ(Plots()[0]->Model().Curves()[0].name, "DB(V(out)) (run 0)");
  Plots()[0]->Model().ZoomTo({100.0, 1000.0, true}, {-10.0, 0.0, false});
  for (std::size_t count : {2u, 3u}) {
    publish(count);
    const std::string newest = "DB(V(out)) (run " + std::to_string(runs[count - 1].run) + ")";
    EXPECT_TRUE(ProcessUntil([&] { return Plots()[0]->Model().Curves()[0].name == newest; }, std::chrono::seconds(10)))
        << "the display follows to " << newest;
    EXPECT_TRUE(Plots()[0]->Model().Zoomed()) << "the zoom stays";
  }
  // A run that writes without a pause between its runs is followed as it
  // goes, not once it pauses: here the file is written again at every turn
  // of the event loop.
  const std::string first = "DB(V(out)) (run " + std::to_string(runs[0].run) + ")";
  EXPECT_TRUE(ProcessUntil(
      [&] {
        publish(1);
        return Plots()[0]->Model().Curves()[0].name == first;
      },
      std::chrono::seconds(10)))
      << "the display follows a file that never rests";
  // A request of a past run's section shows that run and follows nothing.
  ASSERT_EQ(session_.ShowTraces({"\"response.sim\"", "\"DB(V(out))\"", "1", " ", " ", Quoted(data), 1}), kShown);
  EXPECT_FALSE(session_.Following());
  // The plots shown before a run starts stay, zoom and all, while the
  // viewer waits for the run's data; the run's first step is a new display,
  // fitted to its trace.
  Plots()[0]->Model().ZoomTo({100.0, 1000.0, true}, {-10.0, 0.0, false});
  ASSERT_EQ(session_.ShowTraces({"\"response.sim\"", " ", " ", " ", " ", Quoted(data), 13}), kShown);
  ASSERT_TRUE(session_.Waiting());
  ASSERT_EQ(Plots().size(), 1u) << "the wait keeps the plot";
  EXPECT_TRUE(Plots()[0]->Model().Zoomed()) << "the wait keeps the zoom";
  ASSERT_EQ(session_.ShowTraces(live), kShown);
  EXPECT_TRUE(session_.Following());
  EXPECT_FALSE(Plots()[0]->Model().Zoomed());
  EXPECT_EQ(session_.Disconnect(), kShown);
  EXPECT_FALSE(session_.Following());
}

// A run's own display (the newest data of the run, or the wait for them)
// comes in front without taking the keyboard from the program the person
// works in, whose keys (Pause, Resume) go on working at every Start; a
// request that names the runs to show is the person's, and the viewer takes
// the keyboard.
TEST_F(ViewerSessionTest, ARunsOwnDisplayLeavesTheKeyboardWithTheProgram) {
  const ExampleFiles& files = ExampleFiles::Get();
  struct Case {
    const char* what;
    TracesRequest request;
    bool takesKeyboard;
  };
  const Case cases[] = {
      {"the wait for a run's data", {"\"response.sim\"", " ", " ", " ", " ", Quoted(files.Response()), 13}, false},
      {"a run's newest data", {"\"response.sim\"", "\"DB(V(out))\"", "-1", " ", " ", Quoted(files.Response()), 11},
       false},
      {"a run a person picked", {"\"response.sim\"", "\"DB(V(out))\"", "1", " ", " ", Quoted(files.Response()), 1},
       true},
  };
  // The viewer shows what an earlier run showed; the person works in the program.
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0"), kShown);
  QWidget program;
  program.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.activateWindow();
    ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == &program; }, std::chrono::seconds(10)));
    ASSERT_EQ(session_.ShowTraces(c.request), kShown);
    if (c.takesKeyboard) {
      EXPECT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == session_.Window(); }, std::chrono::seconds(10)));
    } else {
      QCoreApplication::processEvents();
      EXPECT_EQ(QApplication::activeWindow(), &program);
    }
    EXPECT_TRUE(session_.WindowShown());
  }
}

// A live display its person closed during a run stays closed for the rest
// of that run: neither the run's end (at Stop or as it ends) nor its data
// bring the window back. The next run's first display shows it again, and
// so does a request of the person's.
TEST_F(ViewerSessionTest, ALiveDisplayClosedDuringARunStaysClosedUntilTheNextRun) {
  const ExampleFiles& files = ExampleFiles::Get();
  const TracesRequest first{"\"response.sim\"", "\"DB(V(out))\"", "-1", " ", " ", Quoted(files.Response()), 11};
  TracesRequest end = first;
  end.mode = 10;
  ASSERT_EQ(session_.ShowTraces(first), kShown);
  ASSERT_TRUE(session_.WindowShown());
  session_.Window()->close();
  ASSERT_FALSE(session_.WindowShown());

  EXPECT_EQ(session_.ShowTraces(end), kShown);
  QCoreApplication::processEvents();
  EXPECT_FALSE(session_.WindowShown()) << "the run's end";
  EXPECT_FALSE(session_.Following());

  EXPECT_EQ(session_.ShowTraces(first), kShown);
  EXPECT_TRUE(session_.WindowShown()) << "the next run";
  EXPECT_EQ(session_.ShowTraces(end), kShown);
  EXPECT_TRUE(session_.WindowShown()) << "the end of a display the person keeps";
  session_.Window()->close();
  EXPECT_EQ(session_.ShowTraces({"\"response.sim\"", "\"DB(V(out))\"", "1", " ", " ", Quoted(files.Response()), 1}),
            kShown);
  EXPECT_TRUE(session_.WindowShown()) << "a run the person picked";
}

// A minimised viewer comes back when it is asked to show something.
TEST_F(ViewerSessionTest, AMinimisedViewerIsRestoredByTheNextRequest) {
  const ExampleFiles& files = ExampleFiles::Get();
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0"), kShown);
  session_.Window()->showMinimized();
  ASSERT_TRUE(session_.Window()->isMinimized());
  EXPECT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "1"), kShown);
  EXPECT_FALSE(session_.Window()->isMinimized());
  EXPECT_TRUE(session_.WindowShown());
}

// Open with a file the viewer cannot show (the program's dump files look
// like its data files) says so and keeps what was shown.
TEST_F(ViewerSessionTest, OpeningAFileItCannotShowKeepsThePlot) {
  const ExampleFiles& files = ExampleFiles::Get();
  ASSERT_EQ(session_.ShowPlot(files.Response().string(), "v(out)", 1, "0 1"), kShown);
  corvant::testing::TempDir folder;
  const fs::path dump = folder.WriteFile("design_MC_dump.txt", "Probability density\nbin\tcount\n1\t2\t3\n");
  EXPECT_EQ(session_.OpenFiles({dump.string()}), kFileUnreadable);
  ASSERT_EQ(Plots().size(), 1u);
  EXPECT_EQ(Plots()[0]->Model().Curves().size(), 2u);
  EXPECT_TRUE(session_.Window()->Message().contains(QString::fromStdString(dump.string())))
      << session_.Window()->Message().toStdString();
  // A file it can show replaces the plot, and the message goes.
  const fs::path plot = folder.WriteFile("CurrentPlot1.csd", "Time vout\n0 0\n1m 1\n");
  EXPECT_EQ(session_.OpenFiles({plot.string()}), kShown);
  EXPECT_EQ(Plots()[0]->Model().Curves()[0].name, "vout");
  EXPECT_TRUE(session_.Window()->Message().isEmpty());
}

// A logarithmic sweep on the X axis is drawn over a log axis; the switch
// draws it linear and back.
TEST_F(ViewerSessionTest, ALogarithmicSweepIsDrawnLogWithASwitch) {
  corvant::testing::TempDir folder;
  const fs::path plot = folder.WriteFile(
      "CurrentPlot1.csd", "\"re::r\"\t\"gain.sim::gain\"\t\"run\"\n100\t1\t0\n1000\t2\t1\n10000\t3\t2\n100000\t4\t3\n");
  ASSERT_EQ(session_.ShowPlot(plot.string(), "gain", 0, "1"), kShown);
  ASSERT_EQ(Plots().size(), 1u);
  QAction* logX = session_.Window()->LogXAction();
  EXPECT_TRUE(Plots()[0]->Model().XLog());
  EXPECT_TRUE(logX->isEnabled());
  EXPECT_TRUE(logX->isChecked());
  logX->trigger();
  EXPECT_FALSE(Plots()[0]->Model().XLog());
  EXPECT_FALSE(Plots()[0]->Model().XRange().log);
  logX->trigger();
  EXPECT_TRUE(Plots()[0]->Model().XRange().log);

  // A sweep through zero cannot go log: the switch is off and greyed.
  const fs::path linear = folder.WriteFile("CurrentPlot2.csd", "\"v1::dc\"\t\"y\"\t\"run\"\n0\t1\t0\n1\t2\t1\n2\t3\t2\n");
  ASSERT_EQ(session_.ShowPlot(linear.string(), "y", 0, "1"), kShown);
  EXPECT_FALSE(logX->isEnabled());
  EXPECT_FALSE(logX->isChecked());
}

// The program's side: the viewer reached through the COM stand-in.
class ViewerServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateBus::Available()) GTEST_SKIP() << PrivateBus::kMissing;
    ASSERT_TRUE(ExampleFiles::Get().Error().empty()) << ExampleFiles::Get().Error();
    platform::SetEnv("CORVANT_REGISTRY_DIR", (registry_ / "registry").string());
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_TRUE(bus_.Start());
    com::EnableLocalServerActivation();
  }
  void TearDown() override {
    com::DisableLocalServerActivation();
    ProcessUntil([&] { return !ViewerServes(); }, std::chrono::seconds(10));
    bus_.Stop();
    CoUninitialize();
  }
  bool ViewerServes() { return com::IsLocalServerRunning(CLSID_TevraAdvancedRun); }
  int RunViewer(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(QString::fromStdString(ViewerProgram()), arguments);
    if (!viewer.waitForFinished(30000)) viewer.kill();
    return viewer.exitStatus() == QProcess::NormalExit ? viewer.exitCode() : -1;
  }

  corvant::testing::ScriptedInteraction interaction_;
  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir registry_;
  PrivateBus bus_;
};

TEST_F(ViewerServerTest, TheProgramShowsTracesAndPlotsThroughTheAdvancedRunObject) {
  ASSERT_TRUE(com::RegisterServerClass(CLSID_TevraAdvancedRun, kAdvancedRunProgId, ViewerProgram()));
  const ExampleFiles& files = ExampleFiles::Get();
  {
    COleDispatchDriver client;
    SCODE status = S_OK;
    ASSERT_TRUE(client.CreateDispatch(kAdvancedRunProgId, &status)) << std::hex << status;
    static const BYTE kTraces[] = VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_I2;
    static const BYTE kPlot[] = VTS_BSTR VTS_BSTR VTS_I2 VTS_BSTR;
    static const BYTE kTroubleshoot[] = VTS_BSTR VTS_BSTR VTS_BSTR;
    long result = -1;
    // What a request could not show, in the viewer's own words.
    const auto lastProblem = [&] {
      std::string problem = "unasked";
      EXPECT_EQ(client.InvokeHelper(kLastProblem, DISPATCH_METHOD, VT_BSTR, &problem, VTS_NONE), S_OK);
      return problem;
    };
    EXPECT_EQ(client.InvokeHelper(kShowTraces, DISPATCH_METHOD, VT_I4, &result, kTraces, "\"response.sim\"",
                                  "\"V(out)\"", "-1", " ", " ", Quoted(files.Response()), 1),
              S_OK);
    EXPECT_EQ(result, kShown);
    EXPECT_EQ(lastProblem(), "");
    EXPECT_EQ(client.InvokeHelper(kShowTraces, DISPATCH_METHOD, VT_I4, &result, kTraces, "\"response.sim\"",
                                  "\"V(out)\"", "-1", " ", " ", "\"/no/such/opt.dat\"", 1),
              S_OK);
    EXPECT_EQ(result, kFileUnreadable);
    EXPECT_EQ(lastProblem(), "The file /no/such/opt.dat does not exist.");
    EXPECT_EQ(client.InvokeHelper(kShowPlot, DISPATCH_METHOD, VT_I4, &result, kPlot, files.Response().string(),
                                  "v(out)", 1, "0 1 2"),
              S_OK);
    EXPECT_EQ(result, kShown);
    EXPECT_EQ(client.InvokeHelper(kShowPlot, DISPATCH_METHOD, VT_I4, &result, kPlot, "/no/CurrentPlot1.csd",
                                  "y", 0, "1"),
              S_OK);
    EXPECT_EQ(result, kFileUnreadable);
    EXPECT_EQ(client.InvokeHelper(kOpenTroubleshoot, DISPATCH_METHOD, VT_I4, &result, kTroubleshoot,
                                  files.Folder().string(), "step.dat", "Overshoot(V(out))"),
              S_OK);
    EXPECT_EQ(result, kShown);
    EXPECT_EQ(client.InvokeHelper(kDisconnect, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), S_OK);
    EXPECT_EQ(result, kShown);
    EXPECT_TRUE(ViewerServes());
  }
  // Released after Disconnect, the viewer ends.
  EXPECT_TRUE(ProcessUntil([&] { return !ViewerServes(); }, std::chrono::seconds(10)));
}

// A viewer the program started keeps its window while the program runs,
// also when the program holds none of its objects, and ends with the
// program.
TEST_F(ViewerServerTest, AViewerShowingItsWindowEndsWithTheProgramThatStartedIt) {
  ASSERT_TRUE(com::RegisterServerClass(CLSID_TevraAdvancedRun, kAdvancedRunProgId, ViewerProgram()));
  const ExampleFiles& files = ExampleFiles::Get();
  {
    COleDispatchDriver client;
    SCODE status = S_OK;
    ASSERT_TRUE(client.CreateDispatch(kAdvancedRunProgId, &status)) << std::hex << status;
    static const BYTE kPlot[] = VTS_BSTR VTS_BSTR VTS_I2 VTS_BSTR;
    long result = -1;
    ASSERT_EQ(client.InvokeHelper(kShowPlot, DISPATCH_METHOD, VT_I4, &result, kPlot, files.Response().string(),
                                  "v(out)", 1, "0 1 2"),
              S_OK);
    ASSERT_EQ(result, kShown);
  }
  // Released, its window shown: it stays for the user to look at.
  ProcessUntil([] { return false; }, std::chrono::milliseconds(1000));
  EXPECT_TRUE(ViewerServes());
  EXPECT_EQ(com::EndStartedLocalServers(std::chrono::seconds(10)), 0);
  EXPECT_FALSE(ViewerServes());
}

TEST_F(ViewerServerTest, WithoutTheViewerTheClientFailsCleanly) {
  COleDispatchDriver client;
  SCODE status = S_OK;
  EXPECT_FALSE(client.CreateDispatch(kAdvancedRunProgId, &status));
  EXPECT_EQ(status, CO_E_CLASSSTRING) << "not registered";
  corvant::testing::TempDir folder;
  ASSERT_TRUE(com::RegisterServerClass(CLSID_TevraAdvancedRun, kAdvancedRunProgId, (folder / "gone").string()));
  EXPECT_FALSE(client.CreateDispatch(kAdvancedRunProgId, &status));
  EXPECT_EQ(status, CO_E_APPNOTFOUND);
}

TEST_F(ViewerServerTest, TheViewerRegistersItsClassForTheUserOrTheMachine) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CORVANT_REGISTRY_DIR", QString::fromStdString((registry_ / "registry").string()));
  const std::string classKey = "Software\\Classes\\CLSID\\{C1722A0A-9155-4914-A855-A0E3CBA37200}\\LocalServer32";
  auto registeredIn = [&](HKEY root) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, classKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::string();
    char value[4096] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return std::string(value);
  };
  environment.insert("OAPERUSERTLIBREG", "1");
  EXPECT_EQ(RunViewer({"/regserver"}, environment), 0);
  EXPECT_EQ(registeredIn(HKEY_CURRENT_USER), ViewerProgram());
  EXPECT_EQ(registeredIn(HKEY_LOCAL_MACHINE), "");
  CLSID clsid;
  EXPECT_EQ(com::ClsidFromProgId(kAdvancedRunProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_TevraAdvancedRun);
  EXPECT_EQ(RunViewer({"-UnregServer"}, environment), 0);
  EXPECT_EQ(registeredIn(HKEY_CURRENT_USER), "");

  environment.remove("OAPERUSERTLIBREG");
  EXPECT_EQ(RunViewer({"/RegServer"}, environment), 0);
  EXPECT_EQ(registeredIn(HKEY_LOCAL_MACHINE), ViewerProgram());
}

}  // namespace
}  // namespace corvant::waveview
